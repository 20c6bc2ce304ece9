#include "TqSetVarCommand.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>
#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>
#include <Tq/CTqUtils.h>

#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>

#include <QString>
#include <QStringList>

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

// The typed text as a value of the variable's own type; null when it is not one.
OdResBufPtr parseValue(const OdResBufPtr& current, const CTqString& text)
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

bool isReadOnly(const CTqString& name)
{
    OdRxDictionaryPtr variables =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    if (variables.isNull())
        return true;
    OdRxObjectPtr entry = variables->getAt(OdString(name));
    const auto* info = dynamic_cast<const OdSysVarInfo*>(entry.get());
    return info == nullptr || info->setFn == nullptr;
}
} // namespace

CTqSetVarCommand::CTqSetVarCommand() : CTqModuleCommand(L"SETVAR", kTransparent) {}

void CTqSetVarCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    CTqString name;
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    const CTqCommandToken* token =
        commandContext != nullptr ? commandContext->GetActiveCommandToken() : nullptr;
    if (token != nullptr && token->IsSetVarCommand())
        name = token->GetCommandName();
    else
    {
        io->Initget(1, CTqKeywordArray());
        if (!Accept(io->GetString(false, io->GetPrompt(CTqString(L"Enter variable name")),
                                  CTqString(L""), &name)))
            return;
    }
    name.trim();
    name.makeUpper();

    OdResBufPtr current;
    try
    {
        current = database->getSysVar(OdString(name));
    }
    catch (const OdError&)
    {
    }
    if (current.isNull())
    {
        io->Write(CTqString(QStringLiteral("\nUnknown variable name: %1.").arg(name.toQString())));
        return;
    }
    CTqString shown(L"");
    CTqUtils::ConvertToString(shown, current.get());
    if (isReadOnly(name))
    {
        io->Write(CTqString(
            QStringLiteral("\n%1 = %2 (read only)").arg(name.toQString(), shown.toQString())));
        return;
    }

    const bool text = kindOf(current->restype()) == Kind::kText;
    io->Initget(0, CTqKeywordArray());
    const CTqString prompt = io->GetPromptString(
        CTqString(QStringLiteral("Enter new value for %1").arg(name.toQString())), &shown);
    CTqString typed;
    if (!Accept(io->GetString(text, prompt, shown, &typed)))
        return;
    if (typed == shown)
        return;
    OdResBufPtr value = parseValue(current, typed);
    if (value.isNull())
    {
        io->Write(CTqString(QStringLiteral("\nInvalid value for %1: %2.")
                                .arg(name.toQString(), typed.toQString())));
        return;
    }
    try
    {
        database->setSysVar(OdString(name), value.get());
    }
    catch (const OdError&)
    {
        io->Write(CTqString(QStringLiteral("\n%1 does not take the value %2.")
                                .arg(name.toQString(), typed.toQString())));
    }
}
