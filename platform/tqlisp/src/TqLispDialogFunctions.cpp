#include "TqLispDialogFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>
#include <TqDCL/TqDCLFunctions.h>

#include <list>
#include <map>
#include <string>
#include <vector>

namespace
{
using LispDialogValue = CTqLispValue;
using LispDialogArgs = CTqLispValue::Args;

// Room for a path the program's file search writes, and for a tile's text.
constexpr int kLispDialogPathRoom = 4096;
constexpr int kLispDialogTextRoom = 4096;

// A dialog a LISP program made: its evaluator, its tile actions and client data.
struct LispDialogFrame
{
    CTqLispEvaluator* lisp = nullptr;
    void* dialog = nullptr;
    std::wstring defaultAction;
    std::map<std::wstring, std::wstring> actions;
    std::map<std::wstring, std::wstring> clientData;
    bool started = false;
};

// Dialogs made and not yet ended, oldest first; and the dialogs whose actions run now,
// innermost last.
std::list<LispDialogFrame>& lispDialogFrames()
{
    static std::list<LispDialogFrame> frames;
    return frames;
}

std::vector<LispDialogFrame*>& lispDialogActive()
{
    static std::vector<LispDialogFrame*> active;
    return active;
}

LispDialogFrame* lispDialogByHandle(void* dialog)
{
    for (LispDialogFrame& frame : lispDialogFrames())
        if (frame.dialog == dialog)
            return &frame;
    return nullptr;
}

// The dialog tile functions work on: the one whose action runs, else the newest one
// the evaluator made.
LispDialogFrame* lispDialogCurrent(CTqLispEvaluator& lisp)
{
    for (auto active = lispDialogActive().rbegin(); active != lispDialogActive().rend(); ++active)
        if ((*active)->lisp == &lisp)
            return *active;
    for (auto frame = lispDialogFrames().rbegin(); frame != lispDialogFrames().rend(); ++frame)
        if (frame->lisp == &lisp)
            return &*frame;
    return nullptr;
}

LispDialogFrame& lispDialogNeedCurrent(CTqLispEvaluator& lisp)
{
    LispDialogFrame* frame = lispDialogCurrent(lisp);
    if (frame == nullptr)
        throw CTqLispError(L"no dialog");
    return *frame;
}

std::wstring lispDialogTileKey(CTqAPI& api, void* tile)
{
    wchar_t key[kLispDialogTextRoom] = L"";
    return api.dcl_get_tile_keyW(tile, key, kLispDialogTextRoom) == kLispOk ? std::wstring(key)
                                                                            : std::wstring();
}

// What the dialog library calls for every tile of a LISP dialog: runs the tile's
// action, else the dialog's default action. Nothing escapes into the dialog.
void lispDialogTileCallback(void* raw)
{
    const auto* packet = static_cast<const dlg_callback_packetW*>(raw);
    LispDialogFrame* frame = packet == nullptr ? nullptr : lispDialogByHandle(packet->dialog);
    if (frame == nullptr || frame->lisp->api() == nullptr)
        return;
    CTqLispEvaluator& lisp = *frame->lisp;
    const std::size_t depth = lispDialogActive().size();
    try
    {
        const std::wstring key = lispDialogTileKey(*lisp.api(), packet->tile);
        const auto action = frame->actions.find(key);
        const std::wstring text = action != frame->actions.end() ? action->second : frame->defaultAction;
        if (text.empty())
            return;
        const auto data = frame->clientData.find(key);
        lisp.setValue(L"$KEY", LispDialogValue::string(key));
        lisp.setValue(L"$VALUE", LispDialogValue::string(packet->value != nullptr ? packet->value : L""));
        lisp.setValue(L"$REASON", LispDialogValue::integer(packet->reason));
        lisp.setValue(L"$X", LispDialogValue::integer(packet->x));
        lisp.setValue(L"$Y", LispDialogValue::integer(packet->y));
        lisp.setValue(L"$DATA", data != frame->clientData.end() ? LispDialogValue::string(data->second)
                                                                : LispDialogValue());
        lispDialogActive().push_back(frame);
        lisp.protect([&] { lisp.evaluateText(text); });
        lispDialogActive().pop_back();
    }
    catch (...)
    {
        lispDialogActive().resize(depth);
        lisp.write(L"; error: the tile action failed\n");
    }
}

// The path of a dialog file: a full path as it is, else by the program's file search;
// a name without a suffix is looked for with ".dcl".
std::wstring lispDialogFind(CTqAPI& api, const std::wstring& name)
{
    if (!name.empty() && name.front() == L'/')
        return name;
    const std::size_t base = name.find_last_of(L"/\\");
    const bool hasSuffix = name.find(L'.', base == std::wstring::npos ? 0 : base + 1) != std::wstring::npos;
    const std::wstring candidate = hasSuffix ? name : name + L".dcl";
    std::vector<wchar_t> path(kLispDialogPathRoom, L'\0');
    if (api.ksx_findfileW(candidate.c_str(), path.data()) != kLispOk)
        return std::wstring();
    path.back() = L'\0';
    return path.data();
}

// (load_dialog file): the file's id, or a negative number when it does not load.
LispDialogValue lispDialogLoad(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const std::wstring path = lispDialogFind(api, args[0].str());
    int id = -1;
    if (path.empty() || api.dcl_load_dialogW(path.c_str(), &id) != kLispOk)
        return LispDialogValue::integer(-1);
    return LispDialogValue::integer(id);
}

LispDialogValue lispDialogUnload(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    lisp.drawingApi().dcl_unload_dialog(args[0].fixnum());
    return LispDialogValue();
}

// (new_dialog name id [default-action [(x y)]]): T when the dialog was made.
LispDialogValue lispDialogNew(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const std::wstring name = args[0].str();
    const int id = args[1].fixnum();
    int x = -1;
    int y = -1;
    if (args.size() > 3 && args[3].isPair())
    {
        x = static_cast<int>(args[3].car().number());
        y = static_cast<int>(args[3].cdr().car().number());
    }
    void* dialog = nullptr;
    const int made = x < 0 || y < 0
                         ? api.dcl_new_dialogW(name.c_str(), id, lispDialogTileCallback, &dialog)
                         : api.dcl_new_positioned_dialogW(name.c_str(), id, lispDialogTileCallback, x, y, &dialog);
    if (made != kLispOk)
        return LispDialogValue();
    LispDialogFrame frame;
    frame.lisp = &lisp;
    frame.dialog = dialog;
    if (args.size() > 2 && !args[2].isNil())
        frame.defaultAction = args[2].str();
    lispDialogFrames().push_back(std::move(frame));
    return LispDialogValue::t();
}

// (start_dialog): runs the newest dialog not yet started; its status.
LispDialogValue lispDialogStart(CTqLispEvaluator& lisp, const LispDialogArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    auto frame = lispDialogFrames().end();
    for (auto it = lispDialogFrames().begin(); it != lispDialogFrames().end(); ++it)
        if (it->lisp == &lisp && !it->started)
            frame = it;
    if (frame == lispDialogFrames().end())
        throw CTqLispError(L"no dialog");
    frame->started = true;
    int status = 0;
    const int result = api.dcl_start_dialog(frame->dialog, &status);
    lispDialogFrames().erase(frame);
    return result == kLispOk ? LispDialogValue::integer(status) : LispDialogValue();
}

// (done_dialog [status]): ends the current dialog (status 1 for the accept tile's
// action, else 0, when none is given); the dialog's position (x y).
LispDialogValue lispDialogDone(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    int status = 0;
    if (!args.empty())
        status = args[0].fixnum();
    else
        status = lisp.value(L"$KEY").type() == LispDialogValue::Type::String &&
                         lisp.value(L"$KEY").text() == L"accept"
                     ? 1
                     : 0;
    int x = 0;
    int y = 0;
    if (api.dcl_done_positioned_dialog(frame.dialog, status, &x, &y) != kLispOk)
        return LispDialogValue();
    return LispDialogValue::list({LispDialogValue::integer(x), LispDialogValue::integer(y)});
}

LispDialogValue lispDialogTerm(CTqLispEvaluator& lisp, const LispDialogArgs&)
{
    lisp.drawingApi().dcl_term_dialog();
    lispDialogFrames().remove_if([&lisp](const LispDialogFrame& frame) { return frame.lisp == &lisp && !frame.started; });
    return LispDialogValue();
}

LispDialogValue lispDialogActionTile(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    const std::wstring key = args[0].str();
    if (lisp.drawingApi().dcl_action_tileW(frame.dialog, key.c_str(), lispDialogTileCallback) !=
        kLispOk)
        return LispDialogValue();
    frame.actions[key] = args[1].str();
    return LispDialogValue::t();
}

LispDialogValue lispDialogSetTile(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    return lisp.drawingApi().dcl_set_tileW(frame.dialog, args[0].str().c_str(),
                                           args[1].str().c_str()) == kLispOk
               ? args[1]
               : LispDialogValue();
}

LispDialogValue lispDialogGetTile(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    std::vector<wchar_t> text(kLispDialogTextRoom, L'\0');
    return lisp.drawingApi().dcl_get_tileW(frame.dialog, args[0].str().c_str(), text.data(),
                                           kLispDialogTextRoom) == kLispOk
               ? LispDialogValue::string(text.data())
               : LispDialogValue();
}

LispDialogValue lispDialogGetAttr(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    std::vector<wchar_t> text(kLispDialogTextRoom, L'\0');
    return lisp.drawingApi().dcl_get_attrW(frame.dialog, args[0].str().c_str(),
                                           args[1].str().c_str(), text.data(),
                                           kLispDialogTextRoom) == kLispOk
               ? LispDialogValue::string(text.data())
               : LispDialogValue();
}

LispDialogValue lispDialogMode(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    lisp.drawingApi().dcl_mode_tileW(frame.dialog, args[0].str().c_str(),
                                     static_cast<short>(args[1].fixnum()));
    return LispDialogValue();
}

LispDialogValue lispDialogClientData(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    const std::wstring key = args[0].str();
    std::wstring& data = frame.clientData[key];
    data = args[1].str();
    lisp.drawingApi().dcl_client_data_tileW(frame.dialog, key.c_str(), &data);
    return LispDialogValue();
}

// (start_list key [operation [index]]): the key when the list can be filled.
LispDialogValue lispDialogStartList(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    const short operation = static_cast<short>(args.size() > 1 ? args[1].fixnum() : 3);
    const short index = static_cast<short>(args.size() > 2 ? args[2].fixnum() : 0);
    return lisp.drawingApi().dcl_start_listW(frame.dialog, args[0].str().c_str(), operation,
                                             index) == kLispOk
               ? args[0]
               : LispDialogValue();
}

LispDialogValue lispDialogAddList(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lisp.drawingApi().dcl_add_listW(args[0].str().c_str()) == kLispOk ? args[0]
                                                                             : LispDialogValue();
}

LispDialogValue lispDialogEndList(CTqLispEvaluator& lisp, const LispDialogArgs&)
{
    lisp.drawingApi().dcl_end_list();
    return LispDialogValue();
}

LispDialogValue lispDialogDimension(CTqLispEvaluator& lisp, const LispDialogArgs& args, bool width)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    short x = 0;
    short y = 0;
    if (lisp.drawingApi().dcl_dimensions_tileW(frame.dialog, args[0].str().c_str(), &x, &y) !=
        kLispOk)
        return LispDialogValue();
    return LispDialogValue::integer(width ? x : y);
}

