#include "TqLispMathFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
using Value = CTqLispValue;
using Args = CTqLispValue::Args;
using Type = CTqLispValue::Type;

const wchar_t* const kDivideByZero = L"divide by zero";

// Whether every argument is an integer; raises the error for one that is no number.
bool allIntegers(const Args& args)
{
    bool integers = true;
    for (const Value& arg : args)
    {
        arg.number();
        integers = integers && arg.type() == Type::Integer;
    }
    return integers;
}

// Folds the arguments from the left: 32-bit wrapping integer steps while every
// argument is an integer, real steps otherwise. With one argument, single gives
// the result; with none, empty.
Value fold(const Args& args, Value empty, const std::function<Value(const Value&)>& single,
           std::int64_t (*integerStep)(std::int64_t, std::int64_t), double (*realStep)(double, double))
{
    if (args.empty())
        return empty;
    if (args.size() == 1)
        return single(args[0]);
    if (allIntegers(args))
    {
        std::int64_t result = args[0].integerValue();
        for (std::size_t i = 1; i < args.size(); ++i)
            result = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(integerStep(result, args[i].integerValue())));
        return Value::integer(static_cast<std::int32_t>(result));
    }
    double result = args[0].realValue();
    for (std::size_t i = 1; i < args.size(); ++i)
        result = realStep(result, args[i].realValue());
    return Value::real(result);
}

Value identity(const Value& value)
{
    value.number();
    return value;
}

Value plus(CTqLispEvaluator&, const Args& args)
{
    return fold(args, Value::integer(0), identity,
                [](std::int64_t a, std::int64_t b) { return a + b; },
                [](double a, double b) { return a + b; });
}

Value minus(CTqLispEvaluator&, const Args& args)
{
    return fold(args, Value::integer(0),
                [](const Value& value)
                {
                    return value.type() == Type::Integer
                               ? Value::wrapped(-std::int64_t(value.integerValue()))
                               : Value::real(-value.number());
                },
                [](std::int64_t a, std::int64_t b) { return a - b; },
                [](double a, double b) { return a - b; });
}

Value times(CTqLispEvaluator&, const Args& args)
{
    return fold(args, Value::integer(1), identity,
                [](std::int64_t a, std::int64_t b) { return a * b; },
                [](double a, double b) { return a * b; });
}

Value divide(CTqLispEvaluator&, const Args& args)
{
    return fold(args, Value::integer(0), identity,
                [](std::int64_t a, std::int64_t b)
                {
                    if (b == 0)
                        throw CTqLispError(kDivideByZero);
                    return a / b;
                },
                [](double a, double b)
                {
                    if (b == 0.0)
                        throw CTqLispError(kDivideByZero);
                    return a / b;
                });
}

Value remainder(CTqLispEvaluator&, const Args& args)
{
    return fold(args, Value::integer(0), identity,
                [](std::int64_t a, std::int64_t b)
                {
                    if (b == 0)
                        throw CTqLispError(kDivideByZero);
                    return a % b;
                },
                [](double a, double b)
                {
                    if (b == 0.0)
                        throw CTqLispError(kDivideByZero);
                    return std::fmod(a, b);
                });
}

Value increment(CTqLispEvaluator& lisp, const Args& args)
{
    return plus(lisp, {args[0], Value::integer(1)});
}

Value decrement(CTqLispEvaluator& lisp, const Args& args)
{
    return minus(lisp, {args[0], Value::integer(1)});
}

Value absolute(CTqLispEvaluator&, const Args& args)
{
    if (args[0].type() == Type::Integer)
        return Value::wrapped(std::llabs(args[0].integerValue()));
    return Value::real(std::fabs(args[0].number()));
}

Value extreme(const Args& args, bool wantMax)
{
    if (args.empty())
        return Value::integer(0);
    const bool integers = allIntegers(args);
    const Value* best = &args[0];
    for (const Value& arg : args)
    {
        if (wantMax ? arg.realValue() > best->realValue() : arg.realValue() < best->realValue())
            best = &arg;
    }
    return integers ? *best : Value::real(best->realValue());
}

