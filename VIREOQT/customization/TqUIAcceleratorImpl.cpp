/*
 * Binds a key sequence to a command definition and keeps that binding live as CTqShortcut objects
 * on the application's windows. Keys read from XML, a patch or a foreign menu file end in
 * SetKeySequence, which stores them and puts one shortcut on each window GetAcceleratorWindows
 * lists. No pointers to those shortcuts are kept: they are children of their windows and are found
 * again by object name, which ShortcutName derives from the keys. The definition has to be set
 * before the keys, because each live shortcut is made with the definition held at that moment.
 */
#include "customization/TqUIAcceleratorImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqCommandWindow.h"
#include "customization/TqShortcut.h"
#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqPredefinedShortcut.h"

#include <TqCommandsBase/CTqPropertiesWindow.h>

#include <QDomDocument>
#include <QDomElement>
#include <QMainWindow>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// keepBuiltIn leaves a built-in function key standing: a key that goes away must not take
// the F-key shortcut restored in its place with it.
void deleteLiveShortcut(QWidget* window, const QString& name, bool keepBuiltIn)
{
    // The search covers the window's whole child tree, but only the first match goes, as the
    // function returns right after the delete.
    for (QShortcut* live : window->findChildren<QShortcut*>(name))
    {
        // SetKeySequence passes false, so a built-in key gives way too: Qt treats two enabled
        // shortcuts of the same keys in one window as ambiguous and activates neither normally.
        if (keepBuiltIn && qobject_cast<CTqPredefinedShortcut*>(live))
            continue;
        // Cut the connections first, so that no receiver hears the destroyed signal of the
        // shortcut.
        live->disconnect();
        delete live;
        return;
    }
}

} // namespace

CTqUIAcceleratorImpl::CTqUIAcceleratorImpl(const CTqString& uid) : m_uid(uid) {}

CTqUIAcceleratorImpl::~CTqUIAcceleratorImpl()
{
    // A key that put nothing up, being obsolete or set while no window existed, must not take off
    // a shortcut of the same name that another key put up.
    if (m_installed)
        RemoveKeySequence(m_keys);
    if (m_definition)
        m_definition->DelRef();
}

void CTqUIAcceleratorImpl::SetOwnerGroup(CTqUIGroup* group)
{
    // The group is stored first because the check reads m_group.
    m_group = group;
    CheckDefinitionGroup();
}

void CTqUIAcceleratorImpl::SetDefinition(CTqUIItemDefinitionImpl* definition)
{
    TqUISetDefinitionLink(m_definition, definition, m_group);
}

