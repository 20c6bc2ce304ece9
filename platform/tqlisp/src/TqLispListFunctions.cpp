/*
 * Implements the basic list functions as free functions over an argument vector, entered by name
 * in one table that define hands to the evaluator. They check that an argument is a list through
 * requireList, which lets nil pass, and then walk the pairs by pointer or build a new list with
 * cons. Lists are built from the back, since each new pair takes the finished rest as its cdr. The
 * functions index their arguments without checking how many there are and rely on the counts in
 * the table.
 */
#include "TqLispListFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"

namespace
{
using LispListFunctionsValue = CTqLispValue;
using LispListFunctionsArgs = CTqLispValue::Args;

// The pair or nil given; anything else is not a list.
const LispListFunctionsValue& requireList(const LispListFunctionsValue& value, const wchar_t* predicate = L"listp")
{
    // The predicate only goes into the error. Nil passes even with L"consp", because the test is
    // isList in both cases.
    if (!value.isList())
        throw CTqLispError::badArgument(predicate, value);
    return value;
}

// The first item of a list, as car takes it.
const LispListFunctionsValue& head(const LispListFunctionsValue& value)
{
    return requireList(value, L"consp").car();
}

// The rest of a list, as cdr takes it.
const LispListFunctionsValue& tail(const LispListFunctionsValue& value)
{
    return requireList(value, L"consp").cdr();
}

LispListFunctionsValue makeList(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    return LispListFunctionsValue::list(args);
}

LispListFunctionsValue first(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    return head(args[0]);
}

LispListFunctionsValue rest(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    return tail(args[0]);
}

LispListFunctionsValue second(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    // The list check runs at each step, so a dotted pair such as (1 . 2) raises the error for its
    // tail 2, not for the whole argument.
    return head(tail(args[0]));
}

LispListFunctionsValue third(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    return head(tail(tail(args[0])));
}

LispListFunctionsValue construct(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    return LispListFunctionsValue::cons(args[0], args[1]);
}

LispListFunctionsValue append(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    if (args.empty())
        return LispListFunctionsValue();
    // The last argument is the end of the result and must itself be a list.
    LispListFunctionsValue result = requireList(args.back());
    // The decrement in the test skips the last argument, already in result, and ends the loop
    // after index 0 although i is unsigned. For (1 2) and (3), result goes from (3) to (2 3) to (1
    // 2 3).
    for (std::size_t i = args.size() - 1; i-- > 0;)
    {
        const LispListFunctionsArgs items = args[i].items();
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            result = LispListFunctionsValue::cons(*item, std::move(result));
    }
    return result;
}

LispListFunctionsValue lispListFunctionsLength(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    std::int32_t count = 0;
    const LispListFunctionsValue* item = &requireList(args[0]);
    for (; item->isPair(); item = &item->cdr())
        ++count;
    // The walk also stops at a dotted tail: (1 . 2) counts one pair, then finds 2 instead of nil
    // and is refused as a whole.
    if (!item->isNil())
        throw CTqLispError::badArgument(L"listp", args[0]);
    return LispListFunctionsValue::integer(count);
}

LispListFunctionsValue nth(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    std::int32_t index = args[0].fixnum();
    const LispListFunctionsValue* item = &requireList(args[1]);
    if (index < 0)
        return LispListFunctionsValue();
    // An index past the end stops at the first item that is no pair, so a large index costs no
    // more than the length of the list.
    for (; index > 0 && item->isPair(); --index)
        item = &item->cdr();
    return item->car();
}

LispListFunctionsValue reverse(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    LispListFunctionsValue result;
    // Each item is put in front of those before it: 1 2 3 grows as (1), (2 1), (3 2 1).
    for (const LispListFunctionsValue& item : requireList(args[0]).items())
        result = LispListFunctionsValue::cons(item, std::move(result));
    return result;
}

LispListFunctionsValue associate(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    for (const LispListFunctionsValue* item = &requireList(args[1]); item->isPair(); item = &item->cdr())
    {
        // Items that are no pairs are skipped, not refused. The first match wins and comes back as
        // the whole pair: key 0 in ((8 . "A") (0 . "LINE")) gives (0 . "LINE"). The tolerance of
        // 0.0 asks for exact equality.
        if (item->car().isPair() && item->car().car().equals(args[0], 0.0))
            return item->car();
    }
    return LispListFunctionsValue();
}

LispListFunctionsValue member(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    for (const LispListFunctionsValue* item = &requireList(args[1]); item->isPair(); item = &item->cdr())
    {
        // The answer is the rest of the list from the match on, so looking for 2 in (1 2 3) gives
        // (2 3).
        if (item->car().equals(args[0], 0.0))
            return *item;
    }
    return LispListFunctionsValue();
}

LispListFunctionsValue last(CTqLispEvaluator&, const LispListFunctionsArgs& args)
{
    const LispListFunctionsValue* item = &requireList(args[0]);
    // Stops at the last pair and ignores a dotted tail: (1 2 . 3) gives 2.
    while (item->cdr().isPair())
        item = &item->cdr();
    return item->car();
}

// The numbers are the fewest and the most arguments, with -1 for no upper limit. The minimum must
// cover each argument a function reads without a check.
const CTqLispValue::Builtin kLispListFunctionsFunctions[] = {
    {L"LIST", makeList, 0, -1},
    {L"CAR", first, 1, 1},
    {L"CDR", rest, 1, 1},
    {L"CADR", second, 1, 1},
    {L"CADDR", third, 1, 1},
    {L"CONS", construct, 2, 2},
    {L"APPEND", append, 0, -1},
    {L"LENGTH", lispListFunctionsLength, 1, 1},
    {L"NTH", nth, 2, 2},
    {L"REVERSE", reverse, 1, 1},
    {L"ASSOC", associate, 2, 2},
    {L"MEMBER", member, 2, 2},
    {L"LAST", last, 1, 1},
};
} // namespace

void CTqLispListFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispListFunctionsFunctions);
}
