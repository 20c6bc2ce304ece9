#include <OdRoot/OdQFileStream.h>

#include <OdRoot/OdError.h>

#include "StreamPosition.h"

#include <QFile>

OdQFileStream::OdQFileStream() = default;

OdQFileStream::~OdQFileStream() = default;

void OdQFileStream::setFile(std::unique_ptr<QFile> file, const OdString& path)
{
    m_file = std::move(file);
    m_path = path;
}

void OdQFileStream::resetFile()
{
    if (m_file)
        m_file->close();
    m_file.reset();
    m_path = OdString();
}

bool OdQFileStream::closeFile()
{
    bool written = true;
    if (m_file && (m_file->openMode() & QIODevice::WriteOnly))
    {
        written = m_file->flush();
        m_file->close();
        written = written && m_file->error() == QFileDevice::NoError;
    }
    resetFile();
    return written;
}

OdString OdQFileStream::fileName()
{
    return m_path;
}

OdUInt64 OdQFileStream::tell()
{
    return m_file ? OdUInt64(m_file->pos()) : 0;
}

OdUInt64 OdQFileStream::length()
{
    return m_file ? OdUInt64(m_file->size()) : 0;
}

OdUInt64 OdQFileStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    if (!m_file)
        throw OdError(eInvalidInput);
    const OdUInt64 target = odroot::internal::seekTarget(offset, seekType, tell(), length());
    if (!m_file->seek(qint64(target)))
        throw OdError(eInvalidInput);
    return target;
}

void OdQFileStream::getBytes(void* buffer, OdUInt32 numBytes)
{
    // A read that cannot be met leaves the position where it was.
    if (!m_file || !(m_file->openMode() & QIODevice::ReadOnly) ||
        m_file->pos() + qint64(numBytes) > m_file->size())
        throw OdError(eEndOfFile);
    if (m_file->read(static_cast<char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(eEndOfFile);
}

void OdQFileStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
    if (!m_file || !(m_file->openMode() & QIODevice::WriteOnly))
        throw OdError(eNotOpenForWrite);
    if (m_file->write(static_cast<const char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(OdResult(50)); // "File write error"
}

void OdQFileStream::rewind()
{
    if (m_file)
        m_file->seek(0);
}
