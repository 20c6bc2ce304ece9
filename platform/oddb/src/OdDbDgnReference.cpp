#include <OdDb/OdDbDgnReference.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbDgnReference, OdDbEntity, L"DGNUNDERLAY")

namespace
{
const OdChar* const kDgnReferenceMarker = OdDbDgnReference::kMarker;
const OdDbFieldDef kDgnReferenceDefinition{kDgnReferenceMarker, 340, 0};
const OdDbFieldDef kDgnReferencePosition{kDgnReferenceMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDgnReferenceRotation{kDgnReferenceMarker, 50, 0.0};
const OdDbFieldDef kDgnReferenceNormal{kDgnReferenceMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kDgnReferenceFlags{kDgnReferenceMarker, 280, 2};
const OdDbFieldDef kContrast{kDgnReferenceMarker, 281, 100};
const OdDbFieldDef kFade{kDgnReferenceMarker, 282, 0};
const OdDbFieldTable s_dgnReferenceFields(kDgnReferenceMarker, {kDgnReferenceDefinition,
                                        kDgnReferencePosition,
                                        {kDgnReferenceMarker, 41, 1.0},
                                        {kDgnReferenceMarker, 42, 1.0},
                                        {kDgnReferenceMarker, 43, 1.0},
                                        kDgnReferenceRotation,
                                        kDgnReferenceNormal,
                                        kDgnReferenceFlags,
                                        kContrast,
                                        kFade});

enum DgnReferenceFlag
{
    kClipped = 1,
    kOn = 2,
    kMonochrome = 4,
    kAdjustForBackground = 8
};
} // namespace

OdDbDgnReference::OdDbDgnReference()
{
    appendSubclassMarker(kDgnReferenceMarker);
}

OdDbObjectId OdDbDgnReference::definitionId() const
{
    return fieldId(kDgnReferenceDefinition);
}

void OdDbDgnReference::setDefinitionId(const OdDbObjectId& id)
{
    setFieldId(kDgnReferenceDefinition, id);
}

OdGePoint3d OdDbDgnReference::position() const
{
    return fieldPoint(kDgnReferencePosition);
}

void OdDbDgnReference::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kDgnReferencePosition, position);
}

double OdDbDgnReference::rotation() const
{
    return oddbgeo::toRadians(fieldReal(kDgnReferenceRotation));
}

OdGeVector3d OdDbDgnReference::normal() const
{
    return oddbgeo::safeNormal(fieldVector(kDgnReferenceNormal));
}

OdUInt8 OdDbDgnReference::contrast() const
{
    return static_cast<OdUInt8>(fieldInt(kContrast));
}

void OdDbDgnReference::setContrast(OdUInt8 contrast)
{
    setFieldInt(kContrast, contrast);
}

OdUInt8 OdDbDgnReference::fade() const
{
    return static_cast<OdUInt8>(fieldInt(kFade));
}

void OdDbDgnReference::setFade(OdUInt8 fade)
{
    setFieldInt(kFade, fade);
}

bool OdDbDgnReference::isOn() const
{
    return (fieldInt(kDgnReferenceFlags) & kOn) != 0;
}

bool OdDbDgnReference::isClipped() const
{
    return (fieldInt(kDgnReferenceFlags) & kClipped) != 0;
}

bool OdDbDgnReference::isMonochrome() const
{
    return (fieldInt(kDgnReferenceFlags) & kMonochrome) != 0;
}

bool OdDbDgnReference::isAdjustedForBackground() const
{
    return (fieldInt(kDgnReferenceFlags) & kAdjustForBackground) != 0;
}
