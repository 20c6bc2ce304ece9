#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdGi/OdGiWorldDraw.h>

bool OdDbRasterImage::subWorldDraw(OdGiWorldDraw* pWd) const
{
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    getOrientation(origin, u, v);
    OdDbRasterImageDefPtr definition =
        OdDbRasterImageDef::cast(imageDefId().openObject(OdDb::kForRead).get());
    if (!definition.isNull())
    {
        const OdGiRasterImagePtr picture = definition->image();
        if (!picture.isNull())
            pWd->geometry().image(picture.get(), origin, u, v);
    }
    OdGePoint3dArray frame;
    getVertices(frame);
    pWd->geometry().polyline(OdInt32(frame.size()), frame.asArrayPtr(), nullptr, -1);
    return true;
}
