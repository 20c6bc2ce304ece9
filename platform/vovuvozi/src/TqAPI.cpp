#include <Tq/CTqAPI.h>

#include <cstdint>

namespace
{
constexpr int kOk = 5100;
constexpr int kFailed = -5001;
} // namespace

void CTqAPI::GetADSName(const OdDbObjectId& id, ksx_name name)
{
    name[0] =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(static_cast<OdDbStub*>(id)));
    name[1] = 0;
}

int CTqAPI::GetObjectId(OdDbObjectId& id, const ksx_name name)
{
    id = OdDbObjectId::kNull;
    // The second word is always 0 in our names; anything else is not one of them.
    if (name == nullptr || name[1] != 0)
        return kFailed;
    id = OdDbObjectId(reinterpret_cast<OdDbStub*>(static_cast<std::uintptr_t>(name[0])));
    return kOk;
}

int CTqAPI::GetPointKSX(ksx_resbufW* record, const OdGePoint3d& point)
{
    if (record == nullptr)
        return kFailed;
    record->restype = 5009;
    record->resval.rpoint[0] = point.x;
    record->resval.rpoint[1] = point.y;
    record->resval.rpoint[2] = point.z;
    return kOk;
}
