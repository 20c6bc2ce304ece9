#pragma once
// Stream writing a file on disk (QFile); reading back what was written is allowed.
// A file that cannot be opened raises OdError_CantOpenFile.

#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdQFileStream.h>

class OdWrFileBuf : public OdQFileStream
{
    ODRX_DECLARE_MEMBERS(OdWrFileBuf);

public:
    OdWrFileBuf();
    // kCreateNew fails on an existing file, kOpenExisting on a missing one;
    // kCreateAlways empties the file, kOpenAlways keeps its contents.
    explicit OdWrFileBuf(const OdString& path, Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                         Oda::FileAccessMode accessMode = Oda::kFileWrite,
                         Oda::FileCreationDisposition creation = Oda::kCreateAlways);
    ~OdWrFileBuf() override;

    static OdSmartPtr<OdWrFileBuf>
    createObject(const OdString& path, Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                 Oda::FileAccessMode accessMode = Oda::kFileWrite,
                 Oda::FileCreationDisposition creation = Oda::kCreateAlways);
    void open(const OdString& path, Oda::FileShareMode shareMode = Oda::kShareDenyNo,
              Oda::FileAccessMode accessMode = Oda::kFileWrite,
              Oda::FileCreationDisposition creation = Oda::kCreateAlways);
    // Flushes and closes; bytes that could not be written (a full disk) raise
    // OdError 50 ("File write error"). The destructor closes too, raising nothing.
    void close();
};

using OdWrFileBufPtr = OdSmartPtr<OdWrFileBuf>;
