#pragma once
// One application-wide system variable (the program's own or a CAD-library registry
// variable): a value holder inside the host services. Its Add, Get and Set are the
// registration and dictionary entries; Get and Set reach the host services through
// the services object on every call.

#include "TqVariable.h"

template <int ID, class T> class CTqSysVariable : public CTqVariable<ID, T>
{
public:
    static constexpr TqSysVarKind kKind =
        TqVariableDetail::isRegistryId(ID) ? TqSysVarKind::Registry : TqSysVarKind::App;
    using SetArg = TqHostSetArg<kKind, T>;
    using GetFn = T (CTqHostAppServices::*)() const;
    using SetFn = void (CTqHostAppServices::*)(SetArg);

    CTqSysVariable() = default;
    explicit CTqSysVariable(const T& value) : CTqVariable<ID, T>(value) {}

    static inline GetFn s_getFn = nullptr;
    static inline SetFn s_setFn = nullptr;

    // registryVar changes nothing in the entry.
    static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dict, OdSmartPtr<OdSysVarInfo>& info,
                    const CTqString& name, bool registryVar)
    {
        TqVariableDetail::registerEntry(readOnly, dict.get(), info, name, &Get, &Set);
    }

    // The database is not read: the value is the application's.
    static OdSmartPtr<OdResBuf> Get(const OdDbDatabase*)
    {
        CTqHostAppServices* host = TqVariableDetail::hostAppServices();
        return CTqResBufVariant((host->*s_getFn)()).GetResBuf();
    }

    // Converts first, so a buffer that does not convert (or an integer too wide for
    // the type) never reaches the setter; the setter's OdError_InvalidSysvarValue
    // passes to the caller.
    static void Set(OdDbDatabase* db, const OdResBuf* value)
    {
        TqVariableDetail::checkWidth<ID, T>(value);
        const T converted =
            CTqResBufVariant(OdSmartPtr<OdResBuf>(value), dynamic_cast<const CTqDatabase*>(db));
        CTqHostAppServices* host = TqVariableDetail::hostAppServices();
        (host->*s_setFn)(converted);
    }
};
