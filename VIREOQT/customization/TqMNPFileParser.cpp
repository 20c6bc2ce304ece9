#include "customization/TqMNPFileParser.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
bool mnpKeyword(const QString& line, const char* keyword)
{
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// Blocks end at the first line that begins with the letter E.
bool mnpEndsBlock(const QString& line)
{
    return line.startsWith(QLatin1Char('E'), Qt::CaseInsensitive);
}

// The text between `open` and the next `close`; empty, and found false, when either is
// missing.
QString mnpBetween(const QString& line, QChar open, QChar close, bool* found)
{
    *found = false;
    const qsizetype start = line.indexOf(open);
    const qsizetype stop = start < 0 ? -1 : line.indexOf(close, start + 1);
    if (stop < 0)
        return QString();
    *found = true;
    return line.mid(start + 1, stop - start - 1);
}
} // namespace

bool CTqMNPFileParser::LoadFile(const CTqString& path, CTqUIGroupImpl* group)
{
    const QString file = path.toQString();
    QFile input(file);
    if (!QFileInfo(file).isFile() || !input.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    CTqUIImpl* ui = GetTqUIImpl();
    if (!group)
    {
        const QFileInfo info(file);
        const CTqString name(info.baseName());
        if (!ui || ui->GetGroup(name))
            return false;
        const QString target = QDir::toNativeSeparators(info.path() + QDir::separator() +
                                                        info.baseName() + QStringLiteral(".xml"));
        std::unique_ptr<CTqUIGroupImpl> made(ui->CreateGroup(name, CTqString(target)));
        group = ui->AddGroup(std::move(made));
        if (!group)
            return false;
    }
    QTextStream stream(&input);
    return ReadStream(stream, group);
}

bool CTqMNPFileParser::ReadStream(QTextStream& stream, CTqUIGroupImpl* group)
{
    if (!group)
        return false;
    m_stream = &stream;
    m_group = group;
    ProcessLine(group->GetToolbarsImpl(), ReadLine());
    m_stream = nullptr;
    return true;
}

void CTqMNPFileParser::CreateItemId(const QString& prefix, const QString& macro, QString& out)
{
    QString command = macro;
    command.remove(QLatin1String("^P")).remove(QLatin1String("^C"));
    out = QStringLiteral("ID_MNP_") + prefix + QLatin1Char('_') + command;
}

QString CTqMNPFileParser::ReadLine()
{
    return m_stream->readLine().trimmed();
}

void CTqMNPFileParser::ProcessLine(CTqUIToolbarItemCollectionImpl* toolbars, QString line)
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIToolbarItemImpl* palette = nullptr;
    while (true)
    {
        if (mnpKeyword(line, "SETTINGS"))
        {
            CTqUIToolbarItemImpl* created = ui->CreateToolbarItem(0, CTqString());
            if (toolbars->Add(created))
            {
                palette = created;
                SetRootItemParam(palette);
            }
            else
                ui->DestroyToolbarItem(created);
        }
        else if (mnpKeyword(line, "BUTTONS") && palette)
            LoadButtons(palette->GetChildren(), palette->GetName().toQString());
        if (m_stream->atEnd())
            return;
        line = ReadLine();
    }
}

bool CTqMNPFileParser::SetRootItemParam(CTqUIToolbarItemImpl* palette)
{
    bool begun = false;
    bool ended = false;
    while (!m_stream->atEnd())
    {
        const QString line = ReadLine();
        if (mnpEndsBlock(line))
        {
            ended = true;
            break;
        }
        if (line.startsWith(QLatin1Char('B'), Qt::CaseInsensitive))
            begun = true;
        else if (mnpKeyword(line, "CAPTION"))
        {
            bool found = false;
            const QString title = mnpBetween(line, QLatin1Char('"'), QLatin1Char('"'), &found);
            palette->SetName(CTqString(title));
            palette->SetObjectName(
                CTqString(TqUIGroupId(m_group).toQString() + QLatin1Char('_') +
                          palette->GetUID().toQString()));
            palette->SetVisible(true);
        }
    }
    // The line right after the block's end is not looked at.
    if (!m_stream->atEnd())
        ReadLine();
    return begun && ended;
}

