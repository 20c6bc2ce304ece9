#include <Tq/CTqAuditInfoToFile.h>

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QTextStream>

void CTqAuditInfoToFile::outputString(const CTqString& line)
{
    writeToFile(line);
    if (CTqSystemServices* services = GetTqSystemServices())
        services->AuditPrintReport(this, line);
}

void CTqAuditInfoToFile::writeToFile(const CTqString& line)
{
    if (!m_pAuditFile)
        return;
    QTextStream stream(m_pAuditFile);
    stream << line.toQString() << '\n';
    stream.flush();
}
