#include <Tq/CTqCommand.h>
#include <Tq/CTqUtils.h>

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

void CTqCommand::OpenHelp()
{
    QString folder = CTqUtils::applicationDirPath().toQString();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString index =
        QDir::cleanPath(folder + QStringLiteral("/../share/vireoqt/help/index.html"));
    standin::CallLog::add("kernel", "open help " + index.toStdString());
    // A headless run has no desktop to show it on.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(index));
}
