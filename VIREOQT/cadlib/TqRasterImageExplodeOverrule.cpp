#include "cadlib/TqRasterImageExplodeOverrule.h"

#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRasterImage.h>

bool CTqRasterImageExplodeOverrule::isApplicable(const OdRxObject* pOverruledSubject) const
{
    const OdRxClass* imageClass = OdDbRasterImage::desc();
    if (!pOverruledSubject || !imageClass)
        return false;
    OdRxObject* image = pOverruledSubject->queryX(imageClass);
    if (!image)
        return false;
    image->release();
    return true;
}

OdResult CTqRasterImageExplodeOverrule::explode(const OdDbEntity* pSubject,
                                                OdRxObjectPtrArray& entitySet)
{
    // Called directly with something else, there is no boundary to follow.
    const OdDbRasterImagePtr image = OdDbRasterImage::cast(pSubject);
    if (image.isNull())
        return eNotApplicable;
    OdGePoint3dArray vertices;
    image->getVertices(vertices);
    if (vertices.size() < 2)
        return eNotApplicable;
    for (unsigned int i = 0; i + 1 < vertices.size(); ++i)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(vertices[i]);
        line->setEndPoint(vertices[i + 1]);
        entitySet.append(OdRxObjectPtr(line.get()));
    }
    return eOk;
}