void CTqUIAcceleratorImpl::CheckDefinitionGroup()
{
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

QString CTqUIAcceleratorImpl::ShortcutName(const QKeySequence& keys)
{
    // Portable text does not change with platform or language, so one string serves as object name
    // and as saved attribute, for example "Ctrl+S".
    return keys.toString(QKeySequence::PortableText);
}

// Collects the words in the toolkit's spelling and lets QKeySequence parse the joined text.
// "CONTROL+SHIFT" with "VK_F3" gives the parts Ctrl, Shift and F3, hence "Ctrl+Shift+F3".
QKeySequence CTqUIAcceleratorImpl::MenuFileKeys(const QString& modifiers, const QString& key)
{
    static const std::pair<const char*, const char*> kModifiers[] = {
        {"CONTROL", "Ctrl"}, {"CTRL", "Ctrl"}, {"SHIFT", "Shift"}, {"ALT", "Alt"}};
    // Key names of those files that the toolkit spells otherwise.
    static const std::pair<const char*, const char*> kKeys[] = {
        {"ESCAPE", "Esc"},          {"INSERT", "Ins"},      {"DELETE", "Del"},
        {"PAGEUP", "PgUp"},         {"PAGEDOWN", "PgDown"}, {"PRIOR", "PgUp"},
        {"NEXT", "PgDown"},         {"RETURN", "Return"},   {"BACK", "Backspace"},
        {"BACKSPACE", "Backspace"}, {"SPACE", "Space"},     {"TAB", "Tab"}};
    QStringList parts;
    for (const QString& word : modifiers.split(QLatin1Char('+'), Qt::SkipEmptyParts))
    {
        const QString upper = word.trimmed().toUpper();
        if (upper.isEmpty() || upper == QLatin1String("NONE"))
            continue;
        const auto known =
            std::find_if(std::begin(kModifiers), std::end(kModifiers),
                         [&](const auto& entry) { return upper == QLatin1String(entry.first); });
        // An unknown modifier voids the whole key; skipping it would bind the command to a
        // different key than the file names.
        if (known == std::end(kModifiers))
            return QKeySequence();
        // Two spellings of one modifier count once: "CONTROL+CTRL" yields a single Ctrl.
        if (!parts.contains(QLatin1String(known->second)))
            parts << QLatin1String(known->second);
    }
    QString name = key.trimmed();
    // The length test leaves a bare "VK_" as it is instead of making an empty name of it.
    if (name.startsWith(QLatin1String("VK_"), Qt::CaseInsensitive) && name.size() > 3)
        name = name.mid(3);
    const QString upper = name.toUpper();
    // "NUMPAD5" has seven characters with the digit at index 6, so it becomes the parts Num and 5,
    // that is "Num+5". The name is then cleared so that it is not appended a second time.
    if (upper.startsWith(QLatin1String("NUMPAD")) && upper.size() == 7 && upper[6].isDigit())
    {
        parts << QStringLiteral("Num") << upper.mid(6);
        name.clear();
    }
    else
        for (const auto& [file, toolkit] : kKeys)
            if (upper == QLatin1String(file))
                name = QLatin1String(toolkit);
    if (!name.isEmpty())
        parts << (name.size() == 1 ? name.toUpper() : name);
    // Modifiers alone are no key: "CONTROL" with an empty key name leaves Ctrl as the last part
    // and is turned down here.
    if (parts.isEmpty() || parts.last() == QLatin1String("Ctrl") ||
        parts.last() == QLatin1String("Shift") || parts.last() == QLatin1String("Alt"))
        return QKeySequence();
    const QKeySequence keys =
        QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
    // One key only: text the toolkit cannot read makes an empty or a longer sequence.
    return keys.count() == 1 && keys[0].key() != Qt::Key_unknown ? keys : QKeySequence();
}

void CTqUIAcceleratorImpl::SetKeySequence(const QKeySequence& keys)
{
    // Stored ahead of the obsolete test, so that an obsolete key still has its keys for saving and
    // comparing.
    m_keys = keys;
    // An obsolete key is on its way out of the model: it must not take the live shortcut
    // of its keys away from the key of another group that still holds them.
    if (m_obsolete)
        return;
    const QString name = ShortcutName(keys);
    for (QWidget* window : GetAcceleratorWindows())
    {
        // The old shortcut goes before the new one is made; afterwards both would carry the same
        // name and the search could hit the new one.
        deleteLiveShortcut(window, name, false);
        // The window is the parent, so Qt deletes the shortcut along with it.
        auto* live =
            new CTqShortcut(m_definition, keys, window, nullptr, nullptr, Qt::WindowShortcut);
        live->setObjectName(name);
        // Set only inside the loop: with no window to take a shortcut the flag stays as it was.
        m_installed = true;
    }
}

void CTqUIAcceleratorImpl::RemoveKeySequence(const QKeySequence& keys)
{
    const QString name = ShortcutName(keys);
    for (QWidget* window : GetAcceleratorWindows())
        deleteLiveShortcut(window, name, true);
}

QList<QWidget*> CTqUIAcceleratorImpl::GetAcceleratorWindows()
{
    QList<QWidget*> windows;
    CTqMainWindowImpl* window = TqMainWindow();
    // Before the main window exists the list is empty, and the loops over it do nothing.
    if (!window)
        return windows;
    windows.append(window->GetQWidget());
    CTqCommandWindow* commandWindow = window->GetCommandWindow();
    if (commandWindow && commandWindow->GetSecondCommandWindow())
        windows.append(commandWindow->GetSecondCommandWindow());
    CTqDocumentWindowManager* manager = window->GetDocumentWindowManager();
    // A Qt::WindowShortcut works only while the top-level window of its parent is active, so in
    // top-level mode each separate window needs a shortcut of its own. In the other mode the list
    // ends here.
    if (!manager || !manager->IsTopLevelMode())
        return windows;
    for (QWidget* own : {static_cast<QWidget*>(commandWindow),
                         static_cast<QWidget*>(window->GetPropertiesWindow()),
                         static_cast<QWidget*>(window->GetMatrixToolbar())})
        if (own)
            windows.append(own);
    for (QMainWindow* documentWindow : manager->GetTopLevelWindows())
        if (documentWindow)
            windows.append(documentWindow);
    return windows;
}

bool CTqUIAcceleratorImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    m_uid = CTqString(element.attribute(QStringLiteral("uid")));
    const CTqString id(element.attribute(QStringLiteral("definition_ref")));
    // SetDefinition works with m_group, not with the group passed in, which is why the collection
    // sets the owner group before calling this. With no group to search, the key loads without a
    // definition.
    SetDefinition(group ? group->FindItemDefinition(id) : nullptr);
    m_name = CTqString(element.attribute(QStringLiteral("name")));
    // Obsolete before the keys, so that an obsolete key puts no live shortcut up.
    m_obsolete = CTqUIXmlFile::IsTrue(element.attribute(QStringLiteral("obsolete")));
    SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator"))));
    return true;
}

