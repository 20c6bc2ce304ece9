#include "GeoItemTransform.h"

#include "GeoEntityUtil.h"

#include <cmath>

namespace oddbgeo
{

void transformItem(OdDbDxfItems& items, size_t pos, ItemMotion motion, const OdGeMatrix3d& xform,
                   double scale)
{
    const OdDbDxfItem& item = items[pos];
    const int code = item.code();
    switch (motion)
    {
    case ItemMotion::kKeep:
        return;
    case ItemMotion::kPoint:
        if (item.kind() == OdDbDxfItem::kPoint)
            items.set(pos, OdDbDxfItem(code, xform * item.point()));
        return;
    case ItemMotion::kVector:
        if (item.kind() == OdDbDxfItem::kPoint)
            items.set(pos, OdDbDxfItem(code, xform * item.vector()));
        return;
    case ItemMotion::kDirection:
        if (item.kind() == OdDbDxfItem::kPoint)
        {
            // A zero direction read from a file stays zero rather than becoming noise.
            const OdGeVector3d moved = xform * item.vector();
            if (!moved.isZeroLength())
                items.set(pos, OdDbDxfItem(code, moved.normal()));
        }
        return;
    case ItemMotion::kLength:
        if (item.kind() == OdDbDxfItem::kReal)
            items.set(pos, OdDbDxfItem(code, item.real() * scale));
        return;
    }
}

bool turnsHand(const OdGeMatrix3d& xform)
{
    const OdGeVector3d x(xform(0, 0), xform(1, 0), xform(2, 0));
    const OdGeVector3d y(xform(0, 1), xform(1, 1), xform(2, 1));
    const OdGeVector3d z(xform(0, 2), xform(1, 2), xform(2, 2));
    return x.crossProduct(y).dotProduct(z) < 0.0;
}

double transformedAngle(double angle, const OdGeVector3d& normal, const OdGeMatrix3d& xform)
{
    const OdGeVector3d n = safeNormal(normal);
    const OdGeVector3d dir =
        OdGeMatrix3d::planeToWorld(n) * OdGeVector3d(std::cos(angle), std::sin(angle), 0.0);
    const OdGeVector3d newNormal = safeNormal(xform * n);
    const OdGeVector3d local = OdGeMatrix3d::worldToPlane(newNormal) * (xform * dir);
    return std::atan2(local.y, local.x);
}

} // namespace oddbgeo
