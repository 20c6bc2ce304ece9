#include "TqLispWorkspaceFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispSelectionSets.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <string>
#include <vector>

namespace
{
using LispWsValue = CTqLispValue;
using LispWsArgs = CTqLispValue::Args;

const wchar_t* lispWsText(const LispWsArgs& args, std::size_t at)
{
    return args[at].str().c_str();
}

// A chain of sub-lists (5016, texts, 5017) as a list of lists of texts.
LispWsValue lispWsNamesList(CTqAPI& api, ksx_resbufW* list)
{
    CTqLispKsxChain owned(api, list);
    LispWsArgs rows;
    LispWsArgs row;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        if (node->restype == kLispListBegin)
            row.clear();
        else if (node->restype == kLispListEnd)
            rows.push_back(LispWsValue::list(row));
        else
            row.push_back(CTqLispKsxChain::toValue(*node));
    }
    return LispWsValue::list(rows);
}

LispWsValue lispWsStrings(CTqAPI& api, ksx_resbufW* list)
{
    CTqLispKsxChain owned(api, list);
    LispWsArgs items;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        items.push_back(CTqLispKsxChain::toValue(*node));
    return LispWsValue::list(items);
}

// (f name): an interface call on the named palette, tool bar or path; T when it
// succeeded.
template <int (CTqAPI::*Call)(const wchar_t*)>
LispWsValue lispWsOnName(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk((lisp.drawingApi().*Call)(lispWsText(args, 0)));
}

LispWsValue lispWsPalOpenDialog(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_palopendlg());
}

LispWsValue lispWsPalNames(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    api.ksx_palgetnameslistW(&list);
    return lispWsNamesList(api, list);
}

LispWsValue lispWsMatrixNames(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    api.ksx_toolbarmatrixgetnameslistW(&list);
    return lispWsNamesList(api, list);
}

// (toolbarstate name state [x y])
LispWsValue lispWsToolbarState(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    const int x = args.size() > 2 ? args[2].fixnum() : 0;
    const int y = args.size() > 3 ? args[3].fixnum() : 0;
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_toolbarstateW(lispWsText(args, 0), args[1].fixnum(), x, y, 0, 0));
}

// The state number an interface call reads for the named tool bar; nil when it fails.
template <int (CTqAPI::*Get)(const wchar_t*, int*)>
LispWsValue lispWsStateOf(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    int state = -1;
    return (lisp.drawingApi().*Get)(lispWsText(args, 0), &state) == kLispOk
               ? LispWsValue::integer(state)
               : LispWsValue();
}

LispWsValue lispWsToolbarExists(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    bool exists = false;
    lisp.drawingApi().ksx_toolbar_existsW(lispWsText(args, 0), &exists);
    return LispWsValue::boolean(exists);
}

LispWsValue lispWsAllToolbarsVisible(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_all_toolbars_visibleW(!args[0].isNil()));
}

LispWsValue lispWsMatrixAdd(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_toolbarmatrixtoolbaraddW(lispWsText(args, 0), args[1].fixnum()));
}

LispWsValue lispWsMatrixEntrySet(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_toolbarmatrixtoolbarstatesetW(lispWsText(args, 0), args[1].fixnum()));
}

LispWsValue lispWsMatrixStateGet(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    int state = -1;
    return lisp.drawingApi().ksx_toolbarmatrixstategetW(&state) == kLispOk
               ? LispWsValue::integer(state)
               : LispWsValue();
}

LispWsValue lispWsMatrixStateSet(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_toolbarmatrixstatesetW(args[0].fixnum()));
}

// (getpreference group key): an integer, a real or a text; nil for anything else.
LispWsValue lispWsGetPreference(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* value = nullptr;
    if (api.ksx_getpreferenceW(lispWsText(args, 0), lispWsText(args, 1), &value) != kLispOk)
        return LispWsValue();
    CTqLispKsxChain owned(api, value);
    if (value->restype == kLispLong)
        return LispWsValue::integer(static_cast<std::int32_t>(value->resval.rlong64));
    return CTqLispKsxChain::toValue(*value);
}

