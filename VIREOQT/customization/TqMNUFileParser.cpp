#include "customization/TqMNUFileParser.h"

#include "commands/TqDIESELParser.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QStringConverter>

#include <memory>

namespace
{

QString trimLeft(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    return text.mid(i);
}

QString trimRight(const QString& text)
{
    int i = text.size();
    while (i > 0 && text[i - 1].isSpace())
        --i;
    return text.left(i);
}

bool isComment(const QString& line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char('/'));
}

// id[label]macro; a missing bracket leaves the later parts empty.
void splitItem(const QString& line, QString& id, QString& label, QString& macro)
{
    const int open = line.indexOf(QLatin1Char('['));
    if (open < 0)
    {
        id = line.trimmed();
        label.clear();
        macro.clear();
        return;
    }
    id = line.left(open).trimmed();
    const int close = line.indexOf(QLatin1Char(']'), open + 1);
    label = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    macro = close < 0 ? QString() : line.mid(close + 1);
}

// The group's definition of that id, else a new one added to the group.
CTqUIItemDefinitionImpl* definitionFor(CTqUIGroupImpl* group, const QString& id, bool* made)
{
    CTqUIItemDefinitionCollectionImpl* definitions = group->GetUIItemDefinitionsImpl();
    if (CTqUIItemDefinitionImpl* found = definitions->FindItem(CTqString(id)))
    {
        *made = false;
        return found;
    }
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIItemDefinitionImpl* definition = ui->CreateItemDefinition(CTqString(id));
    if (!definitions->Add(definition))
    {
        ui->DestroyItemDefinition(definition);
        *made = false;
        return nullptr;
    }
    *made = true;
    return definition;
}

// Counts the levels a submenu reading has open; one for the whole process, as the
// original reader kept it.
int iMenuStartCount = 0;

// Submenus are opened this deep at most; a deeper "->" entry is read as a plain entry,
// so that no file can exhaust the stack.
constexpr int kMaxSubmenuDepth = 64;

} // namespace

CTqMNUFileParser::CTqMNUFileParser(CTqUIGroupImpl* group) : m_group(group) {}

QString CTqMNUFileParser::GetLine()
{
    if (!m_pushBack)
    {
        m_line = m_stream->readLine();
        while (m_line.endsWith(QLatin1Char('+')) && !m_stream->atEnd())
        {
            m_line.chop(1);
            m_line += m_stream->readLine();
        }
    }
    m_pushBack = false;
    return m_line;
}

