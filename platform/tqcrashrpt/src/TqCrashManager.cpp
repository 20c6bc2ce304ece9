#include <TqCrashRpt/CTqCrashManager.h>

#include "CrashRptState.h"

#include <StandIn/CallLog.h>

#include <QString>
#include <QStringList>

namespace
{
void log(const QString& line)
{
    standin::CallLog::add(tqcrashrpt::kLogName, line.toStdString());
}

QString quoted(const CTqString& text)
{
    return QLatin1Char('"') + text.toQString() + QLatin1Char('"');
}
} // namespace

bool CTqCrashManager::install(const CTqString& appName, const CTqString& version,
                              CTqCrashCallback callback, const CTqString& identity1,
                              const CTqString& identity2, const CTqString& identity3,
                              const int* categories, int flags, const CTqString& url,
                              const CTqString& messagesFolder, const CTqString& tempFolder,
                              const CTqString& proxyConfigFile, const CTqString& usageIdentity)
{
    m_callback = callback;
    QStringList numbers;
    for (const int* p = categories; p && *p != 0; ++p)
        numbers << QString::number(*p);
    numbers << QStringLiteral("0");
    const QStringList parts = {
        quoted(appName),
        quoted(version),
        callback ? QStringLiteral("callback") : QStringLiteral("no callback"),
        quoted(identity1),
        quoted(identity2),
        quoted(identity3),
        QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
        QString::number(flags),
        quoted(url),
        quoted(messagesFolder),
        quoted(tempFolder),
        quoted(proxyConfigFile),
        quoted(usageIdentity),
    };
    log(QStringLiteral("install ") + parts.join(QLatin1Char(' ')));
    return true;
}

void CTqCrashManager::addFile(const CTqString& path, const CTqString& description)
{
    log(QStringLiteral("addFile ") + quoted(path) + QLatin1Char(' ') + quoted(description));
}

void CTqCrashManager::close()
{
    log(QStringLiteral("close"));
}

CTqCrashManager* GetCrashManager()
{
    auto& s = tqcrashrpt::state();
    if (!s.managerAvailable)
        return nullptr;
    if (!s.manager)
        s.manager = std::make_unique<CTqCrashManager>();
    return s.manager.get();
}
