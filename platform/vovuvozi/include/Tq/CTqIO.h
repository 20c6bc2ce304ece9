#pragma once
// The kernel's interface of the program's reader and writer of the drawing formats
// that the CAD library does not handle itself (DWF, the maker's older format, SHP).
// The services object owns the one implementation and hands it out (GetTqIO).

#include <Tq/CTqFileData.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdSmartPtr.h>

class OdDbDatabase;

class CTqIO
{
public:
    virtual ~CTqIO() = default;

    // Each read gives a new database, or null when the file cannot be read; the
    // version is the older format's, updated by the read.
    virtual OdSmartPtr<OdDbDatabase> ReadQVXFile(const CTqString& path,
                                                 CTqFileData::QvxVersion& version) = 0;
    virtual bool WriteQVXFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path,
                              CTqFileData::QvxVersion version) = 0;
    virtual OdSmartPtr<OdDbDatabase> ReadDWFFile(const CTqString& path) = 0;
    virtual bool WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path) = 0;
    virtual OdSmartPtr<OdDbDatabase> ReadSHPFile(const CTqString& path) = 0;
    virtual bool WriteSHPFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path) = 0;
};
