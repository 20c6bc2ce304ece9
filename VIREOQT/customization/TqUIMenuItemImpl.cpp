/*
 * Implements one node of a menu tree: a menu, an entry that runs a command definition, a
 * separator, or a placeholder for a menu defined elsewhere. Nodes are filled from group files by
 * LoadXML or from imported files by LoadPopItem and LoadItem; after an import ResolveReferences
 * replaces placeholders with copies of the menus they name. SaveXML, CreateDiff and ApplyDiff
 * write and patch the same attributes that LoadXML reads. Definition changes go through
 * SetDefinition, which links against the owner group, so the group should be set before a
 * definition is. Aliases are held both by the item and by the group's table.
 */
#include "customization/TqUIMenuItemImpl.h"

#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUIXmlFile.h"

#include <QDomDocument>
#include <QDomElement>

#include <memory>

CTqUIMenuItemImpl::CTqUIMenuItemImpl(int type, const CTqString& dxfName, const CTqString& command,
                                     const CTqString& uid)
    : m_children(this), m_type(type), m_dxfName(dxfName), m_command(command)
{
    // A plain item may stay without a UID; an item of another type gets a fresh one when none is
    // given.
    m_uid = uid;
    if (type != kPlain && uid.empty())
        m_uid = CTqUIImpl::NewUniqueID();
}

// The owner group is used here, so it must still be alive when its items are destroyed.
CTqUIMenuItemImpl::~CTqUIMenuItemImpl()
{
    // The group's alias table must not go on naming a destroyed menu.
    if (auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group))
        group->ForgetAliases(this);
}

// UID, aliases, owner group and parent are not copied: the target keeps its identity and its place
// in the tree and takes over only the content. Children are deep copies that replace and destroy
// the target's previous ones.
CTqUIMenuItemImpl& CTqUIMenuItemImpl::operator=(const CTqUIMenuItemImpl& other)
{
    if (this == &other)
        return *this;
    m_children = other.m_children;
    // Going through SetDefinition links the definition for this item's own group, which may differ
    // from the source's.
    SetDefinition(other.m_definition);
    m_name = other.m_name;
    m_type = other.m_type;
    m_dxfName = other.m_dxfName;
    m_command = other.m_command;
    m_obsolete = other.m_obsolete;
    return *this;
}

void CTqUIMenuItemImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    m_children.SetOwnerGroup(group);
    m_children.SetIsGroupMember(true);
    // This comes last because it checks the definition against the new m_group.
    CheckDefinitionGroup();
}

void CTqUIMenuItemImpl::AddAlias(const CTqString& alias)
{
    if (!alias.empty())
        m_aliases.push_back(alias);
}

void CTqUIMenuItemImpl::SetDefinition(CTqUIItemDefinitionImpl* definition)
{
    TqUISetDefinitionLink(m_definition, definition, m_group);
}

