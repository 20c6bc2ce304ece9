#include <OdDb/OdDbAttribute.h>

#include <OdDb/OdDbAttributeDefinition.h>

#include "GeoTextMarkers.h"

ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText, L"ATTRIB")

namespace
{
const OdChar* const kMarker = OdDbAttribute::kMarker;
const OdDbFieldDef kTag{kMarker, 2, L""};
const OdDbFieldDef kFlags{kMarker, 70, 0};
const OdDbFieldDef kFieldLength{kMarker, 73, 0};
const OdDbFieldDef kVertical{kMarker, 74, 0};
const OdDbFieldTable s_fields(kMarker, {kTag, kFlags, kFieldLength, kVertical});

enum Flag
{
    kInvisible = 1,
    kConstant = 2,
    kVerify = 4,
    kPreset = 8
};

} // namespace

OdDbAttribute::OdDbAttribute()
{
    oddbgeo::replaceSecondTextMarker(itemsForUpdate(), kMarker);
}

OdString OdDbAttribute::tag() const
{
    return fieldString(kTag);
}

void OdDbAttribute::setTag(const OdString& tag)
{
    setFieldString(kTag, tag);
}

bool OdDbAttribute::isInvisible() const
{
    return (fieldInt(kFlags) & kInvisible) != 0;
}

void OdDbAttribute::setInvisible(bool invisible)
{
    const OdInt64 flags = fieldInt(kFlags);
    setFieldInt(kFlags, invisible ? (flags | kInvisible) : (flags & ~OdInt64(kInvisible)));
}

bool OdDbAttribute::isConstant() const
{
    return (fieldInt(kFlags) & kConstant) != 0;
}

bool OdDbAttribute::isVerifiable() const
{
    return (fieldInt(kFlags) & kVerify) != 0;
}

bool OdDbAttribute::isPreset() const
{
    return (fieldInt(kFlags) & kPreset) != 0;
}

OdUInt16 OdDbAttribute::fieldLength() const
{
    return static_cast<OdUInt16>(fieldInt(kFieldLength));
}

void OdDbAttribute::setFieldLength(OdUInt16 length)
{
    setFieldInt(kFieldLength, length);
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
        (pAttDef->isInvisible() ? kInvisible : 0) | (pAttDef->isConstant() ? kConstant : 0) |
        (pAttDef->isVerifiable() ? kVerify : 0) | (pAttDef->isPreset() ? kPreset : 0);
    setFieldInt(kFlags, flags);
    setFieldLength(pAttDef->fieldLength());
    transformBy(blockTransform);
}
