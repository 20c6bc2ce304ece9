/*
 * Turns a fixture name, or bytes already in memory, into a memory stream placed at its start, and
 * takes the whole content of a stream back into one string.
 */
#pragma once
// Helpers of the DXF tests: fixture paths and streams over files and texts.

#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdString.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace dxftest
{

inline std::string fixturePath(const char* name)
{
    return std::string(TQ_ODDB_TEST_DATA) + "/" + name;
}

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline OdMemoryStreamPtr streamOf(const std::string& bytes)
{
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!bytes.empty())
        stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    // Writing leaves the position at the end; a reader handed the stream must start at byte 0.
    stream->rewind();
    return stream;
}

inline OdMemoryStreamPtr fixtureStream(const char* name)
{
    return streamOf(fileBytes(fixturePath(name)));
}

inline std::string streamBytes(OdStreamBuf* stream)
{
    std::string bytes(size_t(stream->length()), '\0');
    // The length covers the whole stream, so reading must too, wherever the caller's position was.
    stream->rewind();
    if (!bytes.empty())
        stream->getBytes(bytes.data(), OdUInt32(bytes.size()));
    return bytes;
}

} // namespace dxftest
