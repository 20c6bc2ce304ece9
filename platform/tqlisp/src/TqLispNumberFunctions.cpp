#include "TqLispLanguageFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispPrinter.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace
{
using LispNumberValue = CTqLispValue;
using LispNumberArgs = CTqLispValue::Args;
using LispNumberType = CTqLispValue::Type;

LispNumberValue lispNumberUndefined(const LispNumberValue& argument)
{
    throw CTqLispError(L"function undefined for argument: " + CTqLispPrinter::prin1(argument));
}

LispNumberValue lispNumberSin(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return LispNumberValue::real(std::sin(args[0].number()));
}

LispNumberValue lispNumberCos(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return LispNumberValue::real(std::cos(args[0].number()));
}

// (atan y [x]): the angle of y, or of the direction (x, y), in radians.
LispNumberValue lispNumberAtan(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const double y = args[0].number();
    if (args.size() == 1)
        return LispNumberValue::real(std::atan(y));
    return LispNumberValue::real(std::atan2(y, args[1].number()));
}

LispNumberValue lispNumberSqrt(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const double value = args[0].number();
    if (value < 0.0)
        return lispNumberUndefined(args[0]);
    return LispNumberValue::real(std::sqrt(value));
}

LispNumberValue lispNumberExp(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return LispNumberValue::real(std::exp(args[0].number()));
}

LispNumberValue lispNumberLog(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const double value = args[0].number();
    if (value <= 0.0)
        return lispNumberUndefined(args[0]);
    return LispNumberValue::real(std::log(value));
}

// (expt base power): an integer when both are integers (a negative power then gives
// 0 but for the bases 1 and -1), a real otherwise.
LispNumberValue lispNumberExpt(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const double base = args[0].number();
    const double power = args[1].number();
    if (args[0].type() == LispNumberType::Integer && args[1].type() == LispNumberType::Integer)
    {
        std::int64_t b = args[0].integerValue();
        std::int64_t p = args[1].integerValue();
        if (p < 0)
        {
            if (b == 0)
                throw CTqLispError(L"divide by zero");
            return LispNumberValue::integer(b == 1 ? 1 : b == -1 ? (p % 2 == 0 ? 1 : -1) : 0);
        }
        std::uint32_t result = 1;
        std::uint32_t factor = static_cast<std::uint32_t>(b);
        for (; p > 0; p >>= 1)
        {
            if (p & 1)
                result *= factor;
            factor *= factor;
        }
        return LispNumberValue::wrapped(static_cast<std::int32_t>(result));
    }
    const double result = std::pow(base, power);
    if (std::isnan(result))
        return lispNumberUndefined(args[0]);
    return LispNumberValue::real(result);
}

// (fix number): the integer part; a real beyond the integers' range stays a real,
// cut to its integer part.
LispNumberValue lispNumberFix(CTqLispEvaluator&, const LispNumberArgs& args)
{
    if (args[0].type() == LispNumberType::Integer)
        return args[0];
    const double whole = std::trunc(args[0].number());
    if (whole >= -2147483648.0 && whole <= 2147483647.0)
        return LispNumberValue::integer(static_cast<std::int32_t>(whole));
    return LispNumberValue::real(whole);
}

LispNumberValue lispNumberFloat(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return LispNumberValue::real(args[0].number());
}

LispNumberValue lispNumberGcd(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const std::int64_t a = args[0].fixnum();
    const std::int64_t b = args[1].fixnum();
    if (a <= 0)
        throw CTqLispError::badValue(args[0]);
    if (b <= 0)
        throw CTqLispError::badValue(args[1]);
    return LispNumberValue::integer(static_cast<std::int32_t>(std::gcd(a, b)));
}

// Folds the integer arguments with a bitwise step; start for none.
LispNumberValue lispNumberBits(const LispNumberArgs& args, std::uint32_t start,
                               std::uint32_t (*step)(std::uint32_t, std::uint32_t))
{
    if (args.empty())
        return LispNumberValue::integer(static_cast<std::int32_t>(start));
    std::uint32_t result = static_cast<std::uint32_t>(args[0].fixnum());
    for (std::size_t i = 1; i < args.size(); ++i)
        result = step(result, static_cast<std::uint32_t>(args[i].fixnum()));
    return LispNumberValue::integer(static_cast<std::int32_t>(result));
}

LispNumberValue lispNumberLogand(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return lispNumberBits(args, 0, [](std::uint32_t a, std::uint32_t b) { return a & b; });
}

LispNumberValue lispNumberLogior(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return lispNumberBits(args, 0, [](std::uint32_t a, std::uint32_t b) { return a | b; });
}

// (lsh number bits): shifted left for positive bits, right (filled with zeros) for
// negative ones; bits shifted out are lost.
LispNumberValue lispNumberLsh(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const auto value = static_cast<std::uint32_t>(args.empty() ? 0 : args[0].fixnum());
    const std::int32_t bits = args.size() > 1 ? args[1].fixnum() : 0;
    std::uint32_t result = value;
    if (bits >= 32 || bits <= -32)
        result = 0;
    else if (bits > 0)
        result = value << bits;
    else if (bits < 0)
        result = value >> -bits;
    return LispNumberValue::integer(static_cast<std::int32_t>(result));
}

LispNumberValue lispNumberNot(CTqLispEvaluator&, const LispNumberArgs& args)
{
    return LispNumberValue::integer(~args[0].fixnum());
}

// (boole operation a b ...): each bit of the result from the bits of the two
// operands through the four-bit truth table: 8 when both are 0, 4 when only b is 1,
// 2 when only a is 1, 1 when both are 1.
LispNumberValue lispNumberBoole(CTqLispEvaluator&, const LispNumberArgs& args)
{
    const auto operation = static_cast<std::uint32_t>(args[0].fixnum());
    std::uint32_t result = static_cast<std::uint32_t>(args[1].fixnum());
    for (std::size_t i = 2; i < args.size(); ++i)
    {
        const auto other = static_cast<std::uint32_t>(args[i].fixnum());
        std::uint32_t next = 0;
        if (operation & 1)
            next |= result & other;
        if (operation & 2)
            next |= result & ~other;
        if (operation & 4)
            next |= ~result & other;
        if (operation & 8)
            next |= ~result & ~other;
        result = next;
    }
    return LispNumberValue::integer(static_cast<std::int32_t>(result));
}

// Faster than (+ n 1) through the general sum: loops count with these.
LispNumberValue lispNumberIncrement(CTqLispEvaluator&, const LispNumberArgs& args)
{
    if (args[0].type() == LispNumberType::Integer)
        return LispNumberValue::wrapped(std::int64_t(args[0].integerValue()) + 1);
    return LispNumberValue::real(args[0].number() + 1.0);
}

LispNumberValue lispNumberDecrement(CTqLispEvaluator&, const LispNumberArgs& args)
{
    if (args[0].type() == LispNumberType::Integer)
        return LispNumberValue::wrapped(std::int64_t(args[0].integerValue()) - 1);
    return LispNumberValue::real(args[0].number() - 1.0);
}

const CTqLispValue::Builtin kLispNumberFunctions[] = {
    {L"SIN", lispNumberSin, 1, 1},
    {L"COS", lispNumberCos, 1, 1},
    {L"ATAN", lispNumberAtan, 1, 2},
    {L"SQRT", lispNumberSqrt, 1, 1},
    {L"EXP", lispNumberExp, 1, 1},
    {L"LOG", lispNumberLog, 1, 1},
    {L"EXPT", lispNumberExpt, 2, 2},
    {L"FIX", lispNumberFix, 1, 1},
    {L"FLOAT", lispNumberFloat, 1, 1},
    {L"GCD", lispNumberGcd, 2, 2},
    {L"LOGAND", lispNumberLogand, 0, -1},
    {L"LOGIOR", lispNumberLogior, 0, -1},
    {L"LSH", lispNumberLsh, 0, 2},
    {L"~", lispNumberNot, 1, 1},
    {L"BOOLE", lispNumberBoole, 2, -1},
    {L"1+", lispNumberIncrement, 1, 1},
    {L"1-", lispNumberDecrement, 1, 1},
};
} // namespace

void CTqLispLanguageFunctions::defineNumbers(CTqLispEvaluator& lisp)
{
    lisp.define(kLispNumberFunctions);
    lisp.setValue(L"PI", CTqLispValue::real(3.14159265358979323846));
}
