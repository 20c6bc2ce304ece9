#include <OdRoot/OdWrFileBuf.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "QtStrings.h"
#include "StreamPosition.h"

#include <QFile>

OdWrFileBuf::OdWrFileBuf() = default;

OdWrFileBuf::OdWrFileBuf(const OdString& path, Oda::FileShareMode shareMode,
                         Oda::FileAccessMode accessMode, Oda::FileCreationDisposition creation)
{
    open(path, shareMode, accessMode, creation);
}

OdWrFileBuf::~OdWrFileBuf()
{
    close();
}

OdSmartPtr<OdWrFileBuf> OdWrFileBuf::createObject(const OdString& path,
                                                  Oda::FileShareMode shareMode,
                                                  Oda::FileAccessMode accessMode,
                                                  Oda::FileCreationDisposition creation)
{
    return OdSmartPtr<OdWrFileBuf>(
        new OdRxObjectImpl<OdWrFileBuf>(path, shareMode, accessMode, creation), kOdRxObjAttach);
}

void OdWrFileBuf::open(const OdString& path, Oda::FileShareMode, Oda::FileAccessMode accessMode,
                       Oda::FileCreationDisposition creation)
{
    close();
    auto file = std::make_unique<QFile>(odroot::internal::toQString(path));
    const bool exists = file->exists();
    bool allowed = !path.isEmpty();
    if (creation == Oda::kCreateNew && exists)
        allowed = false;
    if (creation == Oda::kOpenExisting && !exists)
        allowed = false;
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (accessMode & Oda::kFileRead)
        mode |= QIODevice::ReadOnly;
    if (creation == Oda::kCreateAlways)
        mode |= QIODevice::Truncate;
    if (!allowed || !file->open(mode))
        throw OdError_CantOpenFile(path);
    m_file = std::move(file);
    m_path = path;
}

void OdWrFileBuf::close()
{
    if (m_file)
        m_file->close();
    m_file.reset();
    m_path = OdString();
}

OdString OdWrFileBuf::fileName()
{
    return m_path;
}

bool OdWrFileBuf::isEof()
{
    return !m_file || m_file->pos() >= m_file->size();
}

OdUInt64 OdWrFileBuf::tell()
{
    return m_file ? OdUInt64(m_file->pos()) : 0;
}

OdUInt64 OdWrFileBuf::length()
{
    return m_file ? OdUInt64(m_file->size()) : 0;
}

OdUInt64 OdWrFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    if (!m_file)
        throw OdError(eInvalidInput);
    const OdUInt64 target = odroot::internal::seekTarget(offset, seekType, tell(), length());
    m_file->seek(qint64(target));
    return target;
}

OdUInt8 OdWrFileBuf::getByte()
{
    OdUInt8 value = 0;
    getBytes(&value, 1);
    return value;
}

void OdWrFileBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (!m_file || !(m_file->openMode() & QIODevice::ReadOnly))
        throw OdError(eEndOfFile);
    if (m_file->read(static_cast<char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(eEndOfFile);
}

void OdWrFileBuf::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}

void OdWrFileBuf::putBytes(const void* buffer, OdUInt32 numBytes)
{
    if (!m_file)
        throw OdError(eNotOpenForWrite);
    if (m_file->write(static_cast<const char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(OdResult(50));
}

void OdWrFileBuf::rewind()
{
    if (m_file)
        m_file->seek(0);
}
