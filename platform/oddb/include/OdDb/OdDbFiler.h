#pragma once
// Base of the object filers (DXF, DWG/memory, undo, id): status, filer type,
// database and file version. Implemented by the DXF file reader/writer, the
// memory and undo filers of this library and the program's own filers.

#include <OdDb/OdDbEnums.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdRxObject.h>

class OdDbDatabase;

class OdDbFiler : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbFiler);

public:
    enum FilerType
    {
        kFileFiler = 0,
        kCopyFiler = 1,
        kUndoFiler = 2,
        kBagFiler = 3,
        kIdFiler = 4,
        kPageFiler = 5,
        kDeepCloneFiler = 6,
        kIdXlateFiler = 7,
        kPurgeFiler = 8,
        kWblockCloneFiler = 9
    };

    virtual OdResult filerStatus() const;
    virtual void resetFilerStatus();
    virtual FilerType filerType() const = 0;
    virtual OdDbDatabase* database() const = 0;
    virtual OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = 0) const;
};

using OdDbFilerPtr = OdSmartPtr<OdDbFiler>;
