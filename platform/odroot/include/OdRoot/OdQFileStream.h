#pragma once
// Common part of the streams on a disk file (QFile): position, length, reading and
// writing. The derived streams decide how a file is opened. With no file open,
// reads raise OdError(eEndOfFile), writes OdError(eNotOpenForWrite), seeks
// OdError(eInvalidInput); a failed write raises OdError 50 ("File write error").

#include <OdRoot/OdStreamBuf.h>

#include <memory>

class QFile;

class OdQFileStream : public OdBlockStreamBuf
{
public:
    OdQFileStream();
    ~OdQFileStream() override;

    OdString fileName() override;
    OdUInt64 tell() override;
    OdUInt64 length() override;
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;
    void putBytes(const void* buffer, OdUInt32 numBytes) override;
    // Without a file, nothing happens.
    void rewind() override;

protected:
    // Takes an opened file and its name; resetFile() closes it.
    void setFile(std::unique_ptr<QFile> file, const OdString& path);
    void resetFile();
    // resetFile(), telling whether the bytes still buffered were written.
    bool closeFile();
    bool hasFile() const { return m_file != nullptr; }

private:
    std::unique_ptr<QFile> m_file;
    OdString m_path;
};
