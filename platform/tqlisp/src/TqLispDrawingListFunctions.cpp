#include "TqLispLanguageFunctions.h"

#include "TqLispEntityFunctions.h"
#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispKsxList.h"

#include <Tq/CTqAPI.h>

namespace
{
using LispDrawingListValue = CTqLispValue;
using LispDrawingListArgs = CTqLispValue::Args;

constexpr int kLispDrawingListOk = 5100;

// (entmakex list): like entmake, but the new object's entity name comes back; nil
// when nothing was made.
LispDrawingListValue lispDrawingListEntmakex(CTqLispEvaluator& lisp, const LispDrawingListArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        throw CTqLispError(L"no drawing");
    CTqLispKsxChain list(*api);
    if (!args.empty())
        CTqLispEntityFunctions::appendList(*api, list, args[0]);
    unsigned long name[2] = {0, 0};
    if (api->ksx_entmakexW(list.head(), name) != kLispDrawingListOk || (name[0] == 0 && name[1] == 0))
        return LispDrawingListValue();
    return LispDrawingListValue::entityName(name);
}

// (vports): the viewports of the current layout, as the interface describes them;
// nil when it cannot.
LispDrawingListValue lispDrawingListVports(CTqLispEvaluator& lisp, const LispDrawingListArgs&)
{
    CTqAPI* api = lisp.api();
    ksx_resbufW* list = nullptr;
    if (api == nullptr || api->ksx_vportsW(&list) != kLispDrawingListOk)
        return LispDrawingListValue();
    CTqLispKsxChain owned(*api, list);
    LispDrawingListArgs values;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        values.push_back(CTqLispKsxChain::toValue(*node));
    return LispDrawingListValue::list(values);
}

const CTqLispValue::Builtin kLispDrawingListFunctions[] = {
    {L"ENTMAKEX", lispDrawingListEntmakex, 0, 1},
    {L"VPORTS", lispDrawingListVports, 0, 0},
};
} // namespace

void CTqLispLanguageFunctions::defineDrawingLists(CTqLispEvaluator& lisp)
{
    lisp.define(kLispDrawingListFunctions);
}
