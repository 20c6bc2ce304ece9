/*
 * Turns LISP calls for drawing on the screen, measuring, snapping, screen switching, progress
 * display and dragging into calls on the drawing's interface object. The table at the end ties
 * each LISP name to its function, and define hands that table to the evaluator. A function
 * converts its arguments, calls the interface obtained from drawingApi and turns the status or
 * output back into a LISP value. Dragging is the exception to this one-way path, because the
 * interface calls back into a LISP function while the drag runs. That callback finds its evaluator
 * and function through one static pointer, so only one drag can run at a time.
 */
#include "TqLispGraphicsFunctions.h"

#include "TqLispEntityFunctions.h"
#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispCodes.h"
#include "TqLispEntityName.h"
#include "TqLispUserInputFunctions.h"

#include <Tq/CTqAPI.h>
#include <Tq/ksx_resbuf.h>

#include <string>

namespace
{
using LispGraphicsValue = CTqLispValue;
using LispGraphicsArgs = CTqLispValue::Args;


// A transformation as the language writes it: four rows of four numbers; false for
// anything else.
bool lispGraphicsMatrix(const LispGraphicsValue& value, double out[4][4])
{
    if (!value.isPair())
        return false;
    const LispGraphicsArgs rows = value.items();
    if (rows.size() != 4)
        return false;
    for (int row = 0; row < 4; ++row)
    {
        if (!rows[row].isPair())
            return false;
        const LispGraphicsArgs items = rows[row].items();
        if (items.size() != 4)
            return false;
        for (int column = 0; column < 4; ++column)
        {
            if (!items[column].isNumber())
                return false;
            // Numbers are stored as they are checked, so a false result can leave out partly
            // overwritten; callers must not use it then.
            out[row][column] = items[column].realValue();
        }
    }
    return true;
}

// An argument given as nil counts as left out: (redraw e nil) and (redraw e) both yield the
// fallback 0 for index 1. Any other value goes through fixnum.
int lispGraphicsInteger(const LispGraphicsArgs& args, std::size_t index, int fallback)
{
    return index < args.size() && !args[index].isNil() ? args[index].fixnum() : fallback;
}

// (grdraw from to colour [highlight])
LispGraphicsValue lispGraphicsGrdraw(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    double from[3];
    double to[3];
    TqLispReadPoint(args[0], from);
    TqLispReadPoint(args[1], to);
    lisp.drawingApi().ksx_grdraw(from, to, args[2].fixnum(), lispGraphicsInteger(args, 3, 0));
    return LispGraphicsValue();
}

// (grvecs vectors [transformation]): colour numbers and pairs of points.
LispGraphicsValue lispGraphicsGrvecs(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain chain(api);
    // The whole chain is built before the drawing call, so an error thrown while converting an
    // item leaves nothing drawn.
    for (const LispGraphicsValue& item : args[0].items())
    {
        if (item.type() == LispGraphicsValue::Type::Integer)
            chain.add(kLispShort)->resval.rint = static_cast<short>(item.integerValue());
        else
            chain.addPoint(kLispPoint3d, item);
    }
    double matrix[4][4];
    const bool transformed = args.size() > 1 && !args[1].isNil();
    // A given transformation must be a full 4 x 4 list, otherwise an error is raised before
    // drawing. Without one the matrix stays uninitialised, which is why the call below gets a null
    // pointer instead.
    if (transformed && !lispGraphicsMatrix(args[1], matrix))
        throw CTqLispError::badArgument(L"listp", args[1]);
    api.ksx_grvecsW(chain.head(), transformed ? matrix : nullptr);
    return LispGraphicsValue();
}

// (grtext [box text [highlight]]): without arguments the status texts are cleared.
LispGraphicsValue lispGraphicsGrtext(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    if (args.empty())
    {
        api.ksx_grtextW(nullptr, nullptr, 0);
        return LispGraphicsValue();
    }
    // The table's range of 0 to 3 arguments lets a single one through, but a box number without
    // its text has no meaning here.
    if (args.size() < 2)
        throw CTqLispError(L"too few arguments");
    const int box = args[0].fixnum();
    const std::wstring& text = args[1].str();
    const int status = api.ksx_grtextW(text.c_str(), &box, lispGraphicsInteger(args, 2, 0));
    return status == kLispOk ? args[1] : LispGraphicsValue();
}

// (redraw [ename [mode]])
LispGraphicsValue lispGraphicsRedraw(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    const CTqLispEntityName name = CTqLispEntityName::optional(args, 0);
    lisp.drawingApi().ksx_redraw(name.givenOrNull(), lispGraphicsInteger(args, 1, 0));
    return LispGraphicsValue();
}

// (textbox elist): the lower-left and upper-right corners of the text; nil on failure.
LispGraphicsValue lispGraphicsTextbox(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain list(api);
    if (!CTqLispEntityFunctions::appendList(api, list, args[0]))
        return LispGraphicsValue();
    double lowerLeft[3];
    double upperRight[3];
    // The corners have no initial values and are read only after the call reports success.
    if (api.ksx_textboxW(list.head(), lowerLeft, upperRight) != kLispOk)
        return LispGraphicsValue();
    return LispGraphicsValue::list({TqLispPointValue(lowerLeft), TqLispPointValue(upperRight)});
}

// (boundingbox [ename-or-selection-set]): the corners of the extents; nil when none.
LispGraphicsValue lispGraphicsBoundingbox(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    const CTqLispEntityName name = CTqLispEntityName::optional(args, 0, L"(or lentityp lselsetp)");
    double min[3];
    double max[3];
    if (lisp.drawingApi().ksx_boundingbox(name.givenOrNull(), min, max) != kLispOk)
        return LispGraphicsValue();
    return LispGraphicsValue::list({TqLispPointValue(min), TqLispPointValue(max)});
}

// (osnap point modes): the snapped point; nil when nothing snaps.
LispGraphicsValue lispGraphicsOsnap(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    double point[3];
    TqLispReadPoint(args[0], point);
    const std::wstring& modes = args[1].str();
    double snapped[3];
    if (lisp.drawingApi().ksx_osnapW(point, modes.c_str(), snapped) != kLispOk)
        return LispGraphicsValue();
    return TqLispPointValue(snapped);
}

LispGraphicsValue lispGraphicsTextscr(CTqLispEvaluator& lisp, const LispGraphicsArgs&)
{
    lisp.drawingApi().ksx_textscr();
    return LispGraphicsValue();
}

// Switches to the text screen first, then clears it, and answers nil without looking at either
// call's result.
LispGraphicsValue lispGraphicsTextpage(CTqLispEvaluator& lisp, const LispGraphicsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    api.ksx_textpage();
    api.ksx_cleartextscr();
    return LispGraphicsValue();
}

LispGraphicsValue lispGraphicsGraphscr(CTqLispEvaluator& lisp, const LispGraphicsArgs&)
{
    lisp.drawingApi().ksx_graphscr();
    return LispGraphicsValue();
}

LispGraphicsValue lispGraphicsRegen(CTqLispEvaluator& lisp, const LispGraphicsArgs&)
{
    lisp.drawingApi().ksx_regen(0);
    return LispGraphicsValue();
}

// (acet-ui-progress [label [maximum]]) starts the meter, (acet-ui-progress n) moves it,
// (acet-ui-progress) ends it.
LispGraphicsValue lispGraphicsProgress(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    // The first argument's type picks the step: ("Copying" 200) starts a meter with maximum 200,
    // and (50) then sets its state to 50. A label alone passes 0 as the maximum, and a second
    // argument after a number is ignored.
    if (args.empty())
        api.ksx_hide_progress_bar();
    else if (args[0].type() == LispGraphicsValue::Type::String)
        api.ksx_activate_progress_barW(args[0].str().c_str(), lispGraphicsInteger(args, 1, 0));
    else
        api.ksx_set_progress_state(args[0].fixnum());
    return LispGraphicsValue::t();
}

// The drag under way: its evaluator and scan function, and a LISP error the scan
// function raised, carried out of the drag.
struct LispGraphicsDrag
{
    CTqLispEvaluator* lisp;
    LispGraphicsValue scan;
    // Set once the scan function raises an error; later callbacks of the same drag then return
    // failure without running LISP again.
    bool failed = false;
    bool cancelled = false;
};
// Points at a local of the running draggen call and is null at all other times. The callback's
// parameters have no room for context, so it is reached this way.
LispGraphicsDrag* s_lispGraphicsDrag = nullptr;

// The scan function handed to the interface: the LISP function gets the point and
// answers nil (no transformation), a 4 x 4 transformation, or a result code.
int lispGraphicsScan(double* point, double (*matrix)[4])
{
    LispGraphicsDrag* drag = s_lispGraphicsDrag;
    if (drag == nullptr || drag->failed)
        return kLispFailed;
    try
    {
        const LispGraphicsValue answer = drag->lisp->call(drag->scan, {TqLispPointValue(point)});
        // An integer is handed back as the status unchanged, and the matrix is left alone.
        if (answer.type() == LispGraphicsValue::Type::Integer)
            return answer.integerValue();
        // Nil also leaves the matrix untouched but reports success. A malformed matrix returns
        // failure without setting the failed flag, so draggen then judges by the interface's
        // status alone.
        if (!answer.isNil() && !lispGraphicsMatrix(answer, matrix))
            return kLispFailed;
        return kLispOk;
    }
    catch (const CTqLispError& error)
    {
        // The error stops here, so it does not unwind through the interface's drag loop. Only the
        // two flags survive, not its message; draggen raises a new error from them.
        drag->failed = true;
        drag->cancelled = error.cancelled();
        return kLispFailed;
    }
}

// (draggen ss prompt cursor scan): the picked point, the keyword or word typed, or nil
// when cancelled or nothing was picked.
LispGraphicsValue lispGraphicsDraggen(CTqLispEvaluator& lisp, const LispGraphicsArgs& args)
{
    const CTqLispEntityName set(args[0], L"lselsetp");
    const std::wstring prompt = args[1].isNil() ? std::wstring() : args[1].str();
    const int cursor = args[2].fixnum();
    LispGraphicsValue scan = args[3];
    // A quoted name is replaced by the value it is bound to, so 'myscan and a function value both
    // work. The error below still reports the argument as written.
    if (scan.type() == LispGraphicsValue::Type::Symbol)
        scan = lisp.value(scan.text());
    if (!scan.isCallable())
        throw CTqLispError::badArgument(L"functionp", args[3]);
    // A scan function that itself calls draggen ends up here; letting it through would overwrite
    // the outer drag's pointer.
    if (s_lispGraphicsDrag != nullptr)
        throw CTqLispError(L"a drag is already under way");

    CTqAPI& api = lisp.drawingApi();
    LispGraphicsDrag drag{&lisp, scan};
    double point[3] = {0, 0, 0};
    s_lispGraphicsDrag = &drag;
    int status = kLispFailed;
    try
    {
        status = api.ksx_draggenW(set.id, prompt.c_str(), cursor, lispGraphicsScan, point);
    }
    catch (...)
    {
        // Without this reset the pointer would outlive the local drag, and each later draggen
        // would be refused.
        s_lispGraphicsDrag = nullptr;
        throw;
    }
    // Cleared before the checks below, since they can throw too.
    s_lispGraphicsDrag = nullptr;
    // Tested before failed, because a cancel raised inside the scan function sets both flags and
    // must go on as a cancel, not as a general failure.
    if (drag.cancelled || status == kLispCancel)
        throw CTqLispError::cancel();
    if (drag.failed)
        throw CTqLispError(L"the drag function failed");
    // The status says only that something was typed; the text is fetched separately, and nil is
    // answered if there is none.
    if (status == kLispKeyword || status == kLispString)
    {
        const std::optional<std::wstring> typed = CTqLispUserInputFunctions::typedText(api);
        return typed ? LispGraphicsValue::string(*typed) : LispGraphicsValue();
    }
    return status == kLispOk ? TqLispPointValue(point) : LispGraphicsValue();
}

// The numbers are the fewest and most arguments. Functions index their required arguments without
// checking, as grdraw does with args[2], so a minimum must not drop below what its function reads.
const CTqLispValue::Builtin kLispGraphicsFunctions[] = {
    {L"GRDRAW", lispGraphicsGrdraw, 3, 4},
    {L"GRVECS", lispGraphicsGrvecs, 1, 2},
    {L"GRTEXT", lispGraphicsGrtext, 0, 3},
    {L"REDRAW", lispGraphicsRedraw, 0, 2},
    {L"TEXTBOX", lispGraphicsTextbox, 1, 1},
    {L"BOUNDINGBOX", lispGraphicsBoundingbox, 0, 1},
    {L"OSNAP", lispGraphicsOsnap, 2, 2},
    {L"TEXTSCR", lispGraphicsTextscr, 0, 0},
    {L"TEXTPAGE", lispGraphicsTextpage, 0, 0},
    {L"GRAPHSCR", lispGraphicsGraphscr, 0, 0},
    {L"REGEN", lispGraphicsRegen, 0, 0},
    {L"ACET-UI-PROGRESS", lispGraphicsProgress, 0, 2},
    {L"DRAGGEN", lispGraphicsDraggen, 4, 4},
};
} // namespace

void CTqLispGraphicsFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispGraphicsFunctions);
}
