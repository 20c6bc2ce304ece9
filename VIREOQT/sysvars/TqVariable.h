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

    // The setter's verdict is dropped: a refused value leaves the variable as it was.
    static void Set(OdDbDatabase* db, const OdResBuf* value)
    {
        CTqDatabase* target = TqVariableDetail::programDatabase(db);
        const T converted = CTqResBufVariant(OdSmartPtr<OdResBuf>(value), target);
        (target->*s_setFn)(converted);
    }

    T m_value{};
};
