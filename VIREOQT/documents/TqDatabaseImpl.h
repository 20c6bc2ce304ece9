#pragma once
// The program's drawing database: the CAD library's database with the drawing's
// variables (CTqDatabaseVariables) and its file record. The host services make every
// database of the CAD library one of these (databaseClass); documents own them.

#include "sysvars/TqDatabaseVariables.h"

#include <Tq/CTqFileData.h>

class CTqDatabaseImpl : public CTqDatabaseVariables
{
    ODRX_DECLARE_MEMBERS(CTqDatabaseImpl);

public:
    CTqDatabaseImpl();
    ~CTqDatabaseImpl() override;

    // The drawing's file record: path, file type, version, read-only flag.
    CTqFileData* GetFileData() const { return m_pFileData.get(); }
    // Takes (true) or releases (false) this program's lock on the drawing file; the
    // result tells whether the lock is now in the requested state.
    bool LockFile(bool lock);
    bool IsFileLocked() const { return m_lockFd >= 0; }

private:
    CTqFileDataPtr m_pFileData;
    int m_lockFd = -1;
};

using CTqDatabaseImplPtr = OdSmartPtr<CTqDatabaseImpl>;
