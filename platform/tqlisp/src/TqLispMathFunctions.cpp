/*
 * Implements arithmetic, comparison and the basic type tests, listed by name in one table that
 * define hands to the evaluator. The arithmetic functions pass their integer and real steps to
 * fold, which decides once for the whole call which of the two to use. The ordering functions give
 * chain a test on the -1, 0 or 1 that order returns for neighbouring arguments, while = and /= go
 * through sameAtom instead. Truth is returned as T or nil. Type errors come from number(), which
 * is therefore called in places where its result is not used.
 */
#include "TqLispMathFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
using LispMathFunctionsValue = CTqLispValue;
using LispMathFunctionsArgs = CTqLispValue::Args;
using LispMathFunctionsType = CTqLispValue::Type;

// Shared by the integer and the real form of divisor, so both raise the same message.
const wchar_t* const kDivideByZero = L"divide by zero";

// Whether every argument is an integer; raises the error for one that is no number.
bool allIntegers(const LispMathFunctionsArgs& args)
{
    bool integers = true;
    for (const LispMathFunctionsValue& arg : args)
    {
        // Called only for its error, and before the type test, so that a bad argument is found
        // even after a real has settled the answer: 1.5 and "a" still raise.
        arg.number();
        integers = integers && arg.type() == LispMathFunctionsType::Integer;
    }
    return integers;
}

// Folds the arguments from the left: 32-bit wrapping integer steps while every
// argument is an integer, real steps otherwise. With one argument, single gives
// the result; with none, empty.
LispMathFunctionsValue fold(const LispMathFunctionsArgs& args, LispMathFunctionsValue empty, const std::function<LispMathFunctionsValue(const LispMathFunctionsValue&)>& single,
           std::int64_t (*integerStep)(std::int64_t, std::int64_t), double (*realStep)(double, double))
{
    if (args.empty())
        return empty;
    // This path does not go through allIntegers, so single has to check the type of its argument
    // itself.
    if (args.size() == 1)
        return single(args[0]);
    // One real anywhere makes all the steps real: 7, 2 and 2.0 divide to 1.75, not to 3 / 2.0 =
    // 1.5.
    if (allIntegers(args))
    {
        // The result is cut to 32 bits after each step, so the next 64-bit step cannot overflow,
        // not even a product. 2147483647 plus 1 becomes 2147483648 and wraps to -2147483648. The
        // cast through std::uint32_t keeps the low 32 bits by a rule the language defines.
        std::int64_t result = args[0].integerValue();
        for (std::size_t i = 1; i < args.size(); ++i)
            result = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(integerStep(result, args[i].integerValue())));
        return LispMathFunctionsValue::integer(static_cast<std::int32_t>(result));
    }
    // allIntegers has already refused arguments that are no numbers, so realValue can be used
    // directly.
    double result = args[0].realValue();
    for (std::size_t i = 1; i < args.size(); ++i)
        result = realStep(result, args[i].realValue());
    return LispMathFunctionsValue::real(result);
}

LispMathFunctionsValue identity(const LispMathFunctionsValue& value)
{
    // With a single argument this is the only type check: (+ "a") raises here instead of returning
    // the string.
    value.number();
    return value;
}

LispMathFunctionsValue plus(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return fold(args, LispMathFunctionsValue::integer(0), identity,
                [](std::int64_t a, std::int64_t b) { return a + b; },
                [](double a, double b) { return a + b; });
}

LispMathFunctionsValue minus(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return fold(args, LispMathFunctionsValue::integer(0),
                [](const LispMathFunctionsValue& value)
                {
                    // Negated in 64 bits because -(-2147483648) does not fit in 32. A value that
                    // is no number takes the other branch and raises in number().
                    return value.type() == LispMathFunctionsType::Integer
                               ? LispMathFunctionsValue::wrapped(-std::int64_t(value.integerValue()))
                               : LispMathFunctionsValue::real(-value.number());
                },
                [](std::int64_t a, std::int64_t b) { return a - b; },
                [](double a, double b) { return a - b; });
}

LispMathFunctionsValue times(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return fold(args, LispMathFunctionsValue::integer(1), identity,
                [](std::int64_t a, std::int64_t b) { return a * b; },
                [](double a, double b) { return a * b; });
}

// b, which must not be zero.
template <class Number>
Number divisor(Number b)
{
    // Tested before dividing, as an integer division by zero is undefined in C++. For reals the
    // test also catches -0.0. A single argument does not get here, so (/ 0) gives 0.
    if (b == Number(0))
        throw CTqLispError(kDivideByZero);
    return b;
}

LispMathFunctionsValue divide(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Integers drop the fraction toward zero: 7 by 2 gives 3 and -7 by 2 gives -3, while 7 by 2.0
    // gives 3.5.
    return fold(args, LispMathFunctionsValue::integer(0), identity,
                [](std::int64_t a, std::int64_t b) { return a / divisor(b); },
                [](double a, double b) { return a / divisor(b); });
}

LispMathFunctionsValue remainder(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Both forms take the sign of the first operand: -7 and 3 give -1, 5.5 and 2 give 1.5.
    return fold(args, LispMathFunctionsValue::integer(0), identity,
                [](std::int64_t a, std::int64_t b) { return a % divisor(b); },
                [](double a, double b) { return std::fmod(a, divisor(b)); });
}

LispMathFunctionsValue absolute(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Taken in 64 bits, because the absolute value of -2147483648 has no 32-bit form.
    if (args[0].type() == LispMathFunctionsType::Integer)
        return LispMathFunctionsValue::wrapped(std::llabs(args[0].integerValue()));
    return LispMathFunctionsValue::real(std::fabs(args[0].number()));
}

