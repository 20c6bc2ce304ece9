#pragma once
// Overrule of the transform-like operations of entities. Registered on an entity
// class with OdRxOverrule::addOverrule; while overruling is on, OdDbEntity::explode
// hands the call to the first applicable one on the entity's class chain. Each
// default here does what the entity does without an overrule.

#include <OdDb/OdDbEntity.h>
#include <OdRoot/OdRxOverrule.h>

class OdDbTransformOverrule : public OdRxOverrule
{
    ODRX_DECLARE_MEMBERS(OdDbTransformOverrule);

public:
    // The entity's own transformBy (entities do not consult overrules for it, so
    // this cannot come back here). A null entity gives eInvalidInput.
    virtual OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform);
    // The entity's own getTransformedCopy. A null entity gives eInvalidInput.
    virtual OdResult getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform,
                                        OdDbEntityPtr& pCopy);
    // The entity's explode as it is without overrules (subExplode). A null entity
    // gives eInvalidInput and appends nothing.
    virtual OdResult explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet);
    // Entities of this library are always cloned and hidden while dragged.
    virtual bool cloneMeForDragging(OdDbEntity* pSubject);
    virtual bool hideMeForDragging(const OdDbEntity* pSubject);
};

using OdDbTransformOverrulePtr = OdSmartPtr<OdDbTransformOverrule>;
