#include "TqAboutCommand.h"

#include <Tq/CTqUserIO.h>

#include <QCoreApplication>

CTqAboutCommand::CTqAboutCommand() : CTqModuleCommand(L"ABOUT", kTransparent | kNoUndoAtStart) {}

void CTqAboutCommand::execute(OdEdCommandContext* context)
{
    QString name = QCoreApplication::applicationName();
    if (!QCoreApplication::applicationVersion().isEmpty())
        name += QLatin1Char(' ') + QCoreApplication::applicationVersion();
    UserIO(context)->Write(CTqString(QLatin1Char('\n') + name));
}
