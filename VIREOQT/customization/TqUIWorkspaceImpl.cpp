/*
 * Keeps a workspace and its XML file in step with the menus and tool bars that the loaded groups
 * own. Items are held in two forms: pointers to what is shown now, and references of group id and
 * UID, which are what the file stores. Load reads the references and then looks up the pointers,
 * so the groups must be loaded before it. Save goes the other way and rebuilds the references from
 * the pointers, but keeps those whose group is not loaded. The SaveXML methods write the
 * references as they stand, without that rebuilding.
 */
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIXmlFile.h"

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqUtils.h>

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace
{
// The first element of that name anywhere below root.
constexpr auto firstBelow = &CTqUIXmlFile::FirstBelow;

// Returns false for a file that cannot be opened as well as for one that cannot be parsed, and
// gives no reason; Load parses for itself because it needs the message and position.
bool uIWorkspaceImplParse(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return CTqXmlDocumentReader::Parse(document, file, true);
}

// Writes one element per reference and keeps their order, which becomes the order of the items
// when the file is read again. The attribute names must match those in readReferences.
void appendReferences(QDomDocument& document, QDomElement& parent, const QString& tag,
                      const std::vector<CTqUIWorkspaceImpl::Reference>& references)
{
    for (const auto& [groupId, uid] : references)
    {
        QDomElement element = document.createElement(tag);
        element.setAttribute(QStringLiteral("group_id"), groupId.toQString());
        element.setAttribute(QStringLiteral("uid"), uid.toQString());
        parent.appendChild(element);
    }
}

// Begins with the given element itself and goes on through its siblings of that tag. A null
// element gives an empty list, so a missing section needs no test by the caller.
std::vector<CTqUIWorkspaceImpl::Reference> readReferences(QDomElement first, const QString& tag)
{
    std::vector<CTqUIWorkspaceImpl::Reference> references;
    for (; !first.isNull(); first = first.nextSiblingElement(tag))
        references.emplace_back(CTqString(first.attribute(QStringLiteral("group_id"))),
                                CTqString(first.attribute(QStringLiteral("uid"))));
    return references;
}

// A loaded group by its id, the start-up group among them: a person may turn on its
// tool bars with a drawing open, and the workspace keeps them.
CTqUIGroupImpl* uIWorkspaceGroupById(const CTqUIImpl* ui, const CTqString& id)
{
    if (CTqUIGroupImpl* group = ui->GetGroupImplById(id))
        return group;
    auto* startUp = dynamic_cast<CTqUIGroupImpl*>(ui->GetStartUpGroup());
    // An empty id is refused, as otherwise a reference without a group would match a start-up
    // group that has no id.
    return startUp && !id.empty() && TqUIGroupId(startUp) == id ? startUp : nullptr;
}

CTqUIMenuItemImpl* uIWorkspaceFirstMenu(const CTqUIGroupImpl* group, const CTqString& uid)
{
    // Null slots in the collection are passed over. The group itself must not be null. Save
    // compares against this same first match, so both directions agree on which item a UID names.
    for (CTqUIMenuItemImpl* menu : *group->GetMenusImpl())
        if (menu && menu->GetUID() == uid)
            return menu;
    return nullptr;
}

// Searches the group's own tool bars and not the entries inside them, since a workspace points at
// root tool bars.
CTqUIToolbarItemImpl* uIWorkspaceFirstToolbar(const CTqUIGroupImpl* group, const CTqString& uid)
{
    for (CTqUIToolbarItemImpl* item : *group->GetToolbarCollection())
        if (item && item->GetUID() == uid)
            return item;
    return nullptr;
}

// The first child element of that tag and its following siblings of the same tag.
template <typename Visit>
void uIWorkspaceEachChild(const QDomElement& parent, const QString& tag, Visit visit)
{
    // Direct children are visited and not deeper ones. A null parent has no children, so visit is
    // then not called.
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
        visit(child);
}
} // namespace

// The window collection is made in both constructors, so the methods use m_windows without a null
// test. With no file name, loading makes no back-ups and Save returns false.
CTqUIWorkspaceImpl::CTqUIWorkspaceImpl()
    : m_windows(std::make_unique<CTqUIDockableWindowCollectionImpl>())
{
}

