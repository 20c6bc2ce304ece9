#pragma once
// The kernel's file stream: a file on disk opened with the CAD library's access,
// creation and share modes. The CAD library's system services make one for every
// file the library opens (createFile); the run-time class registers at the library's
// start, so createObject raises OdError 254 before it.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdQFileStream.h>

class VOVUVOZI_EXPORT CTqFileBuf : public OdQFileStream
{
    ODRX_DECLARE_MEMBERS(CTqFileBuf);

public:
    CTqFileBuf();
    ~CTqFileBuf() override;

    // Opens the file: access is Oda::kFileRead and/or Oda::kFileWrite, disposition an
    // Oda::FileCreationDisposition, share an Oda::FileShareMode. False when the file
    // cannot be opened so; an open file is closed first.
    bool Open(const CTqString& path, unsigned int access, int disposition, int share);
    void Close();
    int GetShareMode() const { return m_shareMode; }
    // 0 while a file is open, negative when none is.
    int GetStatus() const;

private:
    int m_shareMode = 0;
};

using CTqFileBufPtr = OdSmartPtr<CTqFileBuf>;
