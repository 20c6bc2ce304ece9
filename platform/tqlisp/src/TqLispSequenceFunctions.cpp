#include "TqLispLanguageFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace
{
using LispSequenceValue = CTqLispValue;
using LispSequenceArgs = CTqLispValue::Args;

const LispSequenceValue& lispSequenceList(const LispSequenceValue& value)
{
    if (!value.isList())
        throw CTqLispError::badArgument(L"listp", value);
    return value;
}

// The function argument of mapcar and its kin: nil or another non-function is an error.
LispSequenceValue lispSequenceFunction(CTqLispEvaluator& lisp, const LispSequenceValue& value)
{
    LispSequenceValue function = lisp.function(value);
    if (function.isNil())
        throw CTqLispError::badFunction(value);
    return function;
}

bool lispSequenceTrue(CTqLispEvaluator& lisp, const LispSequenceValue& function,
                      const LispSequenceArgs& args)
{
    return !lisp.call(function, args).isNil();
}

// Every c[ad]{2,4}r: the letters between "C" and "R" taken from the right.
LispSequenceValue lispSequenceCxr(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const std::wstring name = lisp.calling()->name;
    const LispSequenceValue* value = &args[0];
    for (std::size_t i = name.size() - 2; i >= 1; --i)
    {
        if (!value->isList())
            throw CTqLispError::badArgument(L"consp", *value);
        value = name[i] == L'A' ? &value->car() : &value->cdr();
    }
    return *value;
}

// (subst new old list): a copy of list with each item equal to old replaced by new.
LispSequenceValue lispSequenceSubst(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    LispSequenceArgs items;
    const LispSequenceValue* rest = &lispSequenceList(args[2]);
    for (; rest->isPair(); rest = &rest->cdr())
        items.push_back(rest->car().equals(args[1], 0.0) ? args[0] : rest->car());
    LispSequenceValue result = *rest;
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        result = LispSequenceValue::cons(std::move(*item), std::move(result));
    return result;
}

// The item lists of mapcar, vl-every and vl-some, walked side by side to the
// shortest; visit answers false to stop.
template <typename Visit>
void lispSequenceSideBySide(const LispSequenceArgs& args, Visit visit)
{
    std::vector<const LispSequenceValue*> lists;
    for (std::size_t i = 1; i < args.size(); ++i)
        lists.push_back(&lispSequenceList(args[i]));
    LispSequenceArgs items(lists.size());
    while (std::all_of(lists.begin(), lists.end(), [](const LispSequenceValue* l) { return l->isPair(); }))
    {
        for (std::size_t i = 0; i < lists.size(); ++i)
        {
            items[i] = lists[i]->car();
            lists[i] = &lists[i]->cdr();
        }
        if (!visit(items))
            return;
    }
}

// (mapcar function list ...): the function of the lists' items taken side by side,
// as far as the shortest list goes.
LispSequenceValue lispSequenceMapcar(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    LispSequenceArgs results;
    lispSequenceSideBySide(args,
                           [&](const LispSequenceArgs& items)
                           {
                               results.push_back(lisp.call(function, items));
                               return true;
                           });
    return LispSequenceValue::list(results);
}

LispSequenceValue lispSequenceApply(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    return lisp.call(function, lispSequenceList(args[1]).items());
}

LispSequenceValue lispSequenceRemove(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    LispSequenceArgs kept;
    for (const LispSequenceValue& item : lispSequenceList(args[1]).items())
        if (!item.equals(args[0], 0.0))
            kept.push_back(item);
    return LispSequenceValue::list(kept);
}

LispSequenceValue lispSequenceRemoveWhere(CTqLispEvaluator& lisp, const LispSequenceArgs& args,
                                          bool removeWhenTrue)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    LispSequenceArgs kept;
    for (const LispSequenceValue& item : lispSequenceList(args[1]).items())
        if (lispSequenceTrue(lisp, function, {item}) != removeWhenTrue)
            kept.push_back(item);
    return LispSequenceValue::list(kept);
}

LispSequenceValue lispSequenceRemoveIf(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    return lispSequenceRemoveWhere(lisp, args, true);
}

LispSequenceValue lispSequenceRemoveIfNot(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    return lispSequenceRemoveWhere(lisp, args, false);
}

LispSequenceValue lispSequenceMemberWhere(CTqLispEvaluator& lisp, const LispSequenceArgs& args, bool wanted)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    for (const LispSequenceValue* rest = &lispSequenceList(args[1]); rest->isPair(); rest = &rest->cdr())
        if (lispSequenceTrue(lisp, function, {rest->car()}) == wanted)
            return *rest;
    return LispSequenceValue();
}

LispSequenceValue lispSequenceMemberIf(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    return lispSequenceMemberWhere(lisp, args, true);
}

LispSequenceValue lispSequenceMemberIfNot(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    return lispSequenceMemberWhere(lisp, args, false);
}

LispSequenceValue lispSequencePosition(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    std::int32_t index = 0;
    for (const LispSequenceValue* rest = &lispSequenceList(args[1]); rest->isPair(); rest = &rest->cdr(), ++index)
        if (rest->car().equals(args[0], 0.0))
            return LispSequenceValue::integer(index);
    return LispSequenceValue();
}

// The positions of list's items in the order the comparison function sorts them.
std::vector<std::size_t> lispSequenceOrder(CTqLispEvaluator& lisp, const LispSequenceArgs& items,
                                           const LispSequenceValue& comparison)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, comparison);
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b)
                     { return lispSequenceTrue(lisp, function, {items[a], items[b]}); });
    return order;
}

LispSequenceValue lispSequenceSort(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceArgs items = lispSequenceList(args[0]).items();
    LispSequenceArgs sorted;
    for (std::size_t index : lispSequenceOrder(lisp, items, args[1]))
        sorted.push_back(items[index]);
    return LispSequenceValue::list(sorted);
}

