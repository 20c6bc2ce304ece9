#include "TqAboutCommand.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>

CTqAboutCommand::CTqAboutCommand() : CTqModuleCommand(L"ABOUT", kTransparent | kNoUndoAtStart) {}

void CTqAboutCommand::execute(OdEdCommandContext* context)
{
    const CTqSystemServices* services = GetTqSystemServices();
    // The product's own version once the services run, else the one the process was given.
    const QString version = services != nullptr ? services->GetVersion().toQString()
                                                : QCoreApplication::applicationVersion();
    QString name = QCoreApplication::applicationName();
    if (!version.isEmpty())
        name += QLatin1Char(' ') + version;
    UserIO(context)->Write(CTqString(QLatin1Char('\n') + name));
    // Which solid modeller the CAD library was built with decides whether solids can be
    // edited; the services know it once the library runs.
    if (services != nullptr)
    {
        const int modeller = services->GetModelerManufacture();
        UserIO(context)->Write(CTqString(
            modeller == 0 ? QStringLiteral("\nSolid modelling: not available")
                          : QStringLiteral("\nSolid modelling: modeller %1").arg(modeller)));
    }
}
