#pragma once
// Object of arbitrary data as a result-buffer chain, kept in dictionaries by
// applications. The chain is the object's items after the "AcDbXrecord" marker.

#include <OdDb/OdDbObject.h>

class OdDbXrecord : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbXrecord);

public:
    OdDbXrecord();

    OdResBufPtr rbChain(OdDbDatabase* pDb = nullptr) const;
    void setFromRbChain(const OdResBuf* pRb, OdDbDatabase* pDb = nullptr);
    // Duplicate-record cloning (group 280).
    OdInt16 mergeStyle() const;
    void setMergeStyle(OdInt16 style);
};

using OdDbXrecordPtr = OdSmartPtr<OdDbXrecord>;