CTqUIWorkspaceImpl::CTqUIWorkspaceImpl(const CTqString& name, const CTqString& fileName)
    : m_name(name), m_fileName(fileName),
      m_windows(std::make_unique<CTqUIDockableWindowCollectionImpl>())
{
}

CTqUIWorkspaceImpl::~CTqUIWorkspaceImpl() = default;

CTqUIDockableWindowCollectionImpl* CTqUIWorkspaceImpl::GetDockableWindows()
{
    m_windows->Synchronize();
    // The workspace keeps ownership, so the pointer is good just as long as the workspace lives.
    return m_windows.get();
}

// Null and an item already in the list are ignored, which lets Load pass on the result of a failed
// lookup. The order of adding is the order shown. m_toolbarRefs is not touched; Save brings it up
// to date.
void CTqUIWorkspaceImpl::AddToolbar(CTqUIToolbarItem* item)
{
    if (item && std::find(m_toolbars.begin(), m_toolbars.end(), item) == m_toolbars.end())
        m_toolbars.push_back(item);
}

// Takes the pointer out of the list and leaves the item to the group that owns it. False means
// that it was not shown.
bool CTqUIWorkspaceImpl::RemoveToolbar(CTqUIToolbarItem* item)
{
    auto found = std::find(m_toolbars.begin(), m_toolbars.end(), item);
    if (found == m_toolbars.end())
        return false;
    m_toolbars.erase(found);
    return true;
}

// Unlike AddToolbar this records the reference at once, so a SaveXML without Save already includes
// the menu.
void CTqUIWorkspaceImpl::AddMenu(CTqUIMenuItemImpl* menu)
{
    if (!menu || std::find(m_menus.begin(), m_menus.end(), menu) != m_menus.end())
        return;
    m_menus.push_back(menu);
    auto* group = dynamic_cast<CTqUIGroupImpl*>(menu->GetOwnerGroup());
    const Reference reference(group ? TqUIGroupId(group) : CTqString(), menu->GetUID());
    // The reference may be there without the pointer, for instance when the file named a menu that
    // could not be found during Load.
    if (std::find(m_menuRefs.begin(), m_menuRefs.end(), reference) == m_menuRefs.end())
        m_menuRefs.push_back(reference);
}

bool CTqUIWorkspaceImpl::RemoveMenu(CTqUIMenuItemImpl* menu)
{
    auto found = std::find(m_menus.begin(), m_menus.end(), menu);
    if (found == m_menus.end())
        return false;
    m_menus.erase(found);
    auto* group = dynamic_cast<CTqUIGroupImpl*>(menu->GetOwnerGroup());
    // Built the same way as in AddMenu, from the group and UID the menu has now, so that the two
    // compare equal.
    const Reference reference(group ? TqUIGroupId(group) : CTqString(), menu->GetUID());
    m_menuRefs.erase(std::remove(m_menuRefs.begin(), m_menuRefs.end(), reference),
                     m_menuRefs.end());
    return true;
}

// A missing, unreadable or foreign file returns before any member but m_readError is changed, so
// the workspace keeps its former contents after a failure.
bool CTqUIWorkspaceImpl::Load()
{
    const QString path = m_fileName.toQString();
    m_readError.clear();
    // A missing file leaves m_readError empty, which sets it apart from a file that exists but
    // cannot be read.
    if (!QFileInfo::exists(path))
        return false;
    QDomDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        m_readError = file.errorString();
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!CTqXmlDocumentReader::Parse(document, file, true, &message, &line, &column))
    {
        m_readError = QCoreApplication::translate("CTqUIWorkspaceImpl", "%1 (line %2, column %3)")
                          .arg(message)
                          .arg(line)
                          .arg(column);
        return false;
    }
    // Every workspace file this program writes has a "workspace" root: other XML would
    // make a workspace without a name or an item.
    if (document.documentElement().tagName() != QLatin1String("workspace"))
    {
        m_readError =
            QCoreApplication::translate("CTqUIWorkspaceImpl", "it holds no workspace");
        return false;
    }
    // Fills the references that the loops below resolve, so it has to come first.
    LoadXML(document.documentElement());

    m_toolbars.clear();
    m_menus.clear();
    CTqUIImpl* ui = GetTqUIImpl();
    // A reference whose group or menu is not found gives no pointer but stays in m_menuRefs, where
    // Save can still find it. The menu is pushed directly and not through AddMenu, which leaves
    // m_menuRefs untouched while the loop walks it.
    for (const auto& [groupId, uid] : m_menuRefs)
        if (CTqUIGroupImpl* group = ui->GetGroupImplById(groupId))
            if (CTqUIMenuItemImpl* menu = uIWorkspaceFirstMenu(group, uid);
                menu && std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end())
                m_menus.push_back(menu);
    // Tool bars may also come from the start-up group, hence the wider group lookup than for
    // menus. AddToolbar drops null results and duplicates.
    for (const auto& [groupId, uid] : m_toolbarRefs)
        if (CTqUIGroupImpl* group = uIWorkspaceGroupById(ui, groupId))
            AddToolbar(uIWorkspaceFirstToolbar(group, uid));
    return true;
}

