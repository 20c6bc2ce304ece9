#include <OdDb/OdDbAttributeDefinition.h>

#include "GeoTextMarkers.h"

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, L"ATTDEF")

namespace
{
const OdChar* const kAttributeDefinitionMarker = OdDbAttributeDefinition::kMarker;
const OdDbFieldDef kPrompt{kAttributeDefinitionMarker, 3, L""};
const OdDbFieldDef kAttributeDefinitionTag{kAttributeDefinitionMarker, 2, L""};
const OdDbFieldDef kAttributeDefinitionFlags{kAttributeDefinitionMarker, 70, 0};
const OdDbFieldDef kAttributeDefinitionFieldLength{kAttributeDefinitionMarker, 73, 0};
const OdDbFieldDef kAttributeDefinitionVertical{kAttributeDefinitionMarker, 74, 0};
const OdDbFieldTable s_attributeDefinitionFields(kAttributeDefinitionMarker, {kPrompt, kAttributeDefinitionTag, kAttributeDefinitionFlags, kAttributeDefinitionFieldLength, kAttributeDefinitionVertical});

enum AttributeDefinitionFlag
{
    kAttributeDefinitionInvisible = 1,
    kAttributeDefinitionConstant = 2,
    kAttributeDefinitionVerify = 4,
    kAttributeDefinitionPreset = 8
};

bool hasFlag(const OdDbObject& object, int flag)
{
    return (object.fieldInt(kAttributeDefinitionFlags) & flag) != 0;
}

void setFlag(OdDbObject& object, int flag, bool on)
{
    const OdInt64 flags = object.fieldInt(kAttributeDefinitionFlags);
    object.setFieldInt(kAttributeDefinitionFlags, on ? (flags | flag) : (flags & ~OdInt64(flag)));
}

} // namespace

OdDbAttributeDefinition::OdDbAttributeDefinition()
{
    oddbgeo::replaceSecondTextMarker(itemsForUpdate(), kAttributeDefinitionMarker);
}

OdString OdDbAttributeDefinition::prompt() const
{
    return fieldString(kPrompt);
}

void OdDbAttributeDefinition::setPrompt(const OdString& prompt)
{
    setFieldString(kPrompt, prompt);
}

OdString OdDbAttributeDefinition::tag() const
{
    return fieldString(kAttributeDefinitionTag);
}

void OdDbAttributeDefinition::setTag(const OdString& tag)
{
    setFieldString(kAttributeDefinitionTag, tag);
}

bool OdDbAttributeDefinition::isInvisible() const
{
    return hasFlag(*this, kAttributeDefinitionInvisible);
}

void OdDbAttributeDefinition::setInvisible(bool invisible)
{
    setFlag(*this, kAttributeDefinitionInvisible, invisible);
}

bool OdDbAttributeDefinition::isConstant() const
{
    return hasFlag(*this, kAttributeDefinitionConstant);
}

void OdDbAttributeDefinition::setConstant(bool constant)
{
    setFlag(*this, kAttributeDefinitionConstant, constant);
}

bool OdDbAttributeDefinition::isVerifiable() const
{
    return hasFlag(*this, kAttributeDefinitionVerify);
}

void OdDbAttributeDefinition::setVerifiable(bool verify)
{
    setFlag(*this, kAttributeDefinitionVerify, verify);
}

bool OdDbAttributeDefinition::isPreset() const
{
    return hasFlag(*this, kAttributeDefinitionPreset);
}

void OdDbAttributeDefinition::setPreset(bool preset)
{
    setFlag(*this, kAttributeDefinitionPreset, preset);
}

OdUInt16 OdDbAttributeDefinition::fieldLength() const
{
    return static_cast<OdUInt16>(fieldInt(kAttributeDefinitionFieldLength));
}

void OdDbAttributeDefinition::setFieldLength(OdUInt16 length)
{
    setFieldInt(kAttributeDefinitionFieldLength, length);
}
