#include <OdDb/OdDbAttribute.h>

#include <OdDb/OdDbAttributeDefinition.h>

#include "GeoTextMarkers.h"

ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText, L"ATTRIB")

namespace
{
const OdChar* const kAttributeMarker = OdDbAttribute::kMarker;
const OdDbFieldDef kAttributeTag{kAttributeMarker, 2, L""};
const OdDbFieldDef kAttributeFlags{kAttributeMarker, 70, 0};
const OdDbFieldDef kAttributeFieldLength{kAttributeMarker, 73, 0};
const OdDbFieldDef kAttributeVertical{kAttributeMarker, 74, 0};
const OdDbFieldTable s_attributeFields(kAttributeMarker, {kAttributeTag, kAttributeFlags, kAttributeFieldLength, kAttributeVertical});

enum AttributeFlag
{
    kAttributeInvisible = 1,
    kAttributeConstant = 2,
    kAttributeVerify = 4,
    kAttributePreset = 8
};

} // namespace

OdDbAttribute::OdDbAttribute()
{
    oddbgeo::replaceSecondTextMarker(itemsForUpdate(), kAttributeMarker);
}

OdString OdDbAttribute::tag() const
{
    return fieldString(kAttributeTag);
}

void OdDbAttribute::setTag(const OdString& tag)
{
    setFieldString(kAttributeTag, tag);
}

bool OdDbAttribute::isInvisible() const
{
    return (fieldInt(kAttributeFlags) & kAttributeInvisible) != 0;
}

void OdDbAttribute::setInvisible(bool invisible)
{
    const OdInt64 flags = fieldInt(kAttributeFlags);
    setFieldInt(kAttributeFlags, invisible ? (flags | kAttributeInvisible) : (flags & ~OdInt64(kAttributeInvisible)));
}

bool OdDbAttribute::isConstant() const
{
    return (fieldInt(kAttributeFlags) & kAttributeConstant) != 0;
}

bool OdDbAttribute::isVerifiable() const
{
    return (fieldInt(kAttributeFlags) & kAttributeVerify) != 0;
}

bool OdDbAttribute::isPreset() const
{
    return (fieldInt(kAttributeFlags) & kAttributePreset) != 0;
}

OdUInt16 OdDbAttribute::fieldLength() const
{
    return static_cast<OdUInt16>(fieldInt(kAttributeFieldLength));
}

void OdDbAttribute::setFieldLength(OdUInt16 length)
{
    setFieldInt(kAttributeFieldLength, length);
}

void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* pAttDef,
                                          const OdGeMatrix3d& blockTransform)
{
    if (pAttDef == nullptr)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    setPropertiesFrom(pAttDef);
    setTextString(pAttDef->textString());
    setTextStyleName(pAttDef->textStyleName());
    setHeight(pAttDef->height());
    setWidthFactor(pAttDef->widthFactor());
    setOblique(pAttDef->oblique());
    setRotation(pAttDef->rotation());
    setThickness(pAttDef->thickness());
    setNormal(pAttDef->normal());
    setHorizontalMode(pAttDef->horizontalMode());
    setVerticalMode(pAttDef->verticalMode());
    mirrorInX(pAttDef->isMirroredInX());
    mirrorInY(pAttDef->isMirroredInY());
    setPosition(pAttDef->position());
    if (!pAttDef->isDefaultAlignment())
        setAlignmentPoint(pAttDef->alignmentPoint());
    setTag(pAttDef->tag());
    const OdInt64 flags =
        (pAttDef->isInvisible() ? kAttributeInvisible : 0) | (pAttDef->isConstant() ? kAttributeConstant : 0) |
        (pAttDef->isVerifiable() ? kAttributeVerify : 0) | (pAttDef->isPreset() ? kAttributePreset : 0);
    setFieldInt(kAttributeFlags, flags);
    setFieldLength(pAttDef->fieldLength());
    transformBy(blockTransform);
}
