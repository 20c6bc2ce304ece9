#pragma once
// Position arithmetic shared by the streams: the target of a seek, checked
// against the stream's length.

#include <OdRoot/OdDbBaseEnums.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdPlatform.h>

namespace odroot::internal
{
inline OdUInt64 seekTarget(OdInt64 offset, OdDb::FilerSeekType from, OdUInt64 current,
                           OdUInt64 length)
{
    OdInt64 base = 0;
    if (from == OdDb::kSeekFromCurrent)
        base = OdInt64(current);
    else if (from == OdDb::kSeekFromEnd)
        base = OdInt64(length);
    const OdInt64 target = base + offset;
    if (target < 0 || OdUInt64(target) > length)
        throw OdError(eInvalidInput);
    return OdUInt64(target);
}
} // namespace odroot::internal
