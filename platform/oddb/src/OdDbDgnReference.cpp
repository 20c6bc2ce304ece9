#include <OdDb/OdDbDgnReference.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbDgnReference, OdDbEntity, L"DGNUNDERLAY")

namespace
{
const OdChar* const kMarker = OdDbDgnReference::kMarker;
const OdDbFieldDef kDefinition{kMarker, 340, 0};
const OdDbFieldDef kPosition{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kRotation{kMarker, 50, 0.0};
const OdDbFieldDef kNormal{kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kFlags{kMarker, 280, 2};
const OdDbFieldDef kContrast{kMarker, 281, 100};
const OdDbFieldDef kFade{kMarker, 282, 0};
const OdDbFieldTable s_fields(kMarker, {kDefinition,
                                        kPosition,
                                        {kMarker, 41, 1.0},
                                        {kMarker, 42, 1.0},
                                        {kMarker, 43, 1.0},
                                        kRotation,
                                        kNormal,
                                        kFlags,
                                        kContrast,
                                        kFade});

enum Flag
{
    kClipped = 1,
    kOn = 2,
    kMonochrome = 4,
    kAdjustForBackground = 8
};
} // namespace

OdDbDgnReference::OdDbDgnReference()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbDgnReference::definitionId() const
{
    return fieldId(kDefinition);
}

void OdDbDgnReference::setDefinitionId(const OdDbObjectId& id)
{
    setFieldId(kDefinition, id);
}

OdGePoint3d OdDbDgnReference::position() const
{
    return fieldPoint(kPosition);
}

void OdDbDgnReference::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPosition, position);
}

double OdDbDgnReference::rotation() const
{
    return oddbgeo::toRadians(fieldReal(kRotation));
}

OdGeVector3d OdDbDgnReference::normal() const
{
    return oddbgeo::safeNormal(fieldVector(kNormal));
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
    return (fieldInt(kFlags) & kOn) != 0;
}

bool OdDbDgnReference::isClipped() const
{
    return (fieldInt(kFlags) & kClipped) != 0;
}

bool OdDbDgnReference::isMonochrome() const
{
    return (fieldInt(kFlags) & kMonochrome) != 0;
}

bool OdDbDgnReference::isAdjustedForBackground() const
{
    return (fieldInt(kFlags) & kAdjustForBackground) != 0;
}
