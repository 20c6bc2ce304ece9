/*
 * Turns result buffer values into text and converts angles between units. A value's type code
 * selects the text form: a few codes are handled directly, and the rest are grouped by their DXF
 * type. With a formatter, distances, angles and points are left to it and its status is returned
 * as is; without one, plain numbers are written. The conversions report success or failure through
 * the two status constants.
 */
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>

#include <OdRoot/OdDxfCode.h>

#include <QString>

#include <cmath>
#include <numbers>

namespace
{
const int s_utilsValuesOk = 5100;
const int s_utilsValuesError = -5001;

QString number(double value)
{
    // Up to 15 significant digits without trailing zeros, so 0.1 shows as 0.1 rather than with
    // binary rounding noise.
    return QString::number(value, 'g', 15);
}
} // namespace

int CTqUtils::ConvertToString(CTqString& text, const OdResBuf* value,
                              const CTqUnitsFormatter* formatter)
{
    // On this and the other error return here, text keeps its old content.
    if (value == nullptr)
        return s_utilsValuesError;
    const int code = value->restype();
    // These codes stand for fixed text and carry no value to read, so they are settled before the
    // lookup by DXF type.
    switch (code)
    {
    case OdResBuf::kRtNone:
        text = CTqString(L"");
        return s_utilsValuesOk;
    case 5019:
        text = CTqString(L"nil");
        return s_utilsValuesOk;
    case 5016:
        text = CTqString(L"(");
        return s_utilsValuesOk;
    case 5017:
        text = CTqString(L")");
        return s_utilsValuesOk;
    default:
        break;
    }
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
        text = CTqString(value->getString());
        return s_utilsValuesOk;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        // Booleans take the integer path as well, so they appear as numbers and not as words.
        text = CTqString(QString::number(value->getInt64()));
        return s_utilsValuesOk;
    case OdDxfCode::Double:
        if (formatter != nullptr)
            return formatter->DistanceToString(text, value->getDouble(), 2);
        text = CTqString(number(value->getDouble()));
        return s_utilsValuesOk;
    case OdDxfCode::Angle:
        if (formatter != nullptr)
            return formatter->AngleToString(text, value->getDouble(), false);
        text = CTqString(number(value->getDouble()));
        return s_utilsValuesOk;
    case OdDxfCode::Point:
    {
        const OdGePoint3d point = value->getPoint3d();
        if (formatter != nullptr)
            return formatter->PointToString(text, point, false, -1, -1, L',');
        QString shown = number(point.x) + QLatin1Char(',') + number(point.y);
        // Code 5002 is a 2D point, so z is left out: "1,2" instead of "1,2,0".
        if (code != 5002)
            shown += QLatin1Char(',') + number(point.z);
        text = CTqString(shown);
        return s_utilsValuesOk;
    }
    default:
        return s_utilsValuesError;
    }
}

// Modes 0, 1 and 4 take degrees, 2 takes grads and 3 takes radians: 180 in mode 0 and 200 in mode
// 2 both give pi. For any other mode radians is left unchanged.
int CTqUtils::ConvertAngle(double& radians, double value, int aunits)
{
    switch (aunits)
    {
    case 0:
    case 1:
    case 4:
        radians = value * std::numbers::pi / 180.0;
        return s_utilsValuesOk;
    case 2:
        radians = value * std::numbers::pi / 200.0;
        return s_utilsValuesOk;
    case 3:
        radians = value;
        return s_utilsValuesOk;
    default:
        return s_utilsValuesError;
    }
}

double CTqUtils::getRemAngleOf(double angle, bool, double base)
{
    const double twoPi = 2.0 * std::numbers::pi;
    // fmod keeps the sign of its first argument, so a negative remainder is moved up one turn.
    // Angle 0 with base pi/2 gives -pi/2, then 3*pi/2.
    double result = std::fmod(angle - base, twoPi);
    if (result < 0)
        result += twoPi;
    return result;
}

CTqString CTqUtils::getKwdDefaultColor()
{
    return CTqString(L"#1e6fd9");
}
