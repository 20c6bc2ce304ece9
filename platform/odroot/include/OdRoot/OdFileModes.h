#pragma once
// Access, share and creation modes of files opened through the system services.

namespace Oda
{
enum FileAccessMode : unsigned int
{
    kFileRead = 0x80000000u,
    kFileWrite = 0x40000000u
};

enum FileShareMode
{
    kShareDenyNo = 0x40
};

enum FileCreationDisposition
{
    kCreateNew = 1,
    kCreateAlways = 2,
    kOpenExisting = 3,
    kOpenAlways = 4
};
} // namespace Oda
