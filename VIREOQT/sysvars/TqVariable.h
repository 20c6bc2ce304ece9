#pragma once
// One per-drawing system variable (ID = its id and undo code, T = its value type):
// a value holder inside the drawing's database. Its static Add, Get and Set are the
// registration and the dictionary entries; CTqVariableImpl::Initialize calls Add
// and writes s_getFn/s_setFn once. Base of CTqSysVariable and CTqQuasiVariable.

#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqResBufVariant.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqSysVarKinds.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdSysVarInfo.h>

#include "TqSysVarTable.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace TqVariableDetail
{
using GetEntry = OdSmartPtr<OdResBuf> (*)(const OdDbDatabase*);
using SetEntry = void (*)(OdDbDatabase*, const OdResBuf*);

// Steps shared by every Add: look the name up (the entry found, or a new one
// stored under the name, ends in info), then map-type null, get = own Get and,
// unless read-only, set = own Set.
inline void registerEntry(bool readOnly, OdRxDictionary* dict, OdSmartPtr<OdSysVarInfo>& info,
                          const CTqString& name, GetEntry get, SetEntry set)
{
    info = OdSmartPtr<OdSysVarInfo>(dict->getAt(static_cast<OdString>(name)).get());
    if (info.isNull())
    {
        info = OdRxObjectImpl<OdSysVarInfo>::createObject();
        dict->putAt(static_cast<OdString>(name), info.get());
    }
    info->mapTypeFn = nullptr;
    info->getFn = get;
    if (!readOnly)
        info->setFn = set;
}

// The program's drawing class behind a database pointer of the CAD library. A
// missing database or one that is not the program's raises an error instead of
// being dereferenced.
inline const CTqDatabase* programDatabase(const OdDbDatabase* db)
{
    if (db == nullptr)
        throw OdError(eInvalidInput);
    const auto* tq = dynamic_cast<const CTqDatabase*>(db);
    if (tq == nullptr)
        throw OdError(eNotThatKindOfClass);
    return tq;
}

inline CTqDatabase* programDatabase(OdDbDatabase* db)
{
    return const_cast<CTqDatabase*>(programDatabase(static_cast<const OdDbDatabase*>(db)));
}

inline CTqHostAppServices* hostAppServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    if (host == nullptr)
        throw OdError(eNotInitializedYet);
    return host;
}

constexpr bool isRegistryId(int id)
{
    return id >= 4527 && id <= 4580;
}

// The refusal of a value for the variable, naming what its rule takes; the name is the
// one its setter refuses under (RE_INIT's own).
template <int ID> OdError_InvalidSysvarValue refusal()
{
    constexpr const CTqSysVarData& row = TqSysVarRow<ID>();
    return OdError_InvalidSysvarValue(OdString(row.name), row.rule.limits());
}

// A number given for an integer or on/off variable must stand for a value of the
// variable's type: an integer is never cut to the type's width, and an on/off variable
// takes 0 and 1 only. A real counts by its whole part, as the conversion takes it;
// values that are no numbers are left to the conversion.
template <int ID, class T> void checkWidth(const OdResBuf* value)
{
    if constexpr (std::is_integral_v<T>)
    {
        if (value == nullptr)
            return;
        double number = 0.0;
        if (value->storage() == OdResBuf::Storage::Integer)
            number = double(value->getInt64());
        else if (value->storage() == OdResBuf::Storage::Double)
            number = std::trunc(value->getDouble());
        else
            return;
        constexpr double low = std::is_same_v<T, bool> ? 0.0 : double(std::numeric_limits<T>::min());
        constexpr double high = std::is_same_v<T, bool> ? 1.0 : double(std::numeric_limits<T>::max());
        if (number >= low && number <= high)
            return;
        constexpr const CTqSysVarData& row = TqSysVarRow<ID>();
        const OdSysVarLimits ruled = row.rule.limits();
        throw OdError_InvalidSysvarValue(OdString(row.name),
                                         ruled.kind == OdSysVarLimits::Kind::kUnknown
                                             ? OdSysVarLimits::integers(low, high)
                                             : ruled);
    }
}
} // namespace TqVariableDetail

template <int ID, class T> class CTqVariable : public OdSysVarInfo
{
public:
    // MENUNAME reads the CAD library's own database member; the rest the program's.
    using Owner = std::conditional_t<ID == -1, OdDbDatabase, CTqDatabase>;
    using GetFn = T (Owner::*)() const;
    using SetFn = bool (Owner::*)(T);

    CTqVariable() = default;
    explicit CTqVariable(const T& value) : m_value(value) {}
    ~CTqVariable() override = default;

    static inline GetFn s_getFn = nullptr;
    static inline SetFn s_setFn = nullptr;

    static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dict, OdSmartPtr<OdSysVarInfo>& info,
                    const CTqString& name)
    {
        TqVariableDetail::registerEntry(readOnly, dict.get(), info, name, &Get, &Set);
    }

    static OdSmartPtr<OdResBuf> Get(const OdDbDatabase* db)
    {
        if constexpr (ID == -1)
        {
            if (db == nullptr)
                throw OdError(eInvalidInput);
            return CTqResBufVariant((db->*s_getFn)()).GetResBuf();
        }
        else
            return CTqResBufVariant((TqVariableDetail::programDatabase(db)->*s_getFn)())
                .GetResBuf();
    }

    // A value the setter refuses leaves the variable as it was and is reported to the
    // caller, as the application-wide variables report theirs: a set by name that
    // changed nothing must not pass for one that did.
    static void Set(OdDbDatabase* db, const OdResBuf* value)
    {
        CTqDatabase* target = TqVariableDetail::programDatabase(db);
        TqVariableDetail::checkWidth<ID, T>(value);
        const T converted = CTqResBufVariant(OdSmartPtr<OdResBuf>(value), target);
        if (!(target->*s_setFn)(converted))
            throw TqVariableDetail::refusal<ID>();
    }

    T m_value{};
};