bool CTqUIAcceleratorImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("shortcut"));
    element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
    element.setAttribute(QStringLiteral("definition_ref"),
                         m_definition ? m_definition->GetId().toQString() : QString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("accelerator"), ShortcutName(m_keys));
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    parent.appendChild(element);
    return true;
}

bool CTqUIAcceleratorImpl::CreateDiff(QDomElement& entry,
                                      const CTqUIAcceleratorImpl* reference) const
{
    if (!reference)
        return false;
    bool written = false;
    // An attribute is written only where the two sides differ, so ApplyDiff can read a missing one
    // as "leave this alone".
    const auto differs = [&](const char* attribute, const QString& mine, const QString& theirs)
    {
        if (mine == theirs)
            return;
        entry.setAttribute(QLatin1String(attribute), mine);
        written = true;
    };
    differs("name", m_name.toQString(), reference->m_name.toQString());
    differs("definition_ref", TqUIDefinitionId(m_definition).toQString(),
            TqUIDefinitionId(reference->m_definition).toQString());
    if (m_keys != reference->m_keys)
    {
        entry.setAttribute(QStringLiteral("accelerator"), ShortcutName(m_keys));
        written = true;
    }
    return written;
}

void CTqUIAcceleratorImpl::ApplyDiff(const QDomElement& entry)
{
    if (entry.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(entry.attribute(QStringLiteral("name")));
    // Handled before the accelerator attribute, so that shortcuts put up for new keys get the new
    // definition.
    if (entry.hasAttribute(QStringLiteral("definition_ref")))
    {
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        const CTqString id(entry.attribute(QStringLiteral("definition_ref")));
        SetDefinition(group ? group->FindItemDefinition(id) : nullptr);
    }
    if (entry.hasAttribute(QStringLiteral("accelerator")))
        SetKeySequence(QKeySequence(entry.attribute(QStringLiteral("accelerator")),
                                    QKeySequence::PortableText));
}

bool CTqUIAcceleratorImpl::LoadCUI(const QDomElement& element, CTqUIGroupImpl* group)
{
    const QDomElement accelerator =
        CTqUIXmlFile::FirstBelow(element, QStringLiteral("Accelerator"));
    const QDomElement combo = CTqUIXmlFile::FirstBelow(accelerator, QStringLiteral("KeyCombo"));
    CTqUIItemDefinitionImpl* definition = TqUIMenuItemMacro(group, accelerator);
    // A function or other named key comes as a virtual key, a printing one as a character.
    const bool virtualKey = CTqUIXmlFile::IsTrue(combo.attribute(QStringLiteral("bUseVirtual")));
    QString key =
        combo.attribute(virtualKey ? QStringLiteral("VirtualChar") : QStringLiteral("AccelChar"));
    // Falls back to the other attribute when the preferred one is empty: bUseVirtual set with only
    // AccelChar "Q" present still gives Q.
    if (key.isEmpty())
        key = combo.attribute(virtualKey ? QStringLiteral("AccelChar")
                                         : QStringLiteral("VirtualChar"));
    const QKeySequence keys = MenuFileKeys(combo.attribute(QStringLiteral("accKeys")), key);
    // Both checks stand before the first member is written, so a macro or key that cannot be
    // resolved leaves this object as it was.
    if (!definition || keys.isEmpty())
        return false;
    m_name = definition->GetName();
    SetDefinition(definition);
    SetKeySequence(keys);
    return true;
}

bool CTqUIAcceleratorImpl::SaveCUI(QDomElement&) const
{
    return false;
}
