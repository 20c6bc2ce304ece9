#include <OdRoot/OdRdFileBuf.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "QtStrings.h"

#include <QFile>

OdRdFileBuf::OdRdFileBuf() = default;

OdRdFileBuf::OdRdFileBuf(const OdString& path)
{
    open(path);
}

OdRdFileBuf::~OdRdFileBuf() = default;

OdSmartPtr<OdRdFileBuf> OdRdFileBuf::createObject(const OdString& path)
{
    return OdSmartPtr<OdRdFileBuf>(new OdRxObjectImpl<OdRdFileBuf>(path), kOdRxObjAttach);
}

void OdRdFileBuf::open(const OdString& path, Oda::FileShareMode)
{
    close();
    auto file = std::make_unique<QFile>(odroot::internal::toQString(path));
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly))
        throw OdError_CantOpenFile(path);
    setFile(std::move(file), path);
}

void OdRdFileBuf::close()
{
    resetFile();
}
