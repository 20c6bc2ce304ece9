#pragma once
// The rule a variable's setter applies to a new value: one cell of the variable
// table's rule column. Numeric rules are checked here; the rules that need the
// outside world (an existing folder, an object id that opens, a language the
// language manager supports) are checked by the setter that owns them.
// Bounded real rules accept only finite numbers: a NaN must not slip past a bound.

#include <OdRoot/OdError.h>

#include <cmath>
#include <cstddef>
#include <vector>

enum class TqRuleKind
{
    None,           // no setter (MENUNAME)
    Any,            // every value of the type
    Range,          // integer in [low, high]
    RangeOfShort,   // the value narrowed to short, then Range
    AtLeast,        // finite real, not below low
    Between,        // finite real in [low, high]
    List,           // one of the listed numbers
    Language,       // Range, and the language manager supports it
    ExistingFolder, // a folder that exists
    OpensForRead    // an object id that opens for read, erased allowed
};

struct CTqSysVarRule
{
    TqRuleKind kind = TqRuleKind::None;
    double low = 0.0;
    double high = 0.0;
    const double* list = nullptr;
    std::size_t listSize = 0;

    // Whether a number passes a numeric rule; false for the rules that are not
    // numeric (their setters decide) and for None.
    constexpr bool acceptsNumber(double value) const
    {
        switch (kind)
        {
        case TqRuleKind::Any:
            return true;
        case TqRuleKind::Range:
        case TqRuleKind::Language:
            return value >= low && value <= high;
        case TqRuleKind::RangeOfShort:
        {
            const auto narrowed = static_cast<short>(static_cast<long long>(value));
            return narrowed >= low && narrowed <= high;
        }
        case TqRuleKind::AtLeast:
            return value >= low && value <= 1.7976931348623157e308;
        case TqRuleKind::Between:
            return value >= low && value <= high;
        case TqRuleKind::List:
            for (std::size_t i = 0; i < listSize; ++i)
                if (list[i] == value)
                    return true;
            return false;
        default:
            return false;
        }
    }

    // The values the rule lets through, as a refusal names them; unknown for the rules
    // that are no numbers or folders.
    OdSysVarLimits limits() const
    {
        switch (kind)
        {
        case TqRuleKind::Range:
        case TqRuleKind::RangeOfShort:
        case TqRuleKind::Language:
            return OdSysVarLimits::integers(low, high);
        case TqRuleKind::AtLeast:
            return OdSysVarLimits::reals(low, HUGE_VAL);
        case TqRuleKind::Between:
            return OdSysVarLimits::reals(low, high);
        case TqRuleKind::List:
            return OdSysVarLimits::oneOf(std::vector<double>(list, list + listSize));
        case TqRuleKind::ExistingFolder:
            return OdSysVarLimits::existingFolder();
        default:
            return OdSysVarLimits();
        }
    }
};

namespace TqRule
{
constexpr CTqSysVarRule none()
{
    return {TqRuleKind::None};
}
constexpr CTqSysVarRule any()
{
    return {TqRuleKind::Any};
}
constexpr CTqSysVarRule range(double low, double high)
{
    return {TqRuleKind::Range, low, high};
}
constexpr CTqSysVarRule rangeOfShort(double low, double high)
{
    return {TqRuleKind::RangeOfShort, low, high};
}
constexpr CTqSysVarRule atLeast(double low)
{
    return {TqRuleKind::AtLeast, low};
}
constexpr CTqSysVarRule between(double low, double high)
{
    return {TqRuleKind::Between, low, high};
}
template <std::size_t N> constexpr CTqSysVarRule list(const double (&values)[N])
{
    return {TqRuleKind::List, 0.0, 0.0, values, N};
}
constexpr CTqSysVarRule language(double low, double high)
{
    return {TqRuleKind::Language, low, high};
}
constexpr CTqSysVarRule existingFolder()
{
    return {TqRuleKind::ExistingFolder};
}
constexpr CTqSysVarRule opensForRead()
{
    return {TqRuleKind::OpensForRead};
}
} // namespace TqRule