// (setpreference group key value): the value, or nil when the store refuses it.
LispWsValue lispWsSetPreference(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain value(api);
    const LispWsValue& given = args[2];
    if (given.type() == LispWsValue::Type::Integer)
        value.add(kLispLong)->resval.rlong64 = given.fixnum();
    else if (given.type() == LispWsValue::Type::Real)
        value.add(kLispReal)->resval.rreal = given.realValue();
    else
        value.addText(kLispString, given.str());
    return api.ksx_setpreferenceW(lispWsText(args, 0), lispWsText(args, 1), value.head()) == kLispOk
               ? given
               : LispWsValue();
}

LispWsValue lispWsPrinters(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    const int result = api.ksx_getprinterlistW(&list);
    const LispWsValue names = lispWsStrings(api, list);
    return result == kLispOk ? names : LispWsValue();
}

LispWsValue lispWsPaperSizes(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    const int result = api.ksx_getprinterpapersizesW(lispWsText(args, 0), &list);
    const LispWsValue names = lispWsStrings(api, list);
    return result == kLispOk ? names : LispWsValue();
}

// (getactvport): (document-number viewport).
LispWsValue lispWsGetActiveViewport(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    int document = -1;
    short viewport = -1;
    if (lisp.drawingApi().ksx_getactvport(&document, &viewport) != kLispOk)
        return LispWsValue();
    return LispWsValue::list({LispWsValue::integer(document), LispWsValue::integer(viewport)});
}

LispWsValue lispWsSetActiveViewport(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_setactvport(args[0].fixnum(), static_cast<short>(args[1].fixnum())));
}

LispWsValue lispWsZoomExtents(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_zoomext(args[0].fixnum(), 0));
}

// A group code's node of a view list: texts, points, reals and 16-bit integers.
void lispWsAppendPair(CTqLispKsxChain& chain, const LispWsValue& pair)
{
    if (!pair.isPair() || !pair.car().isNumber())
        throw CTqLispError::badArgument(L"consp", pair);
    const short code = static_cast<short>(pair.car().fixnum());
    const LispWsValue& value = pair.cdr();
    const bool realCode = (code >= 10 && code < 60) || (code >= 110 && code < 150);
    unsigned long name[2] = {0, 0};
    if (value.isPair())
        chain.addPoint(code, value);
    else if (value.entityNameOf(name))
    {
        ksx_resbufW* node = chain.add(code);
        node->resval.rlname[0] = name[0];
        node->resval.rlname[1] = name[1];
    }
    else if (value.isNumber() && realCode)
        chain.add(code)->resval.rreal = value.realValue();
    else if (value.isNumber())
        chain.add(code)->resval.rint = static_cast<short>(value.fixnum());
    else
        chain.addText(code, value.str());
}

// (setview view-list [viewport]).
LispWsValue lispWsSetView(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain list(api);
    for (const LispWsValue& pair : args[0].items())
        lispWsAppendPair(list, pair);
    const int viewport = args.size() > 1 ? args[1].fixnum() : -1;
    return lispTrueWhenOk(api.ksx_setviewW(list.head(), viewport));
}

// (ssgetfirst): (nil pick-first-set), the set nil when nothing is selected.
LispWsValue lispWsSsGetFirst(CTqLispEvaluator& lisp, const LispWsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* grips = nullptr;
    ksx_resbufW* pickFirst = nullptr;
    const int result = api.ksx_ssgetfirstW(&grips, &pickFirst);
    CTqLispKsxChain ownedGrips(api, grips);
    CTqLispKsxChain ownedPick(api, pickFirst);
    if (result != kLispOk)
        return LispWsValue();
    LispWsValue picked;
    if (pickFirst != nullptr && pickFirst->restype == kLispPickSet)
    {
        picked = lisp.selectionSets().held(pickFirst->resval.rlname);
    }
    return LispWsValue::list({LispWsValue(), picked});
}

