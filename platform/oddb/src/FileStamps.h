#pragma once
// What the disk says of a file the library keeps loaded (shape fonts). Drawing
// thousands of texts in one style asks for the same font file each time; one stat is
// kept for a short while so a regeneration does not ask the disk per text, while a
// font file removed or replaced is still noticed at the next drawing after that.

#include <OdRoot/OdString.h>

#include <cstdint>

namespace oddb::internal
{
struct FileStamp
{
    bool exists = false;
    bool regular = false;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path, read again when the kept one is older than a second.
FileStamp fileStamp(const OdString& path);
// Every later ask reads the disk again (the search paths changed, or a test wants it).
void expireFileStamps();
} // namespace oddb::internal