LispMathFunctionsValue extreme(const LispMathFunctionsArgs& args, bool wantMax)
{
    if (args.empty())
        return LispMathFunctionsValue::integer(0);
    // Runs for its type check as much as for its answer: the loop below reads realValue and relies
    // on each argument being a number.
    const bool integers = allIntegers(args);
    const LispMathFunctionsValue* best = &args[0];
    for (const LispMathFunctionsValue& arg : args)
    {
        // The strict comparison keeps the earlier of two equal arguments.
        if (wantMax ? arg.realValue() > best->realValue() : arg.realValue() < best->realValue())
            best = &arg;
    }
    // One real among the arguments makes the result real even if an integer wins: the maximum of 3
    // and 2.0 is 3.0.
    return integers ? *best : LispMathFunctionsValue::real(best->realValue());
}

LispMathFunctionsValue maximum(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return extreme(args, true);
}

LispMathFunctionsValue minimum(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return extreme(args, false);
}

// -1, 0 or 1 for two numbers or two strings; other pairs are not ordered.
int order(const LispMathFunctionsValue& a, const LispMathFunctionsValue& b)
{
    if (a.type() == LispMathFunctionsType::String && b.type() == LispMathFunctionsType::String)
    {
        const int result = a.text().compare(b.text());
        // compare promises only the sign of its result, so it is reduced to -1, 0 or 1. The order
        // is by character code, which puts "B" before "a".
        return (result > 0) - (result < 0);
    }
    // A string paired with a number ends up here and raises the error.
    const double x = a.number();
    const double y = b.number();
    return (x > y) - (x < y);
}

// Every neighbouring pair of arguments satisfies test.
LispMathFunctionsValue chain(const LispMathFunctionsArgs& args, bool (*test)(int))
{
    // Stops at the first pair that fails, so arguments after it are not checked: (< 2 1 "a") gives
    // nil without an error. A single argument has no pair to test and gives T.
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (!test(order(args[i - 1], args[i])))
            return LispMathFunctionsValue();
    }
    return LispMathFunctionsValue::t();
}

// = and /= compare numbers by value (an integer equals the real of the same value) and
// strings by their text; every other pair of atoms is the same object or not, as eq
// tells, so that nil equals nil and a symbol itself.
bool sameAtom(const LispMathFunctionsValue& a, const LispMathFunctionsValue& b)
{
    if (a.isNumber() && b.isNumber())
        return a.realValue() == b.realValue();
    if (a.type() == LispMathFunctionsType::String && b.type() == LispMathFunctionsType::String)
        return a.text() == b.text();
    return a.sameObject(b);
}

LispMathFunctionsValue equalTo(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (!sameAtom(args[i - 1], args[i]))
            return LispMathFunctionsValue();
    }
    return LispMathFunctionsValue::t();
}

LispMathFunctionsValue notEqualTo(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Only neighbours are compared, so (/= 1 2 1) gives T although the first and last are equal.
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        if (sameAtom(args[i - 1], args[i]))
            return LispMathFunctionsValue();
    }
    return LispMathFunctionsValue::t();
}

LispMathFunctionsValue less(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return chain(args, [](int o) { return o < 0; });
}

LispMathFunctionsValue greater(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return chain(args, [](int o) { return o > 0; });
}

LispMathFunctionsValue lessOrEqual(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return chain(args, [](int o) { return o <= 0; });
}

LispMathFunctionsValue greaterOrEqual(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return chain(args, [](int o) { return o >= 0; });
}

// Programs written for the common LISP test a string from a list against a literal with eq,
// (eq "INSERT" (cdr (assoc 0 ed))), and rely on equal text answering T; every other pair is
// the same object or not.
LispMathFunctionsValue eq(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    if (args[0].type() == LispMathFunctionsType::String && args[1].type() == LispMathFunctionsType::String)
        return LispMathFunctionsValue::boolean(args[0].text() == args[1].text());
    return LispMathFunctionsValue::boolean(args[0].sameObject(args[1]));
}

LispMathFunctionsValue equal(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // The optional third argument is the tolerance handed to equals; without it the comparison is
    // exact.
    const double fuzz = args.size() > 2 ? args[2].number() : 0.0;
    return LispMathFunctionsValue::boolean(args[0].equals(args[1], fuzz));
}

// Serves both NOT and NULL, since nil is the one false value.
LispMathFunctionsValue isNull(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return LispMathFunctionsValue::boolean(args[0].isNil());
}

LispMathFunctionsValue isAtom(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Nil is no pair, so it counts as an atom here and as a list in isList.
    return LispMathFunctionsValue::boolean(!args[0].isPair());
}

LispMathFunctionsValue isList(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return LispMathFunctionsValue::boolean(args[0].isList());
}

LispMathFunctionsValue isNumber(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    return LispMathFunctionsValue::boolean(args[0].isNumber());
}

LispMathFunctionsValue isNegative(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // Raises for a value that is no number, as isZero does, so programs test with NUMBERP first
    // when the type is open.
    return LispMathFunctionsValue::boolean(args[0].number() < 0.0);
}

LispMathFunctionsValue isZero(CTqLispEvaluator&, const LispMathFunctionsArgs& args)
{
    // An exact test without tolerance: 1e-12 is not zero.
    return LispMathFunctionsValue::boolean(args[0].number() == 0.0);
}

// The numbers are the fewest and the most arguments, -1 meaning no limit. Functions that allow
// none must handle an empty list themselves, as fold and extreme do; the others read args[0]
// unchecked.
const CTqLispValue::Builtin kLispMathFunctionsFunctions[] = {
    {L"+", plus, 0, -1},
    {L"-", minus, 0, -1},
    {L"*", times, 0, -1},
    {L"/", divide, 0, -1},
    {L"REM", remainder, 0, -1},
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
    lisp.define(kLispMathFunctionsFunctions);
}
