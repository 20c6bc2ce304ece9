#include "customization/TqCUIImportCommand.h"

#include "customization/TqUIImpl.h"

#include <Tq/CTqUserIO.h>

#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QString>

namespace
{
OdSmartPtr<CTqCUIImportCommand> s_cuiImportCommand;

constexpr int kCUIImportAccepted = 5100;
} // namespace

void CTqCUIImportCommand::Create()
{
    if (!s_cuiImportCommand.isNull())
        return;
    struct Made : CTqCUIImportCommand
    {
    };
    s_cuiImportCommand = OdSmartPtr<CTqCUIImportCommand>(new OdRxObjectImpl<Made>(), kOdRxObjAttach);
    odedRegCmds()->addCommand(s_cuiImportCommand.get());
}

void CTqCUIImportCommand::Destroy()
{
    if (s_cuiImportCommand.isNull())
        return;
    odedRegCmds()->removeCmd(s_cuiImportCommand.get());
    s_cuiImportCommand.release();
}

const OdString CTqCUIImportCommand::groupName() const
{
    return OdString(GetBuiltInGroupName());
}

const OdString CTqCUIImportCommand::globalName() const
{
    return OdString(L"_CUIIMPORT");
}

const OdString CTqCUIImportCommand::localName() const
{
    return OdString(L"CUIIMPORT");
}

OdInt32 CTqCUIImportCommand::flags() const
{
    return kNoUndoAtStart;
}

void CTqCUIImportCommand::execute(OdEdCommandContext* context)
{
    auto* io = context ? dynamic_cast<CTqUserIO*>(context->userIO()) : nullptr;
    if (!io)
        return;
    CTqString path;
    if (io->GetString(true, CTqString(L"\nEnter name of CUI file to import: "), CTqString(L""),
                      &path) != kCUIImportAccepted ||
        path.empty())
        return;
    // A zipped package becomes a group of its own, written beside it as a group file.
    const bool package = path.toQString().endsWith(QLatin1String(".cuix"), Qt::CaseInsensitive);
    const bool read = package ? GetTqUIImpl()->LoadResourceFile(path, nullptr)
                              : GetTqUIImpl()->LoadCUIFile(path, false);
    io->Write(CTqString(
        (read ? QStringLiteral("\n%1 is imported.")
              : QStringLiteral("\nNothing was imported from %1."))
            .arg(path.toQString())));
}
