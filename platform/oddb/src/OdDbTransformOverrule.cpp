/*
 * Supplies the default behaviour of a transform overrule, which is to hand each transform, copy or
 * explode call to the subject itself and report eInvalidInput for a null subject. A derived
 * overrule can call these to keep the entity's own behaviour.
 */
#include <OdDb/OdDbTransformOverrule.h>

#include <OdDb/OdDbClassRegistry.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbTransformOverrule, OdRxOverrule)

OdResult OdDbTransformOverrule::transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform)
{
    return pSubject ? pSubject->transformBy(xform) : eInvalidInput;
}

OdResult OdDbTransformOverrule::getTransformedCopy(const OdDbEntity* pSubject,
                                                   const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy)
{
    return pSubject ? pSubject->getTransformedCopy(xform, pCopy) : eInvalidInput;
}

OdResult OdDbTransformOverrule::explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet)
{
    return pSubject ? pSubject->subExplode(entitySet) : eInvalidInput;
}

bool OdDbTransformOverrule::cloneMeForDragging(OdDbEntity*)
{
    // Both dragging queries answer true without looking at the entity, so null is accepted.
    return true;
}

bool OdDbTransformOverrule::hideMeForDragging(const OdDbEntity*)
{
    return true;
}
