#include <Tq/CTqGeomUtils.h>

#include <OdDb/OdDbBlockReference.h>

OdGeMatrix3d CTqGeomUtils::GetTransform(const OdArray<OdDbObjectId>& path)
{
    OdGeMatrix3d transform;
    for (unsigned i = 0; i + 1 < path.size(); ++i)
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(path[i].openObject().get());
        if (!reference.isNull())
            transform = transform * reference->blockTransform();
    }
    return transform;
}
