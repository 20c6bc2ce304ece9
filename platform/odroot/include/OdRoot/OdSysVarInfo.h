#pragma once
// Entry of the system-variable dictionary "ODDB_SYSVARDICT": the get, set and
// map-type functions of one variable. Reference counted, without a class of its
// own (casts ask for OdRxObject). A null setFn marks a read-only variable.

#include <OdRoot/OdRxObject.h>

class OdDbDatabase;
class OdResBuf;

class OdSysVarInfo : public OdRxObject
{
public:
    // Reads the value as a new result buffer.
    OdSmartPtr<OdResBuf> (*getFn)(const OdDbDatabase* pDb) = nullptr;
    // Writes the value; null means read-only.
    void (*setFn)(OdDbDatabase* pDb, const OdResBuf* pValue) = nullptr;
    // Converts the value's buffer: direction 0 after get, 1 before set.
    void (*mapTypeFn)(OdDbDatabase* pDb, OdResBuf* pValue, int direction) = nullptr;
};

using OdSysVarInfoPtr = OdSmartPtr<OdSysVarInfo>;
