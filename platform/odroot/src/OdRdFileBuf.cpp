#include <OdRoot/OdRdFileBuf.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "QtStrings.h"
#include "StreamPosition.h"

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
    m_file = std::move(file);
    m_path = path;
}

void OdRdFileBuf::close()
{
    m_file.reset();
    m_path = OdString();
}

OdString OdRdFileBuf::fileName()
{
    return m_path;
}

bool OdRdFileBuf::isEof()
{
    return !m_file || m_file->atEnd();
}

OdUInt64 OdRdFileBuf::tell()
{
    return m_file ? OdUInt64(m_file->pos()) : 0;
}

OdUInt64 OdRdFileBuf::length()
{
    return m_file ? OdUInt64(m_file->size()) : 0;
}

OdUInt64 OdRdFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    if (!m_file)
        throw OdError(eInvalidInput);
    const OdUInt64 target = odroot::internal::seekTarget(offset, seekType, tell(), length());
    m_file->seek(qint64(target));
    return target;
}

OdUInt8 OdRdFileBuf::getByte()
{
    char c = 0;
    if (!m_file || !m_file->getChar(&c))
        throw OdError(eEndOfFile);
    return OdUInt8(c);
}

void OdRdFileBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (!m_file || m_file->pos() + qint64(numBytes) > m_file->size())
        throw OdError(eEndOfFile);
    if (m_file->read(static_cast<char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(eEndOfFile);
}

void OdRdFileBuf::rewind()
{
    if (m_file)
        m_file->seek(0);
}