bool CTqMNUFileParser::LoadFile(const CTqString& path, bool)
{
    QFile file(path.toQString());
    if (!m_group || !file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    const QString encoding = CTqUtils::DetermineCharFormat(path.toQString());
    if (const auto known = QStringConverter::encodingForName(encoding.toUtf8().constData()))
        stream.setEncoding(*known);
    else
        stream.setEncoding(QStringConverter::System);
    m_fromFile = true;
    return ParseSectioned(stream, QFileInfo(path.toQString()).baseName());
}

bool CTqMNUFileParser::ParseSectioned(QTextStream& stream, const QString& baseName)
{
    m_stream = &stream;
    m_baseName = baseName;
    m_pushBack = false;
    const int form = CheckFileType();
    stream.seek(0);
    m_pushBack = false;
    // The resource-script form (MENU, POPUP, MENUITEM) has no reader here.
    const bool read = form == 1 && ParseAcadMNU();
    m_stream = nullptr;
    return read;
}

int CTqMNUFileParser::CheckFileType()
{
    QString line = m_stream->readLine();
    while (true)
    {
        if (m_stream->atEnd())
            return 3;
        line = trimLeft(line);
        if (!line.startsWith(QLatin1Char('/')))
        {
            const QString first = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (first.left(3).compare(QLatin1String("***"), Qt::CaseInsensitive) == 0)
                return 1;
            if (first == QLatin1String("MENU"))
                return 2;
        }
        line = m_stream->readLine();
    }
}

int CTqMNUFileParser::GetSectionType(const QString& name, int& number)
{
    struct Section
    {
        const char* keyword;
        int skip;
        int type;
    };
    static const Section kSections[] = {
        {"BUTTONS", 7, 1},      {"AUX", 3, 0},      {"POP", 3, 2},   {"TABLET", 6, 4},
        {"HELPSTRINGS", 11, 5}, {"TOOLBARS", 8, 6}, {"IMAGE", 5, 3}, {"ICON", 5, 3}};
    const QString upper = name.toUpper();
    for (const Section& section : kSections)
        if (upper.contains(QLatin1String(section.keyword)))
        {
            bool ok = false;
            number = upper.mid(section.skip).toInt(&ok);
            if (!ok)
                number = 0;
            return section.type;
        }
    number = 0;
    return 7;
}

bool CTqMNUFileParser::ParseAcadMNU()
{
    bool named = false;
    CTqUIImpl* ui = GetTqUIImpl();
    while (!AtEnd())
    {
        QString line = trimLeft(GetLine());
        if (isComment(line) || line.left(3) != QLatin1String("***"))
            continue;
        const QStringList parts = line.mid(3).split(QLatin1Char('='));
        if (parts.size() == 2)
        {
            if (parts[0] != QLatin1String("MENUGROUP"))
                continue;
            m_group->SetName(CTqString(parts[1]));
            named = true;
            if (ui->GetGroup(CTqString(parts[1])))
                return false;
            continue;
        }
        if (parts.size() > 2)
            continue;
        if (!named)
        {
            if (m_fromFile)
            {
                m_group->SetName(CTqString(m_baseName));
                if (ui->GetGroup(CTqString(m_baseName)))
                    return false;
            }
            named = true;
            SkipReadLine(true);
            continue;
        }
        int number = 0;
        switch (GetSectionType(parts[0], number))
        {
        case 2:
            LoadMenu(number);
            break;
        case 6:
            LoadToolbars();
            break;
        default:
            // Buttons, image menus, tablet and help sections have no place in this model.
            break;
        }
    }
    return true;
}

void CTqMNUFileParser::LoadMenu(int number)
{
    CTqUIMenuItemCollectionImpl* target =
        number >= 1 && number <= 499 ? m_group->GetMenusImpl() : m_group->GetContextMenusImpl();
    QString alias;
    while (!AtEnd())
    {
        const QString line = trimLeft(GetLine());
        if (line.startsWith(QLatin1String("***")))
        {
            SkipReadLine(true);
            return;
        }
        if (line.startsWith(QLatin1String("**")))
        {
            alias = trimRight(line.mid(2));
            continue;
        }
        if (isComment(line))
            continue;
        QString id;
        QString label;
        QString macro;
        splitItem(line, id, label, macro);
        auto* menu = new CTqUIMenuItemImpl();
        menu->SetUID(id.isEmpty() ? CTqUIImpl::CreateUniqueID() : CTqString(id));
        menu->SetName(CTqString(label));
        menu->AddAlias(CTqString(QStringLiteral("POP%1").arg(number)));
        menu->AddAlias(CTqString(alias));
        target->Add(menu);
        LoadMenuChilds(menu->GetChildren());
        return;
    }
}

QString CTqMNUFileParser::ConvertMacro(const QString& macro) const
{
    QString converted;
    return isImageMenuCommand(macro, converted) ? converted : macro;
}

int CTqMNUFileParser::LoadMenuChilds(CTqUIMenuItemCollectionImpl* collection)
{
    int result = 0;
    while (!AtEnd())
    {
        const QString line = GetLine().trimmed();
        if (isComment(line))
            continue;
        if (line.startsWith(QLatin1String("***")))
        {
            SkipReadLine(true);
            return result;
        }
        QString id;
        QString label;
        QString macro;
        splitItem(line, id, label, macro);
        auto* item = new CTqUIMenuItemImpl();
        collection->Add(item);
        if (label == QLatin1String("--") || label == QLatin1String("~--"))
        {
            item->SetToSeparator();
            continue;
        }
        if (label.startsWith(QLatin1String("->")) && iMenuStartCount < kMaxSubmenuDepth)
        {
            ++iMenuStartCount;
            QString name = label.mid(2);
            name.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
            item->SetName(CTqString(name));
            const int closed = LoadMenuChilds(item->GetChildren());
            --iMenuStartCount;
            if (closed <= 0)
            {
                result = closed;
                continue;
            }
            result = closed - 1;
            if (iMenuStartCount > 0)
                return result;
            iMenuStartCount = 0;
            continue;
        }
        bool stop = false;
        if (label.contains(QLatin1String("<-")))
        {
            result += label.count(QLatin1String("<-")) - 1;
            label = label.mid(label.lastIndexOf(QLatin1String("<-")) + 2);
            stop = true;
        }
        if (id.isEmpty())
            id = CTqUIImpl::CreateUniqueID().toQString();
        QString keyText;
        if (const int tab = label.indexOf(QLatin1String("\\t")); tab >= 0)
        {
            keyText = label.mid(tab + 2);
            label = label.left(tab);
        }
        bool made = false;
        CTqUIItemDefinitionImpl* definition = definitionFor(m_group, id, &made);
        if (definition && made)
        {
            definition->SetCommand(CTqString(ConvertMacro(macro)));
            definition->SetName(CTqString(label));
            definition->SetDescription(CTqString(label));
        }
        if (definition && !keyText.isEmpty())
        {
            OdSmartPtr<OdResBuf> token;
            const CTqString shown =
                CTqDIESELParser(ACTIVE_DOCUMENT(), true).ParseString(CTqString(label), token);
            auto* key = new CTqUIAcceleratorImpl(CTqString());
            key->SetDefinition(definition);
            key->SetKeySequence(QKeySequence(keyText));
            key->SetName(shown);
            if (!m_group->GetAccelerators()->Add(key))
                delete key;
        }
        item->SetDefinition(definition);
        if (label.startsWith(QLatin1Char('/')))
        {
            label.replace(QLatin1Char('/'), QLatin1Char('&'));
            label.remove(1, 1);
        }
        label.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        item->SetName(CTqString(label));
        if (stop)
            return result;
    }
    return result;
}

void CTqMNUFileParser::LoadToolbars()
{
    std::unique_ptr<CTqUIToolbarItemImpl> current;
    const QString groupId = m_group->GetID().toQString();
    auto finish = [&]()
    {
        if (current)
            m_group->GetToolbarCollection()->Add(current.release());
    };
    while (!AtEnd())
    {
        const QString line = GetLine().trimmed();
        if (isComment(line))
            continue;
        if (line.startsWith(QLatin1String("***")))
        {
            SkipReadLine(true);
            break;
        }
        if (line.startsWith(QLatin1String("**")))
        {
            finish();
            continue;
        }
        if (line == QLatin1String("[--]"))
        {
            if (current)
            {
                auto* separator = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString());
                separator->SetToSeparator();
                current->GetChildren()->Add(separator);
            }
            continue;
        }
        QString id;
        QString bracket;
        QString macro;
        splitItem(line, id, bracket, macro);
        if (id.isEmpty())
            id = CTqUIImpl::CreateUniqueID().toQString();
        macro = ConvertMacro(macro);
        const int paren = bracket.indexOf(QLatin1Char('('));
        const QString function = paren < 0 ? bracket.trimmed() : bracket.left(paren).trimmed();
        QString argumentText = paren < 0 ? QString() : bracket.mid(paren + 1);
        if (argumentText.contains(QLatin1Char(')')))
            argumentText.chop(1);
        QStringList arguments = argumentText.split(QLatin1Char(','));
        if (argumentText.isEmpty())
            continue;
        arguments[0].remove(QLatin1Char('"'));
        if (function == QLatin1String("_Toolbar"))
        {
            current =
                std::make_unique<CTqUIToolbarItemImpl>(CTqUIToolbarItem::kButton, CTqString(id));
            current->SetName(CTqString(arguments[0]));
            current->SetObjectName(CTqString(groupId + QLatin1Char('_') + id));
        }
        else if (function == QLatin1String("_Button"))
        {
            bool made = false;
            CTqUIItemDefinitionImpl* definition = definitionFor(m_group, id, &made);
            if (!definition)
                continue;
            if (definition->GetCommand().empty())
                definition->SetCommand(CTqString(macro));
            if (definition->GetName().empty())
                definition->SetName(CTqString(arguments[0]));
            auto icon = [&](int index)
            {
                QString text = arguments.value(index);
                return text.remove(QLatin1Char('"')).trimmed();
            };
            const QString small = icon(1);
            const QString large = arguments.size() == 3 ? icon(2) : small;
            CTqString resource;
            if (definition->GetSmallIconInfo(resource).empty())
                definition->SetSmallIconInfo(CTqString(small), CTqString());
            if (definition->GetLargeIconInfo(resource).empty())
                definition->SetLargeIconInfo(CTqString(large), CTqString());
            if (!current)
                continue;
            auto* button = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString());
            button->SetName(CTqString(arguments[0]));
            current->GetChildren()->Add(button);
            button->SetDefinition(definition);
        }
    }
    finish();
}

bool CTqMNUFileParser::isImageMenuCommand(const QString& macro, QString& out) const
{
    const int start = macro.indexOf(QLatin1String("$I="));
    if (start < 0)
        return false;
    QString rest = macro.mid(start + 3);
    QString group;
    if (const int dot = rest.indexOf(QLatin1Char('.')); dot >= 0)
    {
        group = rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    else
        group = m_group ? m_group->GetName().toQString() : QString();
    const int star = rest.indexOf(QLatin1String("$I=*"));
    out = star < 0 ? QString()
                   : QStringLiteral("^C^CIMAGEMENU;") + group + QLatin1Char(';') +
                         trimRight(rest.left(star)) + QLatin1Char(';');
    return true;
}
