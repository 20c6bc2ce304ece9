#include <OdDb/OdDbAttributeDefinition.h>

#include "GeoTextMarkers.h"

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, L"ATTDEF")

namespace
{
const OdChar* const kMarker = OdDbAttributeDefinition::kMarker;
const OdDbFieldDef kPrompt{kMarker, 3, L""};
const OdDbFieldDef kTag{kMarker, 2, L""};
const OdDbFieldDef kFlags{kMarker, 70, 0};
const OdDbFieldDef kFieldLength{kMarker, 73, 0};
const OdDbFieldDef kVertical{kMarker, 74, 0};
const OdDbFieldTable s_fields(kMarker, {kPrompt, kTag, kFlags, kFieldLength, kVertical});

enum Flag
{
    kInvisible = 1,
    kConstant = 2,
    kVerify = 4,
    kPreset = 8
};

bool hasFlag(const OdDbObject& object, int flag)
{
    return (object.fieldInt(kFlags) & flag) != 0;
}

void setFlag(OdDbObject& object, int flag, bool on)
{
    const OdInt64 flags = object.fieldInt(kFlags);
    object.setFieldInt(kFlags, on ? (flags | flag) : (flags & ~OdInt64(flag)));
}

} // namespace

OdDbAttributeDefinition::OdDbAttributeDefinition()
{
    oddbgeo::replaceSecondTextMarker(itemsForUpdate(), kMarker);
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
    return fieldString(kTag);
}

void OdDbAttributeDefinition::setTag(const OdString& tag)
{
    setFieldString(kTag, tag);
}

bool OdDbAttributeDefinition::isInvisible() const
{
    return hasFlag(*this, kInvisible);
}

void OdDbAttributeDefinition::setInvisible(bool invisible)
{
    setFlag(*this, kInvisible, invisible);
}

bool OdDbAttributeDefinition::isConstant() const
{
    return hasFlag(*this, kConstant);
}

void OdDbAttributeDefinition::setConstant(bool constant)
{
    setFlag(*this, kConstant, constant);
}

bool OdDbAttributeDefinition::isVerifiable() const
{
    return hasFlag(*this, kVerify);
}

void OdDbAttributeDefinition::setVerifiable(bool verify)
{
    setFlag(*this, kVerify, verify);
}

bool OdDbAttributeDefinition::isPreset() const
{
    return hasFlag(*this, kPreset);
}

void OdDbAttributeDefinition::setPreset(bool preset)
{
    setFlag(*this, kPreset, preset);
}

OdUInt16 OdDbAttributeDefinition::fieldLength() const
{
    return static_cast<OdUInt16>(fieldInt(kFieldLength));
}

void OdDbAttributeDefinition::setFieldLength(OdUInt16 length)
{
    setFieldInt(kFieldLength, length);
}
