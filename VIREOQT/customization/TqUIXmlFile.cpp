#include "customization/TqUIXmlFile.h"

#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

QDomElement CTqUIXmlFile::FirstBelow(const QDomElement& root, const QString& tag)
{
    if (root.isNull())
        return QDomElement();
    return root.elementsByTagName(tag).at(0).toElement();
}

void CTqUIXmlFile::ShowXmlError(const QString& message, int line, int column, const QString& path)
{
    QWidget* parent = nullptr;
    if (CTqSystemServices* services = GetTqSystemServices())
        parent = dynamic_cast<QWidget*>(services->GetMainFrame());
    const QString title = parent ? parent->windowTitle() : QCoreApplication::applicationName();
    CTqMessageBox box(QMessageBox::Warning, title,
                      QStringLiteral("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                          .arg(message)
                          .arg(line)
                          .arg(column)
                          .arg(path),
                      QMessageBox::Ok, parent);
    box.exec();
}

bool CTqUIXmlFile::Read(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (CTqXmlDocumentReader::Parse(document, file, true, &message, &line, &column))
        return true;
    ShowXmlError(message, line, column, path);
    return false;
}

QDomDocument CTqUIXmlFile::NewDocument()
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    return document;
}

bool CTqUIXmlFile::Write(const QDomDocument& document, const QString& path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.toByteArray(4);
    if (file.write(bytes) != bytes.size())
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString CTqUIXmlFile::SetAside(const QString& path)
{
    const QString base = path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return QFile::copy(path, name) ? name : QString();
}

bool CTqUIXmlFile::IsTrue(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
