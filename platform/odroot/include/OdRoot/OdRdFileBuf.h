#pragma once
// Stream reading a file from disk (QFile). A file that cannot be opened raises
// OdError_CantOpenFile.

#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdStreamBuf.h>

#include <memory>

class QFile;

class OdRdFileBuf : public OdStreamBuf
{
    ODRX_DECLARE_MEMBERS(OdRdFileBuf);

public:
    OdRdFileBuf();
    explicit OdRdFileBuf(const OdString& path);
    ~OdRdFileBuf() override;

    static OdSmartPtr<OdRdFileBuf> createObject(const OdString& path);
    void open(const OdString& path, Oda::FileShareMode shareMode = Oda::kShareDenyNo);
    void close();

    OdString fileName() override;
    bool isEof() override;
    OdUInt64 tell() override;
    OdUInt64 length() override;
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt8 getByte() override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;
    void rewind() override;

private:
    std::unique_ptr<QFile> m_file;
    OdString m_path;
};

using OdRdFileBufPtr = OdSmartPtr<OdRdFileBuf>;
