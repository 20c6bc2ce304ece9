// Menu command strings: "G" and "P" address a menu entry and change or query its grey
// ("~") and check ("!.") marks, "M" evaluates DIESEL, "I" chooses and shows an image menu.

#include "customization/TqUIImpl.h"

#include "commands/TqDIESELParser.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QString>

namespace
{
const QString kGrey = QStringLiteral("~");
const QString kChecked = QStringLiteral("!.");

// The image menu chosen by an "I=group.menu" string, shown by a later "I=*".
struct ImageMenuChoice
{
    QString group;
    QString menu;
    bool chosen = false;
};

ImageMenuChoice& imageMenuChoice()
{
    static ImageMenuChoice s_choice;
    return s_choice;
}

// "<first>.<second>=<state>" after the form letter; a missing part is empty.
struct Address
{
    QString first;
    QString second;
    QString state;
};

Address splitAddress(const QString& command)
{
    Address address;
    const QString rest = command.mid(1);
    const int point = int(rest.indexOf(QLatin1Char('.')));
    if (point < 0)
    {
        address.first = rest;
    }
    else
    {
        address.first = rest.left(point);
        const QString after = rest.mid(point + 1);
        const int equals = int(after.indexOf(QLatin1Char('=')));
        address.second = equals < 0 ? after : after.left(equals);
        if (equals >= 0)
            address.state = after.mid(equals + 1);
    }
    return address;
}

QString trimBlanks(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The first entry, depth first in collection order, whose definition has that id.
CTqUIMenuItemImpl* findByDefinitionId(const CTqUIMenuItemCollectionImpl& items, const QString& id)
{
    for (CTqUIMenuItemImpl* item : items)
    {
        const CTqUIItemDefinitionImpl* definition = item->GetDefinition();
        if (definition && definition->GetId().toQString().compare(id, Qt::CaseInsensitive) == 0)
            return item;
        if (CTqUIMenuItemImpl* found = findByDefinitionId(*item->GetChildren(), id))
            return found;
    }
    return nullptr;
}

// What the state after "=" does with an addressed action entry.
struct StateRule
{
    bool (*matches)(const QString& state);
    // Answers the result code; changes the name or fills the result text.
    int (*apply)(CTqUIMenuItemImpl& entry, const QString& command, CTqString& result);
};

QString marksOf(const QString& name)
{
    if (name.startsWith(kGrey))
        return kGrey;
    if (name.startsWith(kChecked))
        return kChecked;
    return QString();
}

const StateRule kStateRules[] = {
    {[](const QString& state) { return state.isEmpty(); },
     [](CTqUIMenuItemImpl& entry, const QString&, CTqString&)
     {
         const QString name = entry.GetName().toQString();
         entry.SetName(CTqString(name.mid(int(marksOf(name).size()))));
         return 5000;
     }},
    {[](const QString& state) { return state.startsWith(kGrey); },
     [](CTqUIMenuItemImpl& entry, const QString&, CTqString&)
     {
         entry.SetName(CTqString(kGrey + entry.GetName().toQString()));
         return 5000;
     }},
    {[](const QString& state) { return state.startsWith(kChecked); },
     [](CTqUIMenuItemImpl& entry, const QString&, CTqString&)
     {
         entry.SetName(CTqString(kChecked + entry.GetName().toQString()));
         return 5000;
     }},
    {[](const QString& state) { return state == QLatin1String("?"); },
     [](CTqUIMenuItemImpl& entry, const QString&, CTqString& result)
     {
         result = CTqString(marksOf(entry.GetName().toQString()));
         return 5100;
     }},
    {[](const QString& state) { return state == QLatin1String("#?"); },
     [](CTqUIMenuItemImpl& entry, const QString& command, CTqString& result)
     {
         result = CTqString(command.left(int(command.size()) - 2) +
                            marksOf(entry.GetName().toQString()));
         return 5100;
     }},
};

// A text spliced into a menu macro must stay one token: ";", a blank or a control
// character would end it and run the rest as further input.
bool menucmdIsMacroToken(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char(';') || c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    return !text.isEmpty();
}

int applyState(CTqUIMenuItemImpl* entry, const QString& state, const QString& command,
               CTqString& result)
{
    if (!entry || !entry->IsAction() || entry->IsSeparator())
        return 5000;
    for (const StateRule& rule : kStateRules)
        if (rule.matches(state))
            return rule.apply(*entry, command, result);
    return 5000;
}
} // namespace

int CTqUIImpl::Menucmd(CTqString command, CTqString& result)
{
    const QString text = command.toQString();
    if (text.isEmpty())
        return 5100;

    CTqUIMenuItemImpl* entry = nullptr;
    QString state;
    switch (text.front().unicode())
    {
    case 'G':
    {
        const Address address = splitAddress(text);
        state = address.state;
        if (const CTqUIGroupImpl* group = GetGroupImpl(CTqString(trimBlanks(address.first))))
            entry = findByDefinitionId(*group->GetMenusImpl(), trimBlanks(address.second));
        break;
    }
    case 'P':
    {
        const Address address = splitAddress(text);
        state = address.state;
        const int menuNumber = trimBlanks(address.first).toInt();
        const int itemNumber = trimBlanks(address.second).toInt();
        const auto* workspace = dynamic_cast<const CTqUIWorkspaceImpl*>(GetCurrentWorkspace());
        if (workspace && menuNumber >= 1 && itemNumber >= 1 &&
            menuNumber <= int(workspace->GetMenus().size()))
            entry = workspace->GetMenus()[menuNumber - 1]->GetChildren()->GetItem(
                unsigned(itemNumber - 1));
        break;
    }
    case 'M':
    {
        const int dollar = int(text.indexOf(QLatin1Char('$'), 1));
        if (dollar < 0)
            return 5000;
        CTqDIESELParser parser(ACTIVE_DOCUMENT(), true);
        OdResBufPtr unused;
        result = parser.ParseString(CTqString(text.mid(dollar)), unused);
        return result.empty() ? -5001 : 5100;
    }
    case 'I':
    {
        const int equals = int(text.indexOf(QLatin1Char('=')));
        if (equals < 0)
            return 5000;
        const QString rest = text.mid(equals + 1);
        const int point = int(rest.indexOf(QLatin1Char('.')));
        if (point >= 0)
        {
            ImageMenuChoice& choice = imageMenuChoice();
            choice.group = rest.left(point).trimmed();
            choice.menu = rest.mid(point + 1).trimmed();
            if (!choice.group.isEmpty() && !choice.menu.isEmpty())
            {
                const CTqUIGroupImpl* group = GetGroupImpl(CTqString(choice.group));
                choice.chosen = group && group->HasImageMenu(CTqString(choice.menu));
            }
        }
        else if (rest.contains(QLatin1Char('*')))
        {
            state = rest;
        }
        break;
    }
    default:
        return 5000;
    }

    state = trimBlanks(state);
    const int code = applyState(entry, state, text, result);
    if (text.front() == QLatin1Char('I') && state == QLatin1String("*") && imageMenuChoice().chosen)
    {
        const ImageMenuChoice& choice = imageMenuChoice();
        const CTqUIGroupImpl* group = GetGroupImpl(CTqString(choice.group));
        CTqSystemServices* services = GetTqSystemServices();
        if (!group || !services)
            return 5000;
        const QString base = QFileInfo(group->GetFileName().toQString()).completeBaseName();
        if (menucmdIsMacroToken(base) && menucmdIsMacroToken(choice.menu))
            services->SendStringToExecute(
                CTqString(QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(base, choice.menu)),
                nullptr);
        return 5000;
    }
    return code;
}
