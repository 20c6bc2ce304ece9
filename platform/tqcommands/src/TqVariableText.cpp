#include "TqVariableText.h"

#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdError.h>

#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>

#include <QString>
#include <QStringList>

#include <cmath>

namespace
{
enum class Kind
{
    kInteger,
    kReal,
    kPoint,
    kText
};

Kind kindOf(int restype)
{
    switch (restype)
    {
    case OdResBuf::kRtShort:
    case OdResBuf::kRtLong:
    case OdResBuf::kRtColor:
        return Kind::kInteger;
    case OdResBuf::kRtDouble:
    case OdResBuf::kRtAngle:
    case OdResBuf::kRtOrient:
        return Kind::kReal;
    case OdResBuf::kRtPoint:
    case OdResBuf::kRt3dPoint:
        return Kind::kPoint;
    case OdResBuf::kRtString:
        return Kind::kText;
    default:
        break;
    }
    switch (OdDxfCode::_getType(restype))
    {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        return Kind::kInteger;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return Kind::kReal;
    case OdDxfCode::Point:
        return Kind::kPoint;
    default:
        return Kind::kText;
    }
}
// The variables that hold an angle: kept in radians, typed and shown in the drawing's
// angle units.
constexpr const wchar_t* kAngleVariables[] = {L"ANGBASE", L"SNAPANG",   L"CHAMFERD",
                                              L"HPANG",   L"DIMJOGANG", L"VIEWTWIST"};

constexpr double kFullTurn = 6.283185307179586;

// An angle typed as an angle prompt reads it: in the drawing's angle units, else in any
// angle form; the result within one turn, counter-clockwise from the X axis.
bool readTypedAngle(const OdDbDatabase* database, const CTqString& text, double& radians)
{
    const CTqUnitsFormatter units(database);
    const int ok = 5100;
    if (units.StringToAngle(radians, text, units.GetAUNITS()) != ok &&
        units.StringToAngle(radians, text, -1) != ok)
        return false;
    radians = std::fmod(radians, kFullTurn);
    if (radians < 0)
        radians += kFullTurn;
    return true;
}

CTqString shownAngle(const OdDbDatabase* database, double radians)
{
    CTqString text;
    CTqUnitsFormatter(database).AngleToString(text, radians, false);
    return text;
}

// What a refused variable takes, in a sentence; the bounds of an angle in the drawing's
// angle units.
CTqString requirementOf(const OdDbDatabase* database, const CTqString& name,
                        const OdSysVarLimits& limits)
{
    if (CTqVariableText::IsAngle(name) && limits.kind == OdSysVarLimits::Kind::kReals &&
        std::isfinite(limits.low) && std::isfinite(limits.high))
        return CTqString(QStringLiteral("Requires an angle between %1 and %2.")
                             .arg(shownAngle(database, limits.low).toQString(),
                                  shownAngle(database, limits.high).toQString()));
    return CTqString(limits.requirement());
}
} // namespace

bool CTqVariableText::IsAngle(const CTqString& name)
{
    for (const wchar_t* angle : kAngleVariables)
        if (name.equalNoCase(CTqString(angle)))
            return true;
    return false;
}

CTqString CTqVariableText::Show(OdDbDatabase* database, const CTqString& name,
                                const OdResBufPtr& value)
{
    if (IsAngle(name) && !value.isNull() && kindOf(value->restype()) == Kind::kReal)
    {
        const CTqString text = shownAngle(database, value->getDouble());
        if (!text.empty())
            return text;
    }
    return Show(value);
}

OdResBufPtr CTqVariableText::Parse(const OdResBufPtr& current, const CTqString& text)
{
    const int type = current->restype();
    const QString typed = text.toQString().trimmed();
    bool ok = false;
    switch (kindOf(type))
    {
    case Kind::kInteger:
    {
        const int value = typed.toInt(&ok);
        return ok ? OdResBuf::newRb(type, value) : OdResBufPtr();
    }
    case Kind::kReal:
    {
        const double value = typed.toDouble(&ok);
        return ok ? OdResBuf::newRb(type, value) : OdResBufPtr();
    }
    case Kind::kPoint:
    {
        const QStringList parts = typed.split(QLatin1Char(','));
        if (parts.size() < 2 || parts.size() > 3)
            return OdResBufPtr();
        double xyz[3] = {0, 0, 0};
        for (int i = 0; i < parts.size(); ++i)
        {
            xyz[i] = parts[i].trimmed().toDouble(&ok);
            if (!ok)
                return OdResBufPtr();
        }
        return OdResBuf::newRb(type, OdGePoint3d(xyz[0], xyz[1], xyz[2]));
    }
    case Kind::kText:
        return OdResBuf::newRb(type, OdString(text));
    }
    return OdResBufPtr();
}

bool CTqVariableText::IsReadOnly(const CTqString& name)
{
    OdRxDictionaryPtr variables =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    if (variables.isNull())
        return true;
    OdRxObjectPtr entry = variables->getAt(OdString(name));
    const auto* info = dynamic_cast<const OdSysVarInfo*>(entry.get());
    return info == nullptr || info->setFn == nullptr;
}

bool CTqVariableText::IsText(const OdResBufPtr& current)
{
    return !current.isNull() && kindOf(current->restype()) == Kind::kText;
}

OdResBufPtr CTqVariableText::Read(OdDbDatabase* database, const CTqString& name)
{
    try
    {
        return database->getSysVar(OdString(name));
    }
    catch (const OdError&)
    {
        return OdResBufPtr();
    }
}

CTqString CTqVariableText::Show(const OdResBufPtr& value)
{
    CTqString shown(L"");
    if (!value.isNull())
        CTqUtils::ConvertToString(shown, value.get());
    return shown;
}

CTqString CTqVariableText::Apply(OdDbDatabase* database, const CTqString& name,
                                 const CTqString& typed)
{
    const OdResBufPtr current = Read(database, name);
    if (current.isNull())
        return CTqString(QStringLiteral("Unknown variable name: %1.").arg(name.toQString()));
    if (IsReadOnly(name))
        return CTqString(QStringLiteral("%1 is read only.").arg(name.toQString()));
    OdResBufPtr value;
    double radians = 0.0;
    if (IsAngle(name) && kindOf(current->restype()) == Kind::kReal)
    {
        if (readTypedAngle(database, typed, radians))
            value = OdResBuf::newRb(current->restype(), radians);
    }
    else
        value = Parse(current, typed);
    if (value.isNull())
        return CTqString(
            QStringLiteral("Invalid value for %1: %2.").arg(name.toQString(), typed.toQString()));
    const QString refused =
        QStringLiteral("%1 does not take the value %2.").arg(name.toQString(), typed.toQString());
    try
    {
        database->setSysVar(OdString(name), value.get());
    }
    catch (const OdError_InvalidSysvarValue& error)
    {
        const CTqString requirement = requirementOf(database, name, error.limits());
        return CTqString(requirement.empty() ? refused
                                             : refused + QLatin1Char(' ') + requirement.toQString());
    }
    catch (const OdError&)
    {
        return CTqString(refused);
    }
    return CTqString(L"");
}