// Takes the path over even if the file then fails to parse, so a later Save goes there. It reads
// the references but does not look up the items; that is left to Load.
bool CTqUIWorkspaceImpl::LoadXML(const CTqString& path)
{
    m_fileName = path;
    QDomDocument document;
    if (!uIWorkspaceImplParse(path.toQString(), document))
        return false;
    return LoadXML(document.documentElement());
}

// Sections are searched at any depth below the root, because SaveXML puts its own "workspace"
// element inside the one its callers make. A missing name or description is read as empty.
bool CTqUIWorkspaceImpl::LoadXML(const QDomElement& root)
{
    m_name = CTqString(
        firstBelow(root, QStringLiteral("name")).attribute(QStringLiteral("workspace_name")));
    m_description = CTqString(
        firstBelow(root, QStringLiteral("description")).attribute(QStringLiteral("description")));
    const QString status = QStringLiteral("status_bar_visible");
    const QDomElement statusElement = firstBelow(root, status);
    // The status bar shows when the element or its attribute is missing. With the attribute there,
    // "1" shows it, while "0" or a text that is no number hides it.
    SetStatusBarVisible(!statusElement.hasAttribute(status) ||
                        statusElement.attribute(status).toInt() != 0);

    const QString menu = QStringLiteral("menu");
    m_menuRefs =
        readReferences(firstBelow(firstBelow(root, QStringLiteral("root_menu_items")), menu), menu);
    const QString toolbar = QStringLiteral("toolbar");
    m_toolbarRefs = readReferences(
        firstBelow(root, QStringLiteral("root_toolbar_items")).firstChildElement(toolbar), toolbar);
    m_windows->LoadXML(firstBelow(root, QStringLiteral("dockable_windows")));
    // Has to stay last: a back-up may be written from the members, which hold the file's contents
    // just from this point on.
    MakeBackUps();
    return true;
}

// Appends a new "workspace" element below the given one, so a file written by Save or by path has
// one such element inside another. The readers cope because they search by depth.
bool CTqUIWorkspaceImpl::SaveXML(QDomElement& root) const
{
    // A QDomDocument is a shared handle, so elements made through this copy belong to the caller's
    // document.
    QDomDocument document = root.ownerDocument();
    QDomElement workspace = document.createElement(QStringLiteral("workspace"));
    root.appendChild(workspace);
    auto attributeElement = [&](const char* tag, const char* attribute, const QString& value)
    {
        QDomElement element = document.createElement(QLatin1String(tag));
        element.setAttribute(QLatin1String(attribute), value);
        workspace.appendChild(element);
    };
    attributeElement("name", "workspace_name", m_name.toQString());
    attributeElement("description", "description", m_description.toQString());
    attributeElement("status_bar_visible", "status_bar_visible",
                     m_statusBarVisible ? QStringLiteral("1") : QStringLiteral("0"));
    // Written empty, and LoadXML does not read it.
    workspace.appendChild(document.createElement(QStringLiteral("groups")));
    QDomElement menus = document.createElement(QStringLiteral("root_menu_items"));
    appendReferences(document, menus, QStringLiteral("menu"), m_menuRefs);
    workspace.appendChild(menus);
    QDomElement toolbars = document.createElement(QStringLiteral("root_toolbar_items"));
    appendReferences(document, toolbars, QStringLiteral("toolbar"), m_toolbarRefs);
    workspace.appendChild(toolbars);
    QDomElement windows = document.createElement(QStringLiteral("dockable_windows"));
    m_windows->SaveXML(windows);
    workspace.appendChild(windows);
    return true;
}

