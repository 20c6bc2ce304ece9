#include "customization/TqCUIImportCommand.h"

#include "customization/TqUIImpl.h"

#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QString>

namespace
{
OdSmartPtr<CTqCUIImportCommand> s_cuiImportCommand;

} // namespace

void CTqCUIImportCommand::Create()
{
    Register(s_cuiImportCommand);
}

void CTqCUIImportCommand::Destroy()
{
    Unregister(s_cuiImportCommand);
}

void CTqCUIImportCommand::execute(OdEdCommandContext* context)
{
    auto* io = context ? dynamic_cast<CTqUserIO*>(context->userIO()) : nullptr;
    if (!io)
        return;
    CTqString path;
    if (io->GetString(true, CTqString(L"\nEnter name of CUI file to import: "), CTqString(L""),
                      &path) != tqres::kOk ||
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