void CTqUIMenuItemImpl::CheckDefinitionGroup()
{
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

// Both parts count: a submenu with a name but no definition is not a separator.
bool CTqUIMenuItemImpl::IsSeparator() const
{
    return !m_definition && m_name.empty();
}

// The topmost menu's type decides, so a plain entry deep inside a context menu also answers true.
// The parent chain must end in null.
bool CTqUIMenuItemImpl::IsContext() const
{
    const CTqUIMenuItemImpl* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_type >= kDefaultContext && root->m_type <= kCommandSpecificContext;
}

bool CTqUIMenuItemImpl::SaveCUI(QDomElement&) const
{
    return false;
}

void CTqUIMenuItemImpl::SetToSeparator()
{
    SetDefinition(nullptr);
    m_name = CTqString(L"");
}

// One modifier at most is taken off: "~Paste" gives "Paste" and grey, "!.Grid" gives "Grid" and
// checked, "~!.Grid" gives "!.Grid" and grey only. The text is cleared before the label is read,
// so the two must not be the same object.
void CTqUIMenuItemImpl::SplitMenuModifiers(const CTqString& label, CTqString& text, bool& grey,
                                           bool& checked)
{
    text = CTqString(L"");
    grey = false;
    checked = false;
    const QString value = label.toQString();
    if (value.isEmpty())
        return;
    if (value.startsWith(QLatin1Char('~')))
    {
        text = CTqString(value.mid(1));
        grey = true;
    }
    else if (value.size() > 1 && value.startsWith(QLatin1String("!.")))
    {
        text = CTqString(value.mid(2));
        checked = true;
    }
    else
        text = label;
}

// Looks through the children for placeholders left by LoadPopItem and fills each from the pool
// menu whose UID equals its reference id. Without a match, or with a null pool, the placeholder
// stays as it is.
void CTqUIMenuItemImpl::ResolveReferences(CTqUIMenuItemCollectionImpl* pool)
{
    for (unsigned i = 0; i < m_children.GetCount(); ++i)
    {
        CTqUIMenuItemImpl* child = m_children.GetItem(i);
        if (!child->IsReference())
            continue;
        if (pool)
            for (CTqUIMenuItemImpl* candidate : *pool)
                if (candidate->GetUID() == child->GetReferenceId())
                {
                    *child = *candidate;
                    // The child now holds a copy; the pool handed the original back to
                    // us, so nothing else would ever free it.
                    pool->Remove(candidate);
                    // The copy made its own link to the definition, so the original's link has to
                    // be released separately.
                    candidate->SetDefinition(nullptr);
                    GetTqUIImpl()->DestroyMenuItem(candidate);
                    // Remove has just changed the list this loop walks, so going on would use an
                    // invalid iterator.
                    break;
                }
        child->ResolveReferences(pool);
    }
}

bool CTqUIMenuItemImpl::LoadXML(const QDomElement& menu, CTqUIGroupImpl* group)
{
    m_uid = CTqString(menu.attribute(QStringLiteral("UID"), QStringLiteral("")));
    const QString ref = menu.attribute(QStringLiteral("definition_ref"));
    // The reference is looked up at once, so the group's definitions must be loaded before its
    // menus. Without a group, or with an empty reference, the item has no definition.
    SetDefinition(group && !ref.isEmpty() ? group->FindItemDefinition(CTqString(ref)) : nullptr);
    m_type = kPlain;
    bool ok = false;
    // A missing or unreadable type fails the conversion and leaves the item plain, which is why
    // SaveXML can omit the type of plain items.
    const int type = menu.attribute(QStringLiteral("type")).toInt(&ok, 10);
    if (ok)
        m_type = type;
    SetName(CTqString(menu.attribute(QStringLiteral("name"), QStringLiteral(""))));
    const QDomElement aliases = menu.firstChildElement(QStringLiteral("aliases"));
    for (QDomElement alias = aliases.firstChildElement(QStringLiteral("alias")); !alias.isNull();
         alias = alias.nextSiblingElement(QStringLiteral("alias")))
    {
        const QString text = alias.attribute(QStringLiteral("Alias"), QStringLiteral(""));
        m_aliases.emplace_back(text);
        // The group's table maps the alias back to this item; the destructor removes that entry.
        if (group)
            group->AddAlias(CTqString(text), this);
        // An alias such as "OBJECT_LINE" names the object class of a context menu: the underscore
        // is at 6, the part before it is "OBJECT", and "LINE" becomes the class name. Only the
        // first underscore splits, so "OBJECT_A_B" gives "A_B", and "OBJECTS_LINE" is not taken.
        // If several aliases fit, the last one wins.
        const qsizetype underscore = text.indexOf(QLatin1Char('_'));
        if (underscore >= 0 && text.left(underscore) == QLatin1String("OBJECT"))
            m_dxfName = CTqString(text.mid(underscore + 1));
    }
    m_obsolete = menu.hasAttribute(QStringLiteral("obsolete")) &&
                 CTqUIXmlFile::IsTrue(menu.attribute(QStringLiteral("obsolete")));
    // The child list creates an item for each nested "menu" element and calls this method on it,
    // which loads the whole subtree.
    m_children.LoadXML(menu, group);
    return true;
}

bool CTqUIMenuItemImpl::SaveXML(QDomElement& parent) const
{
    // Leaving before the element is created keeps runtime items, with everything below them, out
    // of the file.
    if (m_runtime)
        return false;
    QDomElement menu = parent.ownerDocument().createElement(QStringLiteral("menu"));
    // Appending before filling works because a QDomElement is a handle to a shared node:
    // attributes set afterwards show up in the tree.
    parent.appendChild(menu);
    if (!m_uid.empty())
        menu.setAttribute(QStringLiteral("UID"), m_uid.toQString());
    menu.setAttribute(QStringLiteral("name"), m_name.toQString());
    menu.setAttribute(QStringLiteral("definition_ref"), TqUIDefinitionId(m_definition).toQString());
    if (m_type != kPlain)
        menu.setAttribute(QStringLiteral("type"), QString::number(m_type));
    if (!m_aliases.empty())
    {
        QDomElement aliases = parent.ownerDocument().createElement(QStringLiteral("aliases"));
        for (const CTqString& text : m_aliases)
        {
            QDomElement alias = parent.ownerDocument().createElement(QStringLiteral("alias"));
            alias.setAttribute(QStringLiteral("Alias"), text.toQString());
            aliases.appendChild(alias);
        }
        menu.appendChild(aliases);
    }
    if (m_obsolete)
        menu.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    m_children.SaveXML(menu);
    return true;
}

// Writes only what differs, and the result tells whether anything was written. If just the name
// changed from "Open" to "Open File", the entry gets a name attribute alone and the result is
// true. Without a reference there is nothing to compare, hence false.
bool CTqUIMenuItemImpl::CreateDiff(QDomElement& changed, const CTqUIMenuItemImpl* reference) const
{
    if (!reference)
        return false;
    bool written = false;
    if (m_name != reference->m_name)
    {
        changed.setAttribute(QStringLiteral("name"), m_name.toQString());
        written = true;
    }
    // Definitions are compared by id and not by pointer, as the two items may link to separate
    // objects for the same command.
    if (TqUIDefinitionId(m_definition) != TqUIDefinitionId(reference->m_definition))
    {
        changed.setAttribute(QStringLiteral("definition_ref"),
                             TqUIDefinitionId(m_definition).toQString());
        written = true;
    }
    if (m_type != reference->m_type)
    {
        changed.setAttribute(QStringLiteral("type"), QString::number(m_type));
        written = true;
    }
    if (!m_aliases.empty())
    {
        // The element stays detached until a difference is found, so unchanged aliases leave no
        // empty element in the patch.
        QDomElement aliases = changed.ownerDocument().createElement(QStringLiteral("aliases"));
        if (CTqUIPatch::CreateArrayDiff(aliases, m_aliases, reference->m_aliases))
        {
            changed.appendChild(aliases);
            written = true;
        }
    }
    if (m_children.GetCount() != 0 && m_children.CreateDiff(changed, &reference->m_children))
        written = true;
    return written;
}

// The counterpart of CreateDiff: an attribute missing from the entry means no change, so that
// value of the item is kept.
void CTqUIMenuItemImpl::ApplyDiff(const QDomElement& changed)
{
    if (changed.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(changed.attribute(QStringLiteral("name")));
    if (changed.hasAttribute(QStringLiteral("definition_ref")))
    {
        // The item's own group first: groups being ported are not registered anywhere.
        const CTqString id(changed.attribute(QStringLiteral("definition_ref")));
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        CTqUIItemDefinitionImpl* found = group ? group->FindItemDefinition(id) : nullptr;
        // The search in the registered groups is only the fallback, so a definition of the same id
        // in the item's own group takes precedence.
        SetDefinition(found ? found : CTqUIGroupImpl::FindInRegisteredGroups(id));
    }
    if (changed.hasAttribute(QStringLiteral("type")))
        m_type = changed.attribute(QStringLiteral("type")).toInt(nullptr, 10);
    const QDomElement aliases = changed.firstChildElement(QStringLiteral("aliases"));
    if (!aliases.isNull())
        CTqUIPatch::ApplyCollectionDiff(aliases, m_aliases);
    m_children.ApplyDiff(changed);
}

// Reads a menu of an imported file. Children are handled in document order, so entries and
// placeholders keep their sequence, and elements of other names are skipped.
bool CTqUIMenuItemImpl::LoadPopItem(const QDomElement& popMenu, CTqUIGroupImpl* group)
{
    m_uid = CTqString(popMenu.attribute(QStringLiteral("UID")));
    for (QDomElement child = popMenu.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
    {
        // Qt leaves localName empty for elements parsed without namespace processing; the tag name
        // then stands in.
        const QString name = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (name == QLatin1String("Alias"))
        {
            AddAlias(CTqString(child.text()));
            if (group)
                group->AddAlias(CTqString(child.text()), this);
        }
        else if (name == QLatin1String("Name"))
            m_name = CTqString(child.text());
        else if (name == QLatin1String("PopMenuItem"))
        {
            auto* item = new CTqUIMenuItemImpl();
            // Only an entry that loads is handed to the child list; a rejected one has no other
            // owner and is deleted here.
            if (item->LoadItem(child, group))
                m_children.Add(item);
            else
                delete item;
        }
        else if (name == QLatin1String("PopMenuRef"))
        {
            // The placeholder has its own UID and points to the menu by "pUID": with UID "A1" and
            // pUID "B7" it stays A1, and ResolveReferences later fills it from the pool menu B7.
            auto* item = new CTqUIMenuItemImpl(kPlain, CTqString(L""), CTqString(L""),
                                               CTqString(child.attribute(QStringLiteral("UID"))));
            item->SetReferenceId(CTqString(child.attribute(QStringLiteral("pUID"))));
            m_children.Add(item);
        }
    }
    return false;
}

// False means that the entry should not be kept: it is no separator and its macro id is missing or
// unknown to the group. With a null group only separators are accepted. The name may already be
// set by then, so a rejected item is partly filled.
bool CTqUIMenuItemImpl::LoadItem(const QDomElement& popMenuItem, CTqUIGroupImpl* group)
{
    m_uid = CTqString(popMenuItem.attribute(QStringLiteral("UID")));
    // The UID is read before this test, so a separator keeps the UID from the file.
    if (popMenuItem.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
    {
        SetToSeparator();
        return true;
    }
    m_name = CTqString(CTqUIXmlFile::FirstBelow(popMenuItem, QStringLiteral("NameRef")).text());
    const QString id = CTqUIXmlFile::FirstBelow(popMenuItem, QStringLiteral("MacroRef"))
                           .attribute(QStringLiteral("MenuMacroID"));
    CTqUIItemDefinitionImpl* definition =
        group && !id.isEmpty() ? group->FindItemDefinition(CTqString(id)) : nullptr;
    if (!definition)
        return false;
    SetDefinition(definition);
    return true;
}
