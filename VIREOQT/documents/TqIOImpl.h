#pragma once
// The program's reader and writer of the side formats: DWF through the maker's DWF
// library when it is installed beside the program, nothing for the older format and
// SHP. The services object owns the one instance and hands it out (GetTqIO); the DWF
// library is opened from the module folder at the first DWF call.

#include <Tq/CTqIO.h>

class CTqIOImpl : public CTqIO
{
public:
    CTqIOImpl() = default;
    ~CTqIOImpl() override = default;
    CTqIOImpl(const CTqIOImpl&) = delete;
    CTqIOImpl& operator=(const CTqIOImpl&) = delete;

    OdSmartPtr<OdDbDatabase> ReadQVXFile(const CTqString& path,
                                         CTqFileData::QvxVersion& version) override;
    bool WriteQVXFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path,
                      CTqFileData::QvxVersion version) override;
    OdSmartPtr<OdDbDatabase> ReadDWFFile(const CTqString& path) override;
    bool WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path) override;
    OdSmartPtr<OdDbDatabase> ReadSHPFile(const CTqString& path) override;
    bool WriteSHPFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path) override;

    // Opens the DWF library once; false while it cannot be opened (tried again later).
    bool LoadDWF();
    bool LoadQVX() { return true; }
    bool LoadSHP() { return true; }
    // Closes the DWF library; the next DWF call opens it again.
    void Unload();

private:
    void* m_dwfLibrary = nullptr;
};
