#pragma once
// Exploding a raster image gives its outline: one line for each pair of consecutive
// vertices of the image's boundary. Registered on OdDbRasterImage by the services
// object while the CAD library runs; the other transform operations keep the
// library's behaviour.

#include <OdDb/OdDbTransformOverrule.h>

class CTqRasterImageExplodeOverrule : public OdDbTransformOverrule
{
public:
    // True exactly for raster images and what derives from them.
    bool isApplicable(const OdRxObject* pOverruledSubject) const override;
    // Appends the outline's lines (not database-resident, no properties of the image)
    // to entitySet, which is never cleared. eNotApplicable, with nothing appended,
    // when the boundary has fewer than two vertices or the entity is no raster image.
    OdResult explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet) override;
};
