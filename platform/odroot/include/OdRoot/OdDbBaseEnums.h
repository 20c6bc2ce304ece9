#pragma once
// Enumerations of the OdDb namespace that the root library already needs: the
// file-format version of a run-time class and the seek origin of a stream.
// The database stand-in adds its own OdDb enumerations beside these.

namespace OdDb
{
enum DwgVersion
{
    kDHL_MC0_0 = 0,
    kDHL_1012 = 19,
    kDHL_1014 = 21,
    kDHL_1015 = 23,
    kDHL_1018 = 25,
    kDHL_1021 = 27,
    kDHL_1024 = 29,
    kDHL_1027 = 31,
    kDHL_CURRENT = kDHL_1027,
    kDHL_Unknown = 32766
};

enum MaintReleaseVer
{
    kMRelease0 = 0,
    kMReleaseCurrent = 0
};

enum FilerSeekType
{
    kSeekFromStart = 0,
    kSeekFromCurrent = 1,
    kSeekFromEnd = 2
};
} // namespace OdDb
