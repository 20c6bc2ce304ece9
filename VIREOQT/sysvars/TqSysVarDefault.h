#pragma once
// A variable's default as a value of its type, read from the table's default text
// (TqSysVarTable.def): texts in double quotes, points as "(x, y)", numbers and the
// words true and false. Used by the host services' defaults and profile loads.

#include "TqSysVarTable.h"

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdString.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace TqSysVarDefaultDetail
{
inline std::string unquoted(const char* text)
{
    std::string value(text);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}
} // namespace TqSysVarDefaultDetail

template <class T> T TqSysVarDefaultOf(const char* text)
{
    if constexpr (std::is_same_v<T, OdString>)
        return OdString(TqSysVarDefaultDetail::unquoted(text).c_str(),
                        static_cast<OdCodePageId>(45));
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
    {
        // "(x, y)": the two numbers after the parenthesis and after the comma.
        const char* x = std::strchr(text, '(');
        const char* y = std::strchr(text, ',');
        if (x == nullptr || y == nullptr)
            return OdGePoint2d(0.0, 0.0);
        return OdGePoint2d(std::strtod(x + 1, nullptr), std::strtod(y + 1, nullptr));
    }
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
    {
        // "(x, y, z)": the numbers after the parenthesis and each comma.
        double xyz[3] = {0.0, 0.0, 0.0};
        const char* at = std::strchr(text, '(');
        for (int i = 0; i < 3 && at != nullptr; ++i)
        {
            xyz[i] = std::strtod(at + 1, nullptr);
            at = std::strchr(at + 1, ',');
        }
        return OdGePoint3d(xyz[0], xyz[1], xyz[2]);
    }
    else if constexpr (std::is_same_v<T, bool>)
        return std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0;
    else if constexpr (std::is_floating_point_v<T>)
        return std::strtod(text, nullptr);
    else
        return static_cast<T>(std::strtoll(text, nullptr, 10));
}

// The default of the variable with this id.
template <int ID, class T> T TqSysVarDefault()
{
    return TqSysVarDefaultOf<T>(TqSysVarRow<ID>().defaultText);
}
