#pragma once
// Stream writing a file on disk (QFile); reading back what was written is allowed.
// A file that cannot be opened raises OdError_CantOpenFile.

#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdStreamBuf.h>

#include <memory>

class QFile;

class OdWrFileBuf : public OdStreamBuf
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
    // Flushes and closes; the destructor closes too.
    void close();

    OdString fileName() override;
    bool isEof() override;
    OdUInt64 tell() override;
    OdUInt64 length() override;
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt8 getByte() override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;
    void putByte(OdUInt8 value) override;
    void putBytes(const void* buffer, OdUInt32 numBytes) override;
    void rewind() override;

private:
    std::unique_ptr<QFile> m_file;
    OdString m_path;
};

using OdWrFileBufPtr = OdSmartPtr<OdWrFileBuf>;