LispSequenceValue lispSequenceSortIndices(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceArgs items = lispSequenceList(args[0]).items();
    LispSequenceArgs sorted;
    for (std::size_t index : lispSequenceOrder(lisp, items, args[1]))
        sorted.push_back(LispSequenceValue::integer(static_cast<std::int32_t>(index)));
    return LispSequenceValue::list(sorted);
}

LispSequenceValue lispSequenceStringSort(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    LispSequenceArgs items = lispSequenceList(args[0]).items();
    for (const LispSequenceValue& item : items)
        item.str();
    std::stable_sort(items.begin(), items.end(),
                     [](const LispSequenceValue& a, const LispSequenceValue& b) { return a.text() < b.text(); });
    return LispSequenceValue::list(items);
}

// (vl-list* a b ... last): like list, with the last argument as the final rest.
LispSequenceValue lispSequenceListStar(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    LispSequenceValue result = args.back();
    for (std::size_t i = args.size() - 1; i-- > 0;)
        result = LispSequenceValue::cons(args[i], std::move(result));
    return result;
}

LispSequenceValue lispSequenceConsp(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    return LispSequenceValue::boolean(args[0].isPair());
}

LispSequenceValue lispSequenceEvery(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    bool every = true;
    lispSequenceSideBySide(args, [&](const LispSequenceArgs& items)
                           { return every = lispSequenceTrue(lisp, function, items); });
    return LispSequenceValue::boolean(every);
}

LispSequenceValue lispSequenceSome(CTqLispEvaluator& lisp, const LispSequenceArgs& args)
{
    const LispSequenceValue function = lispSequenceFunction(lisp, args[0]);
    LispSequenceValue found;
    lispSequenceSideBySide(args, [&](const LispSequenceArgs& items)
                           {
                               found = lisp.call(function, items);
                               return found.isNil();
                           });
    return found;
}

// (vl-list-length list): the number of items; nil for a dotted list.
LispSequenceValue lispSequenceListLength(CTqLispEvaluator&, const LispSequenceArgs& args)
{
    std::int32_t count = 0;
    const LispSequenceValue* rest = &lispSequenceList(args[0]);
    for (; rest->isPair(); rest = &rest->cdr())
        ++count;
    return rest->isNil() ? LispSequenceValue::integer(count) : LispSequenceValue();
}

const CTqLispValue::Builtin kLispSequenceFunctions[] = {
    {L"CAAR", lispSequenceCxr, 1, 1},     {L"CDAR", lispSequenceCxr, 1, 1},
    {L"CDDR", lispSequenceCxr, 1, 1},     {L"CAAAR", lispSequenceCxr, 1, 1},
    {L"CAADR", lispSequenceCxr, 1, 1},    {L"CADAR", lispSequenceCxr, 1, 1},
    {L"CDAAR", lispSequenceCxr, 1, 1},    {L"CDADR", lispSequenceCxr, 1, 1},
    {L"CDDAR", lispSequenceCxr, 1, 1},    {L"CDDDR", lispSequenceCxr, 1, 1},
    {L"CAAAAR", lispSequenceCxr, 1, 1},   {L"CAAADR", lispSequenceCxr, 1, 1},
    {L"CAADAR", lispSequenceCxr, 1, 1},   {L"CAADDR", lispSequenceCxr, 1, 1},
    {L"CADAAR", lispSequenceCxr, 1, 1},   {L"CADADR", lispSequenceCxr, 1, 1},
    {L"CADDAR", lispSequenceCxr, 1, 1},   {L"CADDDR", lispSequenceCxr, 1, 1},
    {L"CDAAAR", lispSequenceCxr, 1, 1},   {L"CDAADR", lispSequenceCxr, 1, 1},
    {L"CDADAR", lispSequenceCxr, 1, 1},   {L"CDADDR", lispSequenceCxr, 1, 1},
    {L"CDDAAR", lispSequenceCxr, 1, 1},   {L"CDDADR", lispSequenceCxr, 1, 1},
    {L"CDDDAR", lispSequenceCxr, 1, 1},   {L"CDDDDR", lispSequenceCxr, 1, 1},
    {L"SUBST", lispSequenceSubst, 3, 3},
    {L"MAPCAR", lispSequenceMapcar, 2, -1},
    {L"APPLY", lispSequenceApply, 2, 2},
    {L"VL-REMOVE", lispSequenceRemove, 2, 2},
    {L"VL-REMOVE-IF", lispSequenceRemoveIf, 2, 2},
    {L"VL-REMOVE-IF-NOT", lispSequenceRemoveIfNot, 2, 2},
    {L"VL-MEMBER-IF", lispSequenceMemberIf, 2, 2},
    {L"VL-MEMBER-IF-NOT", lispSequenceMemberIfNot, 2, 2},
    {L"VL-POSITION", lispSequencePosition, 2, 2},
    {L"VL-SORT", lispSequenceSort, 2, 2},
    {L"VL-SORT-I", lispSequenceSortIndices, 2, 2},
    {L"ACAD_STRLSORT", lispSequenceStringSort, 1, 1},
    {L"VL-LIST*", lispSequenceListStar, 1, -1},
    {L"VL-CONSP", lispSequenceConsp, 1, 1},
    {L"VL-EVERY", lispSequenceEvery, 2, -1},
    {L"VL-SOME", lispSequenceSome, 2, -1},
    {L"VL-LIST-LENGTH", lispSequenceListLength, 1, 1},
};
} // namespace

void CTqLispLanguageFunctions::defineLists(CTqLispEvaluator& lisp)
{
    lisp.define(kLispSequenceFunctions);
}
