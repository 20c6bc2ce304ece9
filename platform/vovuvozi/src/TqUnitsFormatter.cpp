/*
 * Turns typed text into points, distances, numbers and angles, and turns such values back into
 * text. The file-local readers check the form of the text with regular expressions and the
 * formatters build it, while the class methods supply the drawing's settings and return a status
 * code. On failure the methods leave the caller's output as it was. Points are typed and shown in
 * the current UCS but passed in and out in world coordinates. Angles are in radians throughout the
 * interface, and feet and inches are counted in inches.
 */
#include <Tq/CTqDatabase.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGeMatrix3d.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const int s_unitsFormatterOk = 5100;
const int s_unitsFormatterError = -5001;
const double s_twoPi = 2.0 * std::numbers::pi;

double toRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double toDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// fmod() keeps the sign of its input, so a negative rest needs one more turn: -pi/2 becomes 3pi/2.
double normalized(double radians)
{
    double angle = std::fmod(radians, s_twoPi);
    if (angle < 0)
        angle += s_twoPi;
    return angle;
}

bool readPlain(const QString& text, double& value)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    // "1e999" fits the pattern but no double, so the result is checked too. value may already have
    // been written when false is returned.
    return ok && std::isfinite(value);
}

// "a/b", "w a/b" and "w-a/b".
bool readFraction(const QString& text, double& value)
{
    // The space or dash joins the whole part to the fraction, so only a leading sign makes the
    // value negative.
    static const QRegularExpression fraction(
        QStringLiteral("^([+-]?)(?:(\\d+)[ -])?(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch match = fraction.match(text);
    if (!match.hasMatch())
        return false;
    const double denominator = match.captured(4).toDouble();
    if (denominator == 0)
        return false;
    // A missing whole part converts to 0. The sign is applied to the sum: "-1 1/2" is -1.5, not
    // -0.5.
    value = match.captured(2).toDouble() + match.captured(3).toDouble() / denominator;
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    return true;
}

bool readNumber(const QString& text, double& value, bool fractions)
{
    return readPlain(text, value) || (fractions && readFraction(text, value));
}

// Feet and inches: 2', 2'6, 2'-6", 2'-6 1/2", 6", 6 1/2". The value is in inches.
bool readFeetInches(const QString& text, double& value)
{
    static const QRegularExpression feetInches(
        QStringLiteral("^([+-]?)(?:(\\d+\\.?\\d*|\\.\\d+)')?-?([^'\"]*)(\")?$"));
    const QRegularExpressionMatch match = feetInches.match(text);
    // Without a foot or an inch mark the text is a plain number or a fraction, which readNumber()
    // handles.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(4).isEmpty()))
        return false;
    double feet = match.captured(2).isEmpty() ? 0 : match.captured(2).toDouble();
    double inches = 0;
    const QString rest = match.captured(3).trimmed();
    // The dash after the feet is a separator and already consumed, so another sign in front of the
    // inches is refused.
    if (!rest.isEmpty() && (rest.startsWith(QLatin1Char('+')) ||
                            rest.startsWith(QLatin1Char('-')) || !readNumber(rest, inches, true)))
        return false;
    // An inch mark with no inches before it, as in 2'", is refused.
    if (rest.isEmpty() && !match.captured(4).isEmpty())
        return false;
    // For 2'-6 1/2" this is 2 * 12 + 6.5 = 30.5. The sign again covers feet and inches together.
    value = feet * 12.0 + inches;
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    return true;
}

// With anyForm the unit setting is ignored. Otherwise units 3 and 4 accept feet and inches as well
// as fractions, 5 accepts fractions, and the rest plain numbers only.
bool readDistance(const QString& text, double& value, int lunits, bool anyForm)
{
    if (anyForm)
        return readNumber(text, value, true) || readFeetInches(text, value);
    switch (lunits)
    {
    case 3:
    case 4:
        return readNumber(text, value, true) || readFeetInches(text, value);
    case 5:
        return readNumber(text, value, true);
    default:
        return readPlain(text, value);
    }
}

// Degrees, minutes and seconds: 45d, 45d30', 45d30'15", 45.5d.
bool readDegrees(const QString& text, double& degrees)
{
    // Expects a lower-case "d", so callers convert the text first. The degrees may have decimals,
    // and minutes and seconds are optional.
    static const QRegularExpression dms(QStringLiteral(
        "^([+-]?)(\\d+\\.?\\d*|\\.\\d+)d(?:(\\d+\\.?\\d*)')?(?:(\\d+\\.?\\d*)\")?$"));
    const QRegularExpressionMatch match = dms.match(text);
    if (!match.hasMatch())
        return false;
    // Captures that did not take part convert to 0. For 45d30'15" the sum is 45 + 0.5 + 0.0041667
    // = 45.5041667.
    degrees = match.captured(2).toDouble() + match.captured(3).toDouble() / 60.0 +
              match.captured(4).toDouble() / 3600.0;
    if (match.captured(1) == QLatin1String("-"))
        degrees = -degrees;
    return true;
}

// A bearing: N, S, E, W, or "N 45d30' E" (the angle part in any degree form).
bool readBearing(const QString& text, double& degrees)
{
    // Spaces are removed and letters raised, so "n 45d30' e" and "N45D30'E" read alike.
    const QString compact = text.toUpper().remove(QLatin1Char(' '));
    // Degrees run counterclockwise from east, so north is 90 and south is 270.
    static const struct
    {
        const char* letter;
        double degrees;
    } cardinal[] = {{"N", 90}, {"S", 270}, {"E", 0}, {"W", 180}};
    for (const auto& entry : cardinal)
        if (compact == QLatin1String(entry.letter))
        {
            degrees = entry.degrees;
            return true;
        }
    static const QRegularExpression bearing(QStringLiteral("^([NS])(.+)([EW])$"));
    const QRegularExpressionMatch match = bearing.match(compact);
    if (!match.hasMatch())
        return false;
    // Back to lower case, because readDegrees() knows only the small "d".
    const QString inner = match.captured(2).toLower();
    double angle = 0;
    if (!readDegrees(inner, angle) && !readPlain(inner, angle))
        return false;
    // A bearing turns at most a quarter circle away from north or south.
    if (angle < 0 || angle > 90)
        return false;
    const bool north = match.captured(1) == QLatin1String("N");
    const bool east = match.captured(3) == QLatin1String("E");
    // The angle is measured from north or south towards the last letter: N 45d30' E is 90 - 45.5 =
    // 44.5, and S 30 W is 270 - 30 = 240.
    degrees = north ? (east ? 90 - angle : 90 + angle) : (east ? 270 + angle : 270 - angle);
    return true;
}

// A number followed by one unit letter: g (grads) or r (radians).
bool readSuffixed(const QString& text, QChar suffix, double& value)
{
    if (!text.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    // The number must touch its letter: "50g" is read, "50 g" is not.
    return readPlain(text.chopped(1), value);
}

// An aunits of -1 accepts every form. Otherwise a form must belong to the given unit, though
// degree marks are also taken for units 0, 1 and 4.
bool readAngle(const QString& input, int aunits, double& radians)
{
    const QString text = input.trimmed();
    double value = 0;
    const bool any = aunits == -1;
    if (readPlain(text, value))
    {
        // A bare number is in the drawing's angle unit (degrees when any unit goes).
        return CTqUtils::ConvertAngle(radians, value, any ? 0 : aunits) == s_unitsFormatterOk;
    }
    const QString lower = text.toLower();
    if ((any || aunits == 1 || aunits == 4 || aunits == 0) && readDegrees(lower, value))
    {
        radians = toRadians(value);
        return true;
    }
    if ((any || aunits == 2) && readSuffixed(lower, QLatin1Char('g'), value))
    {
        // A full circle has 400 grads, so 100g is pi/2.
        radians = value * std::numbers::pi / 200.0;
        return true;
    }
    if ((any || aunits == 3) && readSuffixed(lower, QLatin1Char('r'), value))
    {
        radians = value;
        return true;
    }
    // The bearing comes last and gets the text with its case unchanged, since readBearing() sets
    // the case itself.
    if ((any || aunits == 4) && readBearing(text, value))
    {
        radians = toRadians(value);
        return true;
    }
    return false;
}

QString fixed(double value, int precision)
{
    QString text = QString::number(value, 'f', precision);
    // A small negative value can round to zero and keep its minus: -0.001 at two decimals would
    // show as "-0.00".
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    return text;
}

// The denominator of the fractional forms at a precision: 2^precision, at most 256.
int fractionDenominator(int precision)
{
    return 1 << std::clamp(precision, 0, 8);
}

// Largest denominator 2^precision; the fraction reduced.
QString inchesWithFraction(double inches, int precision)
{
    const int denominator = fractionDenominator(precision);
    // Expects a magnitude that is not negative and has passed fitsFractionUnits(). Rounding before
    // the split lets a carry reach the whole part: 5.99 in sixteenths is 95.84, rounded to 96,
    // which is 6.
    long long units = std::llround(inches * denominator);
    const long long whole = units / denominator;
    long long numerator = units % denominator;
    int shown = denominator;
    // The denominator is a power of two, so halving is enough to reduce. 6.5 in sixteenths is 104
    // units: 6 whole and 8/16, shown as 6 1/2.
    while (numerator != 0 && numerator % 2 == 0)
    {
        numerator /= 2;
        shown /= 2;
    }
    QString text = QString::number(whole);
    if (numerator != 0)
        text += QStringLiteral(" %1/%2").arg(numerator).arg(shown);
    return text;
}

// Whether a magnitude counted in 1/denominator units fits the whole numbers the
// fractional forms round it to.
bool fitsFractionUnits(double magnitude, int denominator)
{
    return magnitude * denominator < 9223372036854775808.0; // 2^63
}

QString formatDistance(double value, int lunits, int luprec)
{
    // The sign is set apart because splitting a negative value with floor() would give the wrong
    // feet and inches.
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);
    // Too large for the fractional forms: no text, the caller's error.
    if ((lunits == 4 || lunits == 5) && !fitsFractionUnits(magnitude, fractionDenominator(luprec)))
        return QString();
    switch (lunits)
    {
    case 1:
        return QString::number(value, 'E', luprec);
    case 3:
    {
        double feet = std::floor(magnitude / 12.0);
        double inches = magnitude - feet * 12.0;
        QString inchText = fixed(inches, luprec);
        // Inches can round up to a full foot: 23.999 at two decimals is 1 foot and "12.00", which
        // becomes 2'-0.00".
        if (inchText.toDouble() >= 12.0)
        {
            feet += 1;
            inchText = fixed(0, luprec);
        }
        if (feet == 0)
            return sign + inchText + QLatin1Char('"');
        return sign + QString::number(feet, 'f', 0) + QStringLiteral("'-") + inchText +
               QLatin1Char('"');
    }
    case 4:
    {
        const int denominator = fractionDenominator(luprec);
        // Rounds once, in whole fractions of an inch, so the inches cannot come out as 12. For
        // 30.5 at precision 4 there are 488 units and 192 per foot: 2 feet and 104/16, shown as
        // 2'-6 1/2".
        const long long units = std::llround(magnitude * denominator);
        const long long perFoot = 12LL * denominator;
        const long long feet = units / perFoot;
        const QString inches = inchesWithFraction(double(units % perFoot) / denominator, luprec);
        if (feet == 0)
            return sign + inches + QLatin1Char('"');
        return sign + QString::number(feet) + QStringLiteral("'-") + inches + QLatin1Char('"');
    }
    case 5:
        return sign + inchesWithFraction(magnitude, luprec);
    default:
        return fixed(value, luprec);
    }
}

QString formatAngle(double radians, int aunits, int auprec)
{
    // Callers pass an angle brought into one positive turn. An empty result means that the angle
    // cannot be shown.
    const double degrees = toDegrees(radians);
    switch (aunits)
    {
    case 0:
        return fixed(degrees, auprec);
    case 1:
    {
        // Precision 0: degrees; 1-2: minutes; 3-4: seconds; more: decimals of seconds.
        const int secondDecimals = std::max(0, auprec - 4);
        const double scale = std::pow(10.0, secondDecimals);
        // The smallest shown unit in seconds: 3600 for degrees, 60 for minutes, 1 for seconds, and
        // 0.1 at precision 5.
        const double step = auprec == 0 ? 3600.0 : (auprec <= 2 ? 60.0 : 1.0 / scale);
        // Rounding the total before splitting it keeps 60 minutes or seconds from appearing.
        // 44.9999 degrees at precision 1 is 161999.64 seconds, rounds to 162000 and shows as
        // 45d0'.
        const double total = std::round(degrees * 3600.0 / step) * step;
        // A precision past what a real can step through leaves no number of seconds.
        if (!std::isfinite(total))
            return QString();
        // The small addition keeps a quotient that falls just below a whole number from losing a
        // full degree; the minutes below need the same.
        const long long whole = (long long)std::floor(total / 3600.0 + 1e-9);
        QString text = QString::number(whole) + QLatin1Char('d');
        if (auprec == 0)
            return text;
        const double rest = total - double(whole) * 3600.0;
        const long long minutes = (long long)std::floor(rest / 60.0 + 1e-9);
        text += QString::number(minutes) + QLatin1Char('\'');
        if (auprec <= 2)
            return text;
        return text + fixed(rest - double(minutes) * 60.0, secondDecimals) + QLatin1Char('"');
    }
    case 2:
        return fixed(radians * 200.0 / std::numbers::pi, auprec) + QLatin1Char('g');
    case 3:
        return fixed(radians, auprec) + QLatin1Char('r');
    case 4:
    {
        const double angle = std::fmod(degrees, 360.0);
        // The angle within a quadrant is base + sign * angle, the reverse of readBearing(): 44.5
        // gives 90 - 44.5 = 45.5, so N 45d30' E, and 120 gives -90 + 120 = 30, so N 30d W at
        // precision 0.
        static const struct
        {
            double from, to;
            const char* first;
            const char* last;
            double base;
            double sign;
        } quadrants[] = {{0, 90, "N", "E", 90, -1},
                         {90, 180, "N", "W", -90, 1},
                         {180, 270, "S", "W", 270, -1},
                         {270, 360, "S", "E", -270, 1}};
        static const struct
        {
            double at;
            const char* text;
        } cardinal[] = {{0, "E"}, {90, "N"}, {180, "W"}, {270, "S"}, {360, "E"}};
        // The main directions are tested first, with a small tolerance, because the quadrants
        // leave out their own ends. 360 is listed for angles that land just below a full turn.
        for (const auto& point : cardinal)
            if (std::fabs(angle - point.at) < 1e-9)
                return QLatin1String(point.text);
        for (const auto& quadrant : quadrants)
        {
            if (!(angle > quadrant.from && angle < quadrant.to))
                continue;
            // The inner angle is written by the degree form, unit 1, at the same precision.
            const QString inner =
                formatAngle(toRadians(quadrant.base + quadrant.sign * angle), 1, auprec);
            if (inner.isEmpty())
                return QString();
            return QLatin1String(quadrant.first) + QLatin1Char(' ') + inner + QLatin1Char(' ') +
                   QLatin1String(quadrant.last);
        }
        return QString();
    }
    default:
        return QString();
    }
}

// The current UCS as a matrix from UCS to world.
OdGeMatrix3d ucsToWorld(const OdDbDatabase* database)
{
    OdGeMatrix3d matrix;
    if (database == nullptr)
        return matrix;
    const OdGeVector3d xAxis = database->getUCSXDIR().normal();
    const OdGeVector3d yAxis = database->getUCSYDIR().normal();
    OdGeVector3d zAxis = xAxis.crossProduct(yAxis);
    // Parallel axes span no plane, and their cross product cannot be normalized; the matrix then
    // stays as constructed.
    if (zAxis.length() < 1e-12)
        return matrix;
    zAxis.normalize();
    matrix.setCoordSystem(database->getUCSORG(), xAxis, yAxis, zAxis);
    return matrix;
}

} // namespace

// Without a database, 2 selects the plain decimal form in formatDistance().
int CTqUnitsFormatter::GetLUNITS() const
{
    return m_database != nullptr ? m_database->getLUNITS() : 2;
}

int CTqUnitsFormatter::GetLUPREC() const
{
    return m_database != nullptr ? m_database->getLUPREC() : 4;
}

// Without a database, 0 selects decimal degrees.
int CTqUnitsFormatter::GetAUNITS() const
{
    return m_database != nullptr ? m_database->getAUNITS() : 0;
}

int CTqUnitsFormatter::GetAUPREC() const
{
    return m_database != nullptr ? m_database->getAUPREC() : 0;
}

// Reads "x,y", "x,y,z" or "distance<angle", each with an optional "@" for a position relative to
// base. With base (1,2,0) and a UCS equal to the world, "@3,4" gives (4,6,0).
int CTqUnitsFormatter::StringToPoint(OdGePoint3d& point, const CTqString& input, _Flags* flags,
                                     const OdGePoint3d* base) const
{
    QString text = QString(input).trimmed();
    int read = kNone;
    if (text.startsWith(QLatin1Char('@')))
    {
        read |= kRelative;
        text = text.mid(1).trimmed();
        // "@" alone is the last point itself.
        if (text.isEmpty())
            text = QStringLiteral("0,0");
    }
    OdGePoint3d ucsPoint;
    const qsizetype polar = text.indexOf(QLatin1Char('<'));
    if (polar >= 0)
    {
        double distance = 0;
        double angle = 0;
        // Distances are accepted in any form whatever the drawing's unit, but the angle must suit
        // the drawing's angle unit.
        if (!readDistance(text.left(polar).trimmed(), distance, GetLUNITS(), true) ||
            !readAngle(text.mid(polar + 1), GetAUNITS(), angle))
            return s_unitsFormatterError;
        // The typed angle follows the drawing's zero direction and sense.
        if (m_database != nullptr)
            angle = m_database->getANGDIR() ? m_database->getANGBASE() - angle
                                            : m_database->getANGBASE() + angle;
        // The angle needs no normalizing here, since sine and cosine repeat with each turn. A
        // polar point lies in the UCS plane through its start.
        ucsPoint.set(distance * std::cos(angle), distance * std::sin(angle), 0);
        read |= kPolar;
    }
    else
    {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() < 2 || parts.size() > 3)
            return s_unitsFormatterError;
        // A missing third coordinate stays 0.
        double coordinates[3] = {0, 0, 0};
        for (qsizetype i = 0; i < parts.size(); ++i)
            if (!readDistance(parts[i].trimmed(), coordinates[i], GetLUNITS(), true))
                return s_unitsFormatterError;
        ucsPoint.set(coordinates[0], coordinates[1], coordinates[2]);
    }
    if (read & kRelative)
    {
        // The caller's base wins over the drawing's last point. With neither, the point keeps its
        // constructed value.
        OdGePoint3d from;
        if (base != nullptr)
            from = *base;
        else if (const auto* drawing = dynamic_cast<const CTqDatabase*>(m_database))
            from = drawing->getLASTPOINT();
        // The base is in world coordinates and must be brought into the UCS first, so that the
        // typed offset runs along the UCS axes.
        WorldToUcs(from);
        ucsPoint.set(from.x + ucsPoint.x, from.y + ucsPoint.y,
                     from.z + ((read & kPolar) ? 0 : ucsPoint.z));
    }
    UcsToWorld(ucsPoint);
    point = ucsPoint;
    if (flags != nullptr)
        *flags = _Flags(read);
    return s_unitsFormatterOk;
}