bool CTqUIWorkspaceImpl::Save()
{
    // The references follow what is shown: each menu and tool bar is recorded under the
    // group whose first item of that UID is that very object; an item no group holds is
    // dropped.
    CTqUIImpl* ui = GetTqUIImpl();
    std::vector<Reference> menus;
    for (CTqUIMenuItemImpl* menu : m_menus)
    {
        // Run-time items live for one session: a reference to one would name some other
        // item of the same UID next time.
        if (menu->IsRuntime())
            continue;
        // A fresh iterator starts at the first group again for this menu. Load resolves a
        // reference to the first item with its UID, so a menu hidden behind another of the same
        // UID in that group is not recorded under it.
        std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
        for (; !groups->Done(); groups->Next())
            if (auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem());
                group && uIWorkspaceFirstMenu(group, menu->GetUID()) == menu)
            {
                menus.emplace_back(TqUIGroupId(group), menu->GetUID());
                break;
            }
    }
    std::vector<Reference> toolbars;
    for (CTqUIToolbarItem* item : m_toolbars)
    {
        // An item that is not of this class has no run-time mark to test and is treated as a
        // lasting one.
        if (auto* impl = dynamic_cast<CTqUIToolbarItemImpl*>(item); impl && impl->IsRuntime())
            continue;
        std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator(true));
        for (; !groups->Done(); groups->Next())
            if (auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem());
                group && uIWorkspaceFirstToolbar(group, item->GetUID()) == item)
            {
                toolbars.emplace_back(TqUIGroupId(group), item->GetUID());
                break;
            }
    }
    // The old lists are still needed here to see what they held for groups that are not loaded, so
    // they are replaced after the search and not during it.
    m_menuRefs = KeepUnloadedReferences(std::move(menus), m_menuRefs);
    m_toolbarRefs = KeepUnloadedReferences(std::move(toolbars), m_toolbarRefs);

    QDomDocument document = CTqUIXmlFile::NewDocument();
    // The warning lines go in front of the root element as XML comments, so someone who opens the
    // file reads them first.
    for (const QString& line : CTqUIImpl::GetXMLWarning())
        document.appendChild(document.createComment(line));
    QDomElement root = document.createElement(QStringLiteral("workspace"));
    document.appendChild(root);
    SaveXML(root);
    return WriteDocument(document, m_fileName.toQString());
}

// Puts back references that could not be resolved because their group is absent, as near as
// possible to their old places. With A, B, C before and B's group not loaded, resolved holds A, C;
// B goes in at index 1 and the order is A, B, C again. A reference whose group is loaded is not
// put back, since its item was removed or hidden on purpose or no longer exists.
std::vector<CTqUIWorkspaceImpl::Reference>
CTqUIWorkspaceImpl::KeepUnloadedReferences(std::vector<Reference> resolved,
                                           const std::vector<Reference>& before) const
{
    CTqUIImpl* ui = GetTqUIImpl();
    // The old index is cut to the present length: with nothing resolved, a reference from index 1
    // goes in at 0.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!uIWorkspaceGroupById(ui, before[i].first) &&
            std::find(resolved.begin(), resolved.end(), before[i]) == resolved.end())
            resolved.insert(resolved.begin() + std::ptrdiff_t(std::min(i, resolved.size())),
                            before[i]);
    return resolved;
}

