#include "TqLispListFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"

namespace
{
using Value = CTqLispValue;
using Args = CTqLispValue::Args;

// The pair or nil given; anything else is not a list.
const Value& requireList(const Value& value, const wchar_t* predicate = L"listp")
{
    if (!value.isList())
        throw CTqLispError::badArgument(predicate, value);
    return value;
}

// The first item of a list, as car takes it.
const Value& head(const Value& value)
{
    return requireList(value, L"consp").car();
}

// The rest of a list, as cdr takes it.
const Value& tail(const Value& value)
{
    return requireList(value, L"consp").cdr();
}

Value makeList(CTqLispEvaluator&, const Args& args)
{
    return Value::list(args);
}

Value first(CTqLispEvaluator&, const Args& args)
{
    return head(args[0]);
}

Value rest(CTqLispEvaluator&, const Args& args)
{
    return tail(args[0]);
}

Value second(CTqLispEvaluator&, const Args& args)
{
    return head(tail(args[0]));
}

Value third(CTqLispEvaluator&, const Args& args)
{
    return head(tail(tail(args[0])));
}

Value construct(CTqLispEvaluator&, const Args& args)
{
    return Value::cons(args[0], args[1]);
}

Value append(CTqLispEvaluator&, const Args& args)
{
    if (args.empty())
        return Value();
    Value result = requireList(args.back());
    for (std::size_t i = args.size() - 1; i-- > 0;)
    {
        const Args items = args[i].items();
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            result = Value::cons(*item, std::move(result));
    }
    return result;
}

Value length(CTqLispEvaluator&, const Args& args)
{
    std::int32_t count = 0;
    const Value* item = &requireList(args[0]);
    for (; item->isPair(); item = &item->cdr())
        ++count;
    if (!item->isNil())
        throw CTqLispError::badArgument(L"listp", args[0]);
    return Value::integer(count);
}

Value nth(CTqLispEvaluator&, const Args& args)
{
    std::int32_t index = args[0].fixnum();
    const Value* item = &requireList(args[1]);
    if (index < 0)
        return Value();
    for (; index > 0 && item->isPair(); --index)
        item = &item->cdr();
    return item->car();
}

Value reverse(CTqLispEvaluator&, const Args& args)
{
    Value result;
    for (const Value& item : requireList(args[0]).items())
        result = Value::cons(item, std::move(result));
    return result;
}

Value associate(CTqLispEvaluator&, const Args& args)
{
    for (const Value* item = &requireList(args[1]); item->isPair(); item = &item->cdr())
    {
        if (item->car().isPair() && item->car().car().equals(args[0], 0.0))
            return item->car();
    }
    return Value();
}

Value member(CTqLispEvaluator&, const Args& args)
{
    for (const Value* item = &requireList(args[1]); item->isPair(); item = &item->cdr())
    {
        if (item->car().equals(args[0], 0.0))
            return *item;
    }
    return Value();
}

Value last(CTqLispEvaluator&, const Args& args)
{
    const Value* item = &requireList(args[0]);
    while (item->cdr().isPair())
        item = &item->cdr();
    return item->car();
}

const CTqLispValue::Builtin kFunctions[] = {
    {L"LIST", makeList, 0, -1},
    {L"CAR", first, 1, 1},
    {L"CDR", rest, 1, 1},
    {L"CADR", second, 1, 1},
    {L"CADDR", third, 1, 1},
    {L"CONS", construct, 2, 2},
    {L"APPEND", append, 0, -1},
    {L"LENGTH", length, 1, 1},
    {L"NTH", nth, 2, 2},
    {L"REVERSE", reverse, 1, 1},
    {L"ASSOC", associate, 2, 2},
    {L"MEMBER", member, 2, 2},
    {L"LAST", last, 1, 1},
};
} // namespace

void CTqLispListFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kFunctions);
}
