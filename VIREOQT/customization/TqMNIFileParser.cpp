#include "customization/TqMNIFileParser.h"

#include "customization/TqMNUFileParser.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"

#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

namespace
{
bool mniKeyword(const QString& line, const char* keyword)
{
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// The text between the first two double quotes at or after `from`; `end` gets the position
// after the closing quote, or `from` when there is no pair.
QString mniQuoted(const QString& line, qsizetype from, qsizetype* end)
{
    *end = from;
    const qsizetype open = line.indexOf(QLatin1Char('"'), from);
    if (open < 0)
        return QString();
    const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return QString();
    *end = close + 1;
    return line.mid(open + 1, close - open - 1);
}
} // namespace

CTqMNIFileParser::CTqMNIFileParser(CTqUIGroupImpl* group) : m_group(group) {}

QString CTqMNIFileParser::GetLine()
{
    if (!m_pushBack)
        m_line = CTqMNUFileParser::ReadJoinedLine(*m_stream);
    m_pushBack = false;
    return m_line;
}

bool CTqMNIFileParser::LoadFile(const CTqString& path, bool)
{
    const QString file = path.toQString();
    if (!m_group || !QFileInfo(file).isFile())
        return false;
    const QString name = QFileInfo(file).baseName();
    if (CTqUIImpl* ui = GetTqUIImpl(); ui && ui->GetGroup(CTqString(name)))
        return false;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&input);
    const QString encoding = CTqUtils::DetermineCharFormat(file);
    if (const auto known = QStringConverter::encodingForName(encoding.toUtf8().constData()))
        stream.setEncoding(*known);
    else
        stream.setEncoding(QStringConverter::System);
    return ReadStream(stream, name);
}

bool CTqMNIFileParser::ReadStream(QTextStream& stream, const QString& groupName)
{
    if (!m_group)
        return false;
    m_stream = &stream;
    m_pushBack = false;
    m_inside = false;
    const int form = CheckFileType();
    stream.seek(0);
    if (form == 1)
    {
        m_group->SetName(CTqString(groupName));
        ProcessLine(nullptr, m_group->GetImageItemsImpl(), GetLine());
    }
    m_stream = nullptr;
    return form == 1;
}

int CTqMNIFileParser::CheckFileType()
{
    QString line = m_stream->readLine();
    while (!m_stream->atEnd())
    {
        const QString text = line.trimmed();
        if (!text.startsWith(QLatin1Char('/')) &&
            text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)
                    .compare(QLatin1String("ICONMENU"), Qt::CaseInsensitive) == 0)
            return 1;
        line = m_stream->readLine();
    }
    return 2;
}

void CTqMNIFileParser::ProcessLine(CTqUIImageItemImpl* menu, CTqUIImageItemCollectionImpl* items,
                                   QString line)
{
    CTqUIImpl* ui = GetTqUIImpl();
    while (true)
    {
        const QString text = line.trimmed();
        qsizetype end = 0;
        if (mniKeyword(text, "BEGIN"))
            m_inside = true;
        else if (mniKeyword(text, "END"))
            m_inside = false;
        else if (mniKeyword(text, "CAPTION"))
        {
            const QString title = mniQuoted(text, 0, &end);
            if (menu)
                menu->SetUITitleName(CTqString(title));
        }
        else if (mniKeyword(text, "MENUNAME"))
        {
            // Each menu name makes the new image menu the current one for the rest of the
            // file; taking it here instead of one reading frame per menu keeps deep files
            // off the stack.
            CTqUIImageItemImpl* created = ui->CreateImageItem(CTqString(), CTqString());
            created->SetName(CTqString(mniQuoted(text, 0, &end)));
            if (m_group->GetImageItemsImpl()->Add(created))
            {
                menu = created;
                items = created->GetChildrenImpl();
            }
            else
                ui->DestroyImageItem(created);
        }
        else if (mniKeyword(text, "MENUITEM") && m_inside)
            AddPicture(items, text);
        if (AtEnd())
            return;
        line = GetLine();
    }
}

void CTqMNIFileParser::AddPicture(CTqUIImageItemCollectionImpl* items, const QString& line)
{
    CTqUIImpl* ui = GetTqUIImpl();
    qsizetype afterLabel = 0;
    const QString label = mniQuoted(line, 0, &afterLabel);
    CTqUIImageItemImpl* item = ui->CreateImageItem(CTqString(label), CTqString());

    // label, image, command: without the commas the later parts are empty.
    QString image;
    QString command;
    if (const qsizetype first = line.indexOf(QLatin1Char(','), afterLabel); first >= 0)
    {
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
        image = (second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1))
                    .trimmed();
        if (second >= 0)
            command = line.mid(second + 1).trimmed();
    }
    if (const qsizetype open = image.indexOf(QLatin1Char('(')); open >= 0)
    {
        QString library = image.left(open).trimmed();
        if (!library.isEmpty())
        {
            if (!library.endsWith(QLatin1String(".ilb"), Qt::CaseInsensitive) &&
                !library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
                library += QStringLiteral(".ilb");
            item->SetImageLibFile(CTqString(library));
        }
        const qsizetype close = image.indexOf(QLatin1Char(')'), open + 1);
        image = (close < 0 ? image.mid(open + 1) : image.mid(open + 1, close - open - 1)).trimmed();
    }
    item->SetImageName(CTqString(image));
    command.remove(QLatin1String("[ZVMD]"));
    command.replace(QLatin1String("^^"), QLatin1String("^C^C"));

    QString id;
    CTqMNUFileParser::CreateImageMenuItemId(label, command, id);
    CTqUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
    CTqUIItemDefinitionImpl* definition = definitions->FindItem(CTqString(id));
    if (!definition)
    {
        definition = ui->CreateItemDefinition(CTqString(id));
        QString converted = command;
        isImageMenuCommand(command, converted);
        definition->SetCommand(CTqString(converted));
        definition->SetName(CTqString(label));
        definition->SetDescription(CTqString(label));
        if (!definitions->Add(definition))
        {
            ui->DestroyItemDefinition(definition);
            definition = nullptr;
        }
    }
    item->SetDefinition(definition);
    if (!items->Add(item))
        ui->DestroyImageItem(item);
}

bool CTqMNIFileParser::isImageMenuCommand(const QString& command, QString& out)
{
    QString text = command;
    text.remove(QLatin1String("^C"));
    if (!text.startsWith(QLatin1String("ICONMENU"), Qt::CaseInsensitive))
        return false;
    const qsizetype first = text.indexOf(QLatin1Char(';'), 8);
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char(';'), first + 1);
    if (second < 0)
        return false;
    const QString group = text.mid(first + 1, second - first - 1);
    const QString rest = text.mid(second + 1);
    // The names become fields of a command line: a further ";" would add commands of its own.
    if (rest.isEmpty() || rest.contains(QLatin1Char(';')))
        return false;
    out = QStringLiteral("^C^CIMAGEMENU;") + group + QLatin1Char(';') + rest.trimmed() +
          QLatin1Char(';');
    return true;
}
