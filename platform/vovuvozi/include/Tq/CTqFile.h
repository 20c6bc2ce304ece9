#pragma once
// File helpers of the kernel library used by the CAD library's system services.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <QIODevice>

class VOVUVOZI_EXPORT CTqFile
{
public:
    // Whether the file allows every access of mode: ReadOnly asks for read, WriteOnly
    // (alone or with Append) for write; no flag asks only that the path exists. Tests
    // the permission without opening the file, so a write test never creates one.
    static bool access(const CTqString& path, QIODevice::OpenMode mode);
};