LispDialogValue lispDialogDimX(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lispDialogDimension(lisp, args, true);
}

LispDialogValue lispDialogDimY(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lispDialogDimension(lisp, args, false);
}

LispDialogValue lispDialogStartImage(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    LispDialogFrame& frame = lispDialogNeedCurrent(lisp);
    return lisp.drawingApi().dcl_start_imageW(frame.dialog, args[0].str().c_str()) == kLispOk
               ? args[0]
               : LispDialogValue();
}

// (fill_image x y width height colour) and (vector_image x1 y1 x2 y2 colour): the colour.
LispDialogValue lispDialogFillImage(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lisp.drawingApi().dcl_fill_image(args[0].fixnum(), args[1].fixnum(), args[2].fixnum(),
                                            args[3].fixnum(),
                                            static_cast<short>(args[4].fixnum())) == kLispOk
               ? args[4]
               : LispDialogValue();
}

LispDialogValue lispDialogVectorImage(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lisp.drawingApi().dcl_vector_image(args[0].fixnum(), args[1].fixnum(), args[2].fixnum(),
                                              args[3].fixnum(),
                                              static_cast<short>(args[4].fixnum())) == kLispOk
               ? args[4]
               : LispDialogValue();
}

LispDialogValue lispDialogSlideImage(CTqLispEvaluator& lisp, const LispDialogArgs& args)
{
    return lisp.drawingApi().dcl_slide_imageW(args[0].fixnum(), args[1].fixnum(), args[2].fixnum(),
                                              args[3].fixnum(), args[4].str().c_str()) == kLispOk
               ? args[4]
               : LispDialogValue();
}

