#pragma once
// The verdict of a variable's rule (TqSysVarTable.def) on a value of its type, for
// the setters expanded from the table. Rules that need more than the value (an
// existing folder, a supported language) are tested here as far as the value goes;
// the setters that own them add the rest.

#include "TqSysVarTable.h"
#include "TqValidator.h"

#include <type_traits>

template <int ID, class T> bool TqSysVarAccepts(const T& value)
{
    constexpr CTqSysVarRule rule = TqSysVarRow<ID>().rule;
    if constexpr (rule.kind == TqRuleKind::Any)
        return true;
    else if constexpr (rule.kind == TqRuleKind::OpensForRead)
        return CTqValidator<OdDbObjectId>(value).ValidateLayout();
    else if constexpr (rule.kind == TqRuleKind::ExistingFolder)
        // The empty text names no folder: automatic saves and logs would land in
        // whatever folder the program happened to start in.
        return !value.isEmpty() && CTqValidator<OdString>(value).ValidateDirPath();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return rule.acceptsNumber(static_cast<double>(value));
    else
        return false;
}
