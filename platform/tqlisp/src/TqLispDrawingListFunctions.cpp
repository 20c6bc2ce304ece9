#include "TqLispLanguageFunctions.h"

#include "TqLispEntityFunctions.h"
#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispKsxList.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using LispDrawingListValue = CTqLispValue;
using LispDrawingListArgs = CTqLispValue::Args;

// (entmakex list): like entmake, but the new object's entity name comes back; nil
// when nothing was made.
LispDrawingListValue lispDrawingListEntmakex(CTqLispEvaluator& lisp, const LispDrawingListArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        throw CTqLispError(L"no drawing");
    CTqLispKsxChain list(*api);
    if (!args.empty() && !CTqLispEntityFunctions::appendList(*api, list, args[0]))
        return LispDrawingListValue();
    unsigned long name[2] = {0, 0};
    if (api->ksx_entmakexW(list.head(), name) != kLispOk || (name[0] == 0 && name[1] == 0))
        return LispDrawingListValue();
    return LispDrawingListValue::entityName(name);
}

// (vports): the viewports of the current layout, as the interface describes them;
// nil when it cannot.
LispDrawingListValue lispDrawingListVports(CTqLispEvaluator& lisp, const LispDrawingListArgs&)
{
    CTqAPI* api = lisp.api();
    ksx_resbufW* list = nullptr;
    if (api == nullptr || api->ksx_vportsW(&list) != kLispOk)
        return LispDrawingListValue();
    CTqLispKsxChain owned(*api, list);
    LispDrawingListArgs values;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        values.push_back(CTqLispKsxChain::toValue(*node));
    return LispDrawingListValue::list(values);
}

LispDrawingListValue lispDrawingListCall(CTqLispEvaluator& lisp, const wchar_t* function,
                                         const LispDrawingListArgs& args)
{
    return lisp.call(lisp.value(function), args);
}

// (layoutlist): the names of the paper-space layouts in their tab order, read from the
// drawing's layout dictionary.
LispDrawingListValue lispDrawingListLayouts(CTqLispEvaluator& lisp, const LispDrawingListArgs&)
{
    const LispDrawingListValue dictionary =
        lispDrawingListCall(lisp, L"DICTSEARCH",
                            {lispDrawingListCall(lisp, L"NAMEDOBJDICT", {}),
                             LispDrawingListValue::string(L"ACAD_LAYOUT")});
    std::vector<std::pair<std::int32_t, std::wstring>> layouts;
    for (const LispDrawingListValue* item = &dictionary; item->isPair(); item = &item->cdr())
    {
        const LispDrawingListValue& pair = item->car();
        if (!pair.isPair() || pair.car().type() != LispDrawingListValue::Type::Integer ||
            pair.car().integerValue() != 350)
            continue;
        std::wstring name;
        std::int32_t order = 0;
        for (const LispDrawingListValue& field : lispDrawingListCall(lisp, L"ENTGET", {pair.cdr()}).items())
        {
            if (!field.isPair() || field.car().type() != LispDrawingListValue::Type::Integer)
                continue;
            if (field.car().integerValue() == 1 && field.cdr().type() == LispDrawingListValue::Type::String)
                name = field.cdr().text();
            else if (field.car().integerValue() == 71 && field.cdr().type() == LispDrawingListValue::Type::Integer)
                order = field.cdr().integerValue();
        }
        if (!name.empty() && CTqString(name).compareNoCase(CTqString(L"Model")) != 0)
            layouts.emplace_back(order, name);
    }
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    LispDrawingListArgs names;
    for (const auto& layout : layouts)
        names.push_back(LispDrawingListValue::string(layout.second));
    return LispDrawingListValue::list(names);
}

const CTqLispValue::Builtin kLispDrawingListFunctions[] = {
    {L"ENTMAKEX", lispDrawingListEntmakex, 0, 1},
    {L"VPORTS", lispDrawingListVports, 0, 0},
    {L"LAYOUTLIST", lispDrawingListLayouts, 0, 0},
};
} // namespace

void CTqLispLanguageFunctions::defineDrawingLists(CTqLispEvaluator& lisp)
{
    lisp.define(kLispDrawingListFunctions);
}
