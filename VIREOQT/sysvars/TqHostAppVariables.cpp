#include "TqHostAppVariables.h"

#include "TqSysVarRules.h"
#include "TqVariableImpl.h"

#include <iterator>

namespace
{
// The CAD library's registry variables are the table's registry rows: same ids in
// the same order, same names and value types.
struct RegVar
{
    int id;
    const wchar_t* name;
    const char* type;
};
constexpr RegVar kRegVars[] = {
#define ODDB_REGVAR(id_, name_, type_, start_) {id_, L"" #name_, #type_},
#include <OdDb/OdDbRegVarDefs.def>
#undef ODDB_REGVAR
};

constexpr bool sameBytes(const char* a, const char* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}

constexpr bool registryAgrees()
{
    std::size_t next = 0;
    for (const CTqSysVarData& row : TqSysVarTableDetail::kRows)
    {
        if (row.kind != TqSysVarKind::Registry)
            continue;
        if (next >= std::size(kRegVars))
            return false;
        const RegVar& reg = kRegVars[next++];
        if (reg.id != row.id || !TqSysVarTableDetail::sameText(reg.name, row.name) ||
            !sameBytes(reg.type, row.type))
            return false;
    }
    return next == std::size(kRegVars);
}
static_assert(registryAgrees(), "the CAD library's registry variables differ from the table");

template <int ID, class T, class Mirror = std::nullptr_t>
void setHost(CTqSysVariable<ID, T>& var, T value, const wchar_t* name, Mirror mirror = nullptr)
{
    const bool valid = TqSysVarAccepts<ID>(value);
    if (!CTqVariableImpl::set_impl(&var, std::move(value), name, valid, mirror))
        throw OdError_InvalidSysvarValue(OdString(name));
}
} // namespace

// The registry values start as the CAD library's own start values.
CTqHostAppVariables::CTqHostAppVariables()
{
#define TQ_HOSTVAR_Registry(name) m_##name.m_value = OdDbHostAppServices::get##name();
#define TQ_HOSTVAR_App(name)
#define TQ_HOSTVAR_Drawing(name)
#define TQ_HOSTVAR_TakenOver(name)
#define TQ_HOSTVAR_MenuName(name)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(name)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_HOSTVAR_App
#undef TQ_HOSTVAR_Registry
#undef TQ_HOSTVAR_Drawing
#undef TQ_HOSTVAR_TakenOver
#undef TQ_HOSTVAR_MenuName
}

#define TQ_HOSTVAR_App(name, type)                                                                 \
    type CTqHostAppVariables::get##name() const                                                    \
    {                                                                                              \
        return m_##name.m_value;                                                                   \
    }                                                                                              \
    void CTqHostAppVariables::set##name(type value)                                                \
    {                                                                                              \
        setHost(m_##name, value, L"" #name);                                                       \
    }
#define TQ_HOSTVAR_Registry(name, type)                                                            \
    type CTqHostAppVariables::get##name() const                                                    \
    {                                                                                              \
        return m_##name.m_value;                                                                   \
    }                                                                                              \
    void CTqHostAppVariables::set##name(OdRegVarArg<type> value)                                   \
    {                                                                                              \
        setHost(m_##name, static_cast<type>(value), L"" #name,                                     \
                [this](const type& accepted) { OdDbHostAppServices::set##name(accepted); });       \
    }
#define TQ_HOSTVAR_Drawing(name, type)
#define TQ_HOSTVAR_TakenOver(name, type)
#define TQ_HOSTVAR_MenuName(name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