// With inDrawingUnits only the forms of the drawing's linear unit are accepted; without it, any
// form is.
int CTqUnitsFormatter::StringToDistance(double& value, const CTqString& text,
                                        bool inDrawingUnits) const
{
    double read = 0;
    if (!readDistance(QString(text).trimmed(), read, GetLUNITS(), !inDrawingUnits))
        return s_unitsFormatterError;
    value = read;
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::StringToReal(double& value, const CTqString& input, bool allowUnits,
                                    bool allowFractions) const
{
    const QString text = QString(input).trimmed();
    double read = 0;
    // Feet and inches are tried only after the plain reading fails. That form allows fractions of
    // an inch by itself, even when allowFractions is false.
    if (!readNumber(text, read, allowFractions) && !(allowUnits && readFeetInches(text, read)))
        return s_unitsFormatterError;
    value = read;
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::StringToInt(int& value, const CTqString& input) const
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    const QString text = QString(input).trimmed();
    if (!integer.match(text).hasMatch())
        return s_unitsFormatterError;
    bool ok = false;
    const int read = text.toInt(&ok);
    // The pattern does not limit the size: "3000000000" matches but does not fit an int.
    if (!ok)
        return s_unitsFormatterError;
    value = read;
    return s_unitsFormatterOk;
}

// aunits goes to readAngle() as it is, so -1 accepts any form here and does not mean the drawing's
// setting, as it does in AngleToString().
int CTqUnitsFormatter::StringToAngle(double& radians, const CTqString& text, int aunits) const
{
    double read = 0;
    if (!readAngle(text, aunits, read))
        return s_unitsFormatterError;
    radians = read;
    return s_unitsFormatterOk;
}

// Unlike StringToAngle(), which returns the angle as typed, this measures it from the drawing's
// zero direction.
int CTqUnitsFormatter::StringToOrient(double& radians, const CTqString& text, int aunits) const
{
    double typed = 0;
    if (StringToAngle(typed, text, aunits) != s_unitsFormatterOk)
        return s_unitsFormatterError;
    radians = TypedToOrient(typed);
    return s_unitsFormatterOk;
}

double CTqUnitsFormatter::TypedToOrient(double typed) const
{
    // The typed angle follows the drawing's zero direction and sense.
    if (m_database == nullptr || (m_database->getANGBASE() == 0.0 && m_database->getANGDIR() == 0))
        return typed;
    // With a base of pi/2, a typed pi/2 gives pi counterclockwise and 0 when ANGDIR is set. Only
    // this path normalizes; with default settings the typed value is returned as it is.
    return normalized(m_database->getANGDIR() ? m_database->getANGBASE() - typed
                                              : m_database->getANGBASE() + typed);
}

// A negative lunits or luprec stands for the drawing's setting. relative only puts "@" in front;
// nothing is subtracted from the point.
int CTqUnitsFormatter::PointToString(CTqString& text, const OdGePoint3d& point, bool relative,
                                     int lunits, int luprec, wchar_t separator) const
{
    OdGePoint3d shown = point;
    WorldToUcs(shown);
    const int units = lunits < 0 ? GetLUNITS() : lunits;
    const int precision = luprec < 0 ? GetLUPREC() : luprec;
    QString result = relative ? QStringLiteral("@") : QString();
    const QChar comma(separator);
    // A coordinate too large for a fractional form is shown as a decimal number.
    const auto coordinate = [units, precision](double value)
    {
        // Empty text is how formatDistance() says that a value does not fit, and a point should
        // still show all its coordinates.
        const QString written = formatDistance(value, units, precision);
        return written.isEmpty() ? fixed(value, precision) : written;
    };
    result += coordinate(shown.x) + comma + coordinate(shown.y) + comma + coordinate(shown.z);
    text = CTqString(result);
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::DistanceToString(CTqString& text, double value, int lunits, int luprec) const
{
    if (!std::isfinite(value))
        return s_unitsFormatterError;
    const QString result =
        formatDistance(value, lunits < 0 ? GetLUNITS() : lunits, luprec < 0 ? GetLUPREC() : luprec);
    // Here a value too large for the fractional forms is an error, with no decimal fallback as in
    // PointToString().
    if (result.isEmpty())
        return s_unitsFormatterError;
    text = CTqString(result);
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::IntToString(CTqString& text, int value) const
{
    text = CTqString(QString::number(value));
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::AngleToString(CTqString& text, double radians, bool fromBase, int aunits,
                                     int auprec) const
{
    // Checked first, because fmod() of an infinite value yields no number.
    if (!std::isfinite(radians))
        return s_unitsFormatterError;
    double angle = radians;
    // The reverse of TypedToOrient(): with a base of pi/2 and counterclockwise angles, a direction
    // of pi is shown as pi/2.
    if (fromBase && m_database != nullptr)
        angle = m_database->getANGDIR() ? m_database->getANGBASE() - angle
                                        : angle - m_database->getANGBASE();
    const QString result = formatAngle(normalized(angle), aunits < 0 ? GetAUNITS() : aunits,
                                       auprec < 0 ? GetAUPREC() : auprec);
    if (result.isEmpty())
        return s_unitsFormatterError;
    text = CTqString(result);
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::UcsToWorld(OdGePoint3d& point) const
{
    point = ucsToWorld(m_database) * point;
    return s_unitsFormatterOk;
}

int CTqUnitsFormatter::WorldToUcs(OdGePoint3d& point) const
{
    OdGeMatrix3d inverse;
    // A matrix that cannot be inverted leaves the point unchanged and is reported by the status.
    if (!ucsToWorld(m_database).inverse(inverse, 1e-12))
        return s_unitsFormatterError;
    point = inverse * point;
    return s_unitsFormatterOk;
}
