#include "DxfAngleFields.h"

#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbAlignedDimension.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDgnReference.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbText.h>

#include <cwchar>

namespace
{
struct DegreeAngle
{
    const OdChar* marker;
    int code;
};

// An attribute and its definition keep their rotation and oblique angle in the text's
// section; a rotated dimension its rotation in the aligned dimension's.
const DegreeAngle kDegreeAngles[] = {
    {OdDbText::kMarker, 50},
    {OdDbText::kMarker, 51},
    {OdDbArc::kMarker, 50},
    {OdDbArc::kMarker, 51},
    {OdDbBlockReference::kMarker, 50},
    {OdDbShape::kMarker, 50},
    {OdDbShape::kMarker, 51},
    {OdDbDimension::kMarker, 51},
    {OdDbDimension::kMarker, 53},
    {OdDbAlignedDimension::kMarker, 50},
    {OdDbAlignedDimension::kMarker, 52},
    {OdDbHatch::kMarker, 52},
    {OdDbHatch::kMarker, 53},
    {OdDb2dVertex::kMarker, 50},
    {OdDbPoint::kMarker, 50},
    {OdDbDgnReference::kMarker, 50},
};
} // namespace

bool oddbIsDegreeAngle(const OdChar* marker, int code)
{
    if (marker == nullptr || code < 50 || code > 58)
        return false;
    for (const DegreeAngle& angle : kDegreeAngles)
        if (angle.code == code && wcscmp(angle.marker, marker) == 0)
            return true;
    return false;
}