bool CTqMNPFileParser::LoadButtons(CTqUIToolbarItemCollectionImpl* buttons, const QString& prefix)
{
    CTqUIImpl* ui = GetTqUIImpl();
    bool begun = false;
    bool ended = false;
    while (!m_stream->atEnd())
    {
        QString line = ReadLine();
        if (mnpEndsBlock(line))
        {
            ended = true;
            break;
        }
        if (mnpKeyword(line, "BEGIN"))
        {
            begun = true;
            continue;
        }
        const bool bitmap = mnpKeyword(line, "BITMAPBUTTON");
        if (!bitmap && !mnpKeyword(line, "TEXTBUTTON"))
            continue;
        CTqUIToolbarItemImpl* item = ui->CreateToolbarItem(0, CTqString());
        QString rest = line.mid(bitmap ? 12 : 10).trimmed();
        if (bitmap)
            LoadBitmapButton(item, rest, prefix);
        else
            LoadTextButton(item, rest, prefix);
        if (!buttons->Add(item))
            ui->DestroyToolbarItem(item);
    }
    if (!m_stream->atEnd())
        ReadLine();
    return begun && ended;
}

bool CTqMNPFileParser::LoadBitmapButton(CTqUIToolbarItemImpl* item, QString& line,
                                        const QString& prefix)
{
    return LoadButton(item, line, prefix, false);
}

bool CTqMNPFileParser::LoadTextButton(CTqUIToolbarItemImpl* item, QString& line,
                                      const QString& prefix)
{
    return LoadButton(item, line, prefix, true);
}

bool CTqMNPFileParser::LoadButton(CTqUIToolbarItemImpl* item, QString& line, const QString& prefix,
                                  bool text)
{
    if (!line.contains(QLatin1Char('=')))
        return false;
    // Only the "=" after the keyword goes: one inside the macro is part of the command.
    line.remove(line.indexOf(QLatin1Char('=')), 1);
    line = line.trimmed();
    // Without a comma the whole line is the bitmap or the text.
    QString first = line.left(line.indexOf(QLatin1Char(',')));
    if (text)
        first.remove(QLatin1Char('"'));
    bool hasHelp = false;
    const QStringList help =
        mnpBetween(line, QLatin1Char('{'), QLatin1Char('}'), &hasHelp).split(QLatin1Char('|'));
    const QString helpText = hasHelp ? help.value(0) : QString();
    QString macro;
    if (line.contains(QLatin1Char('[')))
        if (const qsizetype close = line.indexOf(QLatin1Char(']')); close >= 0)
            macro = line.mid(close + 1);
    if (!macro.isEmpty())
    {
        macro.replace(QLatin1String("^^"), QLatin1String("^C^C"));
        CTqUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
        CTqUIItemDefinitionImpl* definition = definitions->FindByCommandName(CTqString(macro));
        QString id;
        CreateItemId(prefix, macro, id);
        if (!definition)
            definition = definitions->FindItem(CTqString(id));
        if (!definition)
        {
            CTqUIImpl* ui = GetTqUIImpl();
            definition = ui->CreateItemDefinition(CTqString(id));
            definition->SetOwnerGroup(m_group);
            definition->SetName(CTqString(text ? first : helpText));
            definition->SetCommand(CTqString(macro + QLatin1Char(' ')));
            if (hasHelp)
                definition->SetDescription(CTqString(helpText));
            if (text)
            {
                definition->SetSmallIconInfo(CTqString(), CTqString());
                definition->SetLargeIconInfo(CTqString(), CTqString());
            }
            else
                definition->SetLargeIconInfo(CTqString(first), CTqString());
            if (!definitions->Add(definition))
            {
                ui->DestroyItemDefinition(definition);
                definition = nullptr;
            }
        }
        item->SetDefinition(definition);
    }
    if (text)
        item->SetName(CTqString(first));
    else if (hasHelp)
        item->SetName(CTqString(helpText));
    return true;
}