LispDialogValue lispDialogEndImage(CTqLispEvaluator& lisp, const LispDialogArgs&)
{
    lisp.drawingApi().dcl_end_image();
    return LispDialogValue();
}

const CTqLispValue::Builtin kLispDialogFunctions[] = {
    {L"LOAD_DIALOG", lispDialogLoad, 1, 1},
    {L"UNLOAD_DIALOG", lispDialogUnload, 1, 1},
    {L"NEW_DIALOG", lispDialogNew, 2, 4},
    {L"START_DIALOG", lispDialogStart, 0, 0},
    {L"DONE_DIALOG", lispDialogDone, 0, 1},
    {L"TERM_DIALOG", lispDialogTerm, 0, 0},
    {L"ACTION_TILE", lispDialogActionTile, 2, 2},
    {L"SET_TILE", lispDialogSetTile, 2, 2},
    {L"GET_TILE", lispDialogGetTile, 1, 1},
    {L"GET_ATTR", lispDialogGetAttr, 2, 2},
    {L"MODE_TILE", lispDialogMode, 2, 2},
    {L"CLIENT_DATA_TILE", lispDialogClientData, 2, 2},
    {L"START_LIST", lispDialogStartList, 1, 3},
    {L"ADD_LIST", lispDialogAddList, 1, 1},
    {L"END_LIST", lispDialogEndList, 0, 0},
    {L"DIMX_TILE", lispDialogDimX, 1, 1},
    {L"DIMY_TILE", lispDialogDimY, 1, 1},
    {L"START_IMAGE", lispDialogStartImage, 1, 1},
    {L"FILL_IMAGE", lispDialogFillImage, 5, 5},
    {L"VECTOR_IMAGE", lispDialogVectorImage, 5, 5},
    {L"SLIDE_IMAGE", lispDialogSlideImage, 5, 5},
    {L"END_IMAGE", lispDialogEndImage, 0, 0},
};
} // namespace

void CTqLispDialogFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispDialogFunctions);
}
