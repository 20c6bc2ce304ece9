#pragma once
// Writes group-code/value pairs as ASCII DXF text: codes right-aligned in three
// columns, reals at precision 16 in the fewest digits that read back as the same
// value and below it with "%.{precision}g", text in UTF-8 from version 27 on and in
// the drawing's code page before it (characters outside it as \U+XXXX escapes).
// Used by the DXF file writer and by the tests.

#include "DxfPair.h"

#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdStreamBuf.h>

#include <string>

class DxfTextWriter
{
public:
    DxfTextWriter(OdStreamBuf* pStream, int version, OdCodePageId codepage, int precision = 16);
    ~DxfTextWriter();

    void write(const DxfPair& pair);
    void writeString(int code, const OdString& text);
    // Text already in the file's form (handles, hex, header names).
    void writeRaw(int code, const char* text);
    void writeInt(int code, OdInt64 value);
    // Upper-case hexadecimal.
    void writeHandle(int code, OdUInt64 handle);
    void writeDouble(int code, double value);
    void writePoint(int code, double x, double y, double z, int dims = 3);
    // Hands the buffered text to the stream, raising the stream's error; also done by
    // the destructor, which raises nothing.
    void flush();

    // The bytes a text value becomes in this file.
    std::string encode(const OdString& text) const;

private:
    void writeCode(int code);
    void writeNumber(double value);
    void appendEncoded(std::string& out, const OdString& text) const;

    OdStreamBuf* m_pStream;
    int m_version;
    OdCodePageId m_codepage;
    int m_precision;
    std::string m_buffer;
};
