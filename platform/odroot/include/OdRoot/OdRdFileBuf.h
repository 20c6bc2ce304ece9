#pragma once
// Stream reading a file from disk (QFile). A file that cannot be opened raises
// OdError_CantOpenFile.

#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdQFileStream.h>

class OdRdFileBuf : public OdQFileStream
{
    ODRX_DECLARE_MEMBERS(OdRdFileBuf);

public:
    OdRdFileBuf();
    explicit OdRdFileBuf(const OdString& path);
    ~OdRdFileBuf() override;

    static OdSmartPtr<OdRdFileBuf> createObject(const OdString& path);
    void open(const OdString& path, Oda::FileShareMode shareMode = Oda::kShareDenyNo);
    void close();
};

using OdRdFileBufPtr = OdSmartPtr<OdRdFileBuf>;