// Adds to the items already there and does not clear them. Entries whose group or UID is unknown
// are passed over without an error, and the result is still true.
bool CTqUIWorkspaceImpl::LoadCUI(const QDomElement& element)
{
    // Foreign files name the group by its name, not by its id.
    CTqUIImpl* ui = GetTqUIImpl();
    auto groupOf = [ui](const QDomElement& entry)
    { return ui->GetGroupImpl(CTqString(entry.attribute(QStringLiteral("MenuGroup")))); };
    auto uidOf = [](const QDomElement& entry)
    { return CTqString(entry.attribute(QStringLiteral("pUID"))); };
    uIWorkspaceEachChild(element.firstChildElement(QStringLiteral("WSPopRoot")),
                         QStringLiteral("WSPop"),
                         [&](const QDomElement& entry)
                         {
                             // Just the pointer is added, so m_menuRefs learns of the menu when
                             // Save rebuilds the references.
                             if (CTqUIGroupImpl* group = groupOf(entry))
                                 if (CTqUIMenuItemImpl* menu =
                                         uIWorkspaceFirstMenu(group, uidOf(entry));
                                     menu && std::find(m_menus.begin(), m_menus.end(), menu) ==
                                                 m_menus.end())
                                     m_menus.push_back(menu);
                         });
    uIWorkspaceEachChild(element.firstChildElement(QStringLiteral("WSToolbarRoot")),
                         QStringLiteral("WSToolbar"),
                         [&](const QDomElement& entry)
                         {
                             if (CTqUIGroupImpl* group = groupOf(entry))
                                 AddToolbar(uIWorkspaceFirstToolbar(group, uidOf(entry)));
                         });
    return true;
}

bool CTqUIWorkspaceImpl::SaveCUI(QDomElement&) const
{
    return false;
}

// Writes a copy elsewhere: m_fileName stays, and the references are written as they stand and not
// rebuilt from what is shown.
bool CTqUIWorkspaceImpl::SaveXML(const CTqString& path) const
{
    QDomDocument document = CTqUIXmlFile::NewDocument();
    QDomElement root = document.createElement(QStringLiteral("workspace"));
    document.appendChild(root);
    SaveXML(root);
    return WriteDocument(document, path.toQString());
}

// The new file replaces the old one in one step: a write that fails leaves the old file.
// A missing folder is made first, as for group files.
bool CTqUIWorkspaceImpl::WriteDocument(const QDomDocument& document, const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // mkpath also succeeds when the folder is already there, so this fails just when the folder
    // cannot be made.
    if (!QDir().mkpath(info.absolutePath()))
    {
        qWarning().noquote() << "The workspace folder cannot be made:" << info.absolutePath();
        return false;
    }
    QString error;
    if (CTqUIXmlFile::WriteBytes(path, CTqUIXmlFile::ToBytes(document), &error))
        return true;
    qWarning().noquote() << "The workspace file cannot be written:" << path << error;
    return false;
}

// Back-ups that exist are left alone, so they keep the state from when they were first made and
// later loads do not replace it.
void CTqUIWorkspaceImpl::MakeBackUps() const
{
    if (m_fileName.empty())
        return;
    for (const QString& target : BackUpNames(m_fileName.toQString()))
        if (!QFileInfo::exists(target))
            CreateBackUp(CTqString(target));
}

// The path "/w/My.view.xml" gives "/w/My.view.bak" and "/w/My.view.original": just the last suffix
// is dropped, so names with dots in them stay distinct.
QStringList CTqUIWorkspaceImpl::BackUpNames(const QString& path)
{
    const QFileInfo info(path);
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    return {base + QStringLiteral(".bak"), base + QStringLiteral(".original")};
}

// Prefers the file of the same name that came with the program, so the back-up holds the delivered
// state even if the user's file has been changed since.
void CTqUIWorkspaceImpl::CreateBackUp(const CTqString& target) const
{
    // Reduces the path to the bare file name for the comparison with the folder's entries.
    // Separators are made native first, since a path may be stored with either kind.
    const QString own =
        QDir::toNativeSeparators(m_fileName.toQString()).split(QDir::separator()).last();
    // The folder lies beside the program's own folder, one level up from it.
    const QDir shipped(QDir::cleanPath(CTqUtils::applicationDirPath().toQString()) +
                       QDir::separator() + QStringLiteral("../Default Files/Workspace/"));
    if (shipped.exists())
        for (const QString& name :
             shipped.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::NoSort))
            if (name.compare(own, Qt::CaseInsensitive) == 0)
            {
                // QFile::copy does not overwrite, which suits MakeBackUps, as it asks just for
                // targets that do not exist.
                QFile::copy(shipped.filePath(name), target.toQString());
                return;
            }
    // Reached when no delivered file bears this name, as with a workspace the user made: the
    // contents just loaded become the back-up.
    SaveXML(target);
}

// Removes the workspace file alone. The back-ups beside it stay, and so do the contents and the
// path in memory, so a later Save would make the file again.
void CTqUIWorkspaceImpl::DeleteWorkspaceFile() const
{
    const QString path = m_fileName.toQString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}