// (sssetfirst [grip-set] pick-first-set): the pick-first set becomes the selection.
LispWsValue lispWsSsSetFirst(CTqLispEvaluator& lisp, const LispWsArgs& args)
{
    const LispWsValue& set = args.size() > 1 ? args[1] : args[0];
    unsigned long name[2] = {0, 0};
    if (!set.isNil() && !set.entityNameOf(name))
        throw CTqLispError::badArgument(L"lselsetp", set);
    return lispTrueWhenOk(lisp.drawingApi().ksx_sssetfirst(name, nullptr));
}

const LispWsValue::Builtin kLispWsFunctions[] = {
    {L"PALLOAD", lispWsOnName<&CTqAPI::ksx_palloadW>, 1, 1},
    {L"PALUNLOAD", lispWsOnName<&CTqAPI::ksx_palunloadW>, 1, 1},
    {L"PALSHOW", lispWsOnName<&CTqAPI::ksx_palshowW>, 1, 1},
    {L"PALHIDE", lispWsOnName<&CTqAPI::ksx_palhideW>, 1, 1},
    {L"PALOPENDLG", lispWsPalOpenDialog, 0, 0},
    {L"PALGETNAMESLIST", lispWsPalNames, 0, 0},
    {L"TOOLBARSTATE", lispWsToolbarState, 2, 4},
    {L"TOOLBARSTATEGET", lispWsStateOf<&CTqAPI::ksx_toolbarstategetW>, 1, 1},
    {L"TOOLBAR_EXISTS", lispWsToolbarExists, 1, 1},
    {L"ALL_TOOLBARS_VISIBLE", lispWsAllToolbarsVisible, 1, 1},
    {L"TOOLBARMATRIXGETNAMESLIST", lispWsMatrixNames, 0, 0},
    {L"TOOLBARMATRIXTOOLBARADD", lispWsMatrixAdd, 2, 2},
    {L"TOOLBARMATRIXTOOLBARREMOVE", lispWsOnName<&CTqAPI::ksx_toolbarmatrixtoolbarremoveW>, 1, 1},
    {L"TOOLBARMATRIXTOOLBARSTATEGET", lispWsStateOf<&CTqAPI::ksx_toolbarmatrixtoolbarstategetW>, 1,
     1},
    {L"TOOLBARMATRIXTOOLBARSTATESET", lispWsMatrixEntrySet, 2, 2},
    {L"TOOLBARMATRIXSTATEGET", lispWsMatrixStateGet, 0, 0},
    {L"TOOLBARMATRIXSTATESET", lispWsMatrixStateSet, 1, 1},
    {L"GETPREFERENCE", lispWsGetPreference, 2, 2},
    {L"SETPREFERENCE", lispWsSetPreference, 3, 3},
    {L"GETPRINTERLIST", lispWsPrinters, 0, 0},
    {L"GETPRINTERPAPERSIZES", lispWsPaperSizes, 1, 1},
    {L"ADD_SUPPORT_PATH", lispWsOnName<&CTqAPI::ksx_add_support_pathW>, 1, 1},
    {L"REMOVE_SUPPORT_PATH", lispWsOnName<&CTqAPI::ksx_remove_support_pathW>, 1, 1},
    {L"GETACTVPORT", lispWsGetActiveViewport, 0, 0},
    {L"SETACTVPORT", lispWsSetActiveViewport, 2, 2},
    {L"ZOOMEXT", lispWsZoomExtents, 1, 1},
    {L"SETVIEW", lispWsSetView, 1, 2},
    {L"SSGETFIRST", lispWsSsGetFirst, 0, 0},
    {L"SSSETFIRST", lispWsSsSetFirst, 1, 2},
};
} // namespace

void CTqLispWorkspaceFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispWsFunctions);
}