Value maximum(CTqLispEvaluator&, const Args& args)
{
    return extreme(args, true);
}

Value minimum(CTqLispEvaluator&, const Args& args)
{
    return extreme(args, false);
}

// -1, 0 or 1 for two numbers or two strings; other pairs are not ordered.
int order(const Value& a, const Value& b)
{
    if (a.type() == Type::String && b.type() == Type::String)
    {
        const int result = a.text().compare(b.text());
        return (result > 0) - (result < 0);
    }
    const double x = a.number();
    const double y = b.number();
    return (x > y) - (x < y);
}

// Every neighbouring pair of arguments satisfies test.
Value chain(const Args& args, bool (*test)(int))
{
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (!test(order(args[i - 1], args[i])))
            return Value();
    }
    return Value::t();
}

bool comparable(const Value& a, const Value& b)
{
    return (a.isNumber() && b.isNumber()) || (a.type() == Type::String && b.type() == Type::String);
}

Value equalTo(CTqLispEvaluator&, const Args& args)
{
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (!comparable(args[i - 1], args[i]))
            return Value();
    }
    return chain(args, [](int o) { return o == 0; });
}

Value notEqualTo(CTqLispEvaluator&, const Args& args)
{
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (comparable(args[i - 1], args[i]) && order(args[i - 1], args[i]) == 0)
            return Value();
    }
    return Value::t();
}

Value less(CTqLispEvaluator&, const Args& args)
{
    return chain(args, [](int o) { return o < 0; });
}

Value greater(CTqLispEvaluator&, const Args& args)
{
    return chain(args, [](int o) { return o > 0; });
}

Value lessOrEqual(CTqLispEvaluator&, const Args& args)
{
    return chain(args, [](int o) { return o <= 0; });
}

Value greaterOrEqual(CTqLispEvaluator&, const Args& args)
{
    return chain(args, [](int o) { return o >= 0; });
}

Value eq(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].sameObject(args[1]));
}

Value equal(CTqLispEvaluator&, const Args& args)
{
    const double fuzz = args.size() > 2 ? args[2].number() : 0.0;
    return Value::boolean(args[0].equals(args[1], fuzz));
}

Value isNull(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].isNil());
}

Value isAtom(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(!args[0].isPair());
}

Value isList(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].isList());
}

Value isNumber(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].isNumber());
}

Value isNegative(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].number() < 0.0);
}

Value isZero(CTqLispEvaluator&, const Args& args)
{
    return Value::boolean(args[0].number() == 0.0);
}

const CTqLispValue::Builtin kFunctions[] = {
    {L"+", plus, 0, -1},
    {L"-", minus, 0, -1},
    {L"*", times, 0, -1},
    {L"/", divide, 0, -1},
    {L"REM", remainder, 0, -1},
    {L"1+", increment, 1, 1},
    {L"1-", decrement, 1, 1},
    {L"ABS", absolute, 1, 1},
    {L"MIN", minimum, 0, -1},
    {L"MAX", maximum, 0, -1},
    {L"=", equalTo, 1, -1},
    {L"/=", notEqualTo, 1, -1},
    {L"<", less, 1, -1},
    {L">", greater, 1, -1},
    {L"<=", lessOrEqual, 1, -1},
    {L">=", greaterOrEqual, 1, -1},
    {L"EQ", eq, 2, 2},
    {L"EQUAL", equal, 2, 3},
    {L"NOT", isNull, 1, 1},
    {L"NULL", isNull, 1, 1},
    {L"ATOM", isAtom, 1, 1},
    {L"LISTP", isList, 1, 1},
    {L"NUMBERP", isNumber, 1, 1},
    {L"MINUSP", isNegative, 1, 1},
    {L"ZEROP", isZero, 1, 1},
};
} // namespace

void CTqLispMathFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kFunctions);
}
