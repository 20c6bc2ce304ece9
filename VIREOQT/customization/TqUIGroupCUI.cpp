// A customisation group filled from foreign CUI files and zipped CUI packages: name,
// macros, menus, tool bars, tablet menus and the input items of its interface roots.

#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIXmlFile.h"
#include "customization/TqZipReader.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>

#include <map>

namespace
{
// The first four "ButtonGroup" elements below root (any depth) fill the four
// collections in order; further ones are ignored.
void uIGroupCUIButtonGroups(const QDomElement& root, CTqUIButtonsCollectionImpl* const (&to)[4],
                            CTqUIGroupImpl* group)
{
    if (root.isNull())
        return;
    const QDomNodeList groups = root.elementsByTagName(QStringLiteral("ButtonGroup"));
    for (int i = 0; i < groups.size() && i < 4; ++i)
        to[i]->LoadCUI(groups.at(i).toElement(), group);
}

// The root itself when it has that name, else the first element of that name below it.
QDomElement uIGroupCUIRootOrBelow(const QDomElement& root, const QString& tag)
{
    if (root.localName() == tag || root.tagName() == tag)
        return root;
    return CTqUIXmlFile::FirstBelow(root, tag);
}

// The CUI text parsed with namespaces and read into the group; false, with the parser's
// message when asked for, when it does not parse.
bool uIGroupCUIReadData(CTqUIGroupImpl* group, const QByteArray& data, QString* message = nullptr)
{
    QDomDocument document;
    if (!CTqXmlDocumentReader::Parse(document, data, true, message))
        return false;
    return group->LoadCUI(document.documentElement());
}

// DEBUGMODE bit that turns the import of zipped packages off.
constexpr int kUIGroupCUIXOffBit = 0x40000000;
} // namespace

bool CTqUIGroupImpl::LoadCUI(const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return uIGroupCUIReadData(this, file.readAll());
}

bool CTqUIGroupImpl::LoadCUI(const QDomElement& element)
{
    const QString menuGroup = QStringLiteral("MenuGroup");
    const QString nameAttribute = QStringLiteral("Name");
    QDomElement named = element;
    if (element.localName() != menuGroup && element.tagName() != menuGroup)
        named = CTqUIXmlFile::FirstBelow(element, menuGroup);
    if (!named.isNull() && named.hasAttribute(nameAttribute))
        SetName(CTqString(named.attribute(nameAttribute)));

    // Every macro first: the items of the interface roots name them.
    const QDomNodeList macros = element.elementsByTagName(QStringLiteral("MacroGroup"));
    for (int i = 0; i < macros.size(); ++i)
        GetUIItemDefinitionsImpl()->LoadCUI(macros.at(i).toElement());

    const QDomNodeList roots = element.elementsByTagName(QStringLiteral("MenuRoot"));
    if (roots.isEmpty())
        LoadCUISubGroup(element);
    for (int i = 0; i < roots.size(); ++i)
        LoadCUISubGroup(roots.at(i).toElement());
    return true;
}

void CTqUIGroupImpl::LoadCUISubGroup(const QDomElement& root)
{
    auto part = [&root](const char* tag)
    { return CTqUIXmlFile::FirstBelow(root, QLatin1String(tag)); };
    if (const QDomElement keys = part("AcceleratorRoot"); !keys.isNull())
        GetAccelerators()->LoadCUI(keys, this);
    if (const QDomElement overrides = part("OverrideRoot"); !overrides.isNull())
        GetTempOverrideKeys()->LoadCUI(overrides, this);
    uIGroupCUIButtonGroups(part("MouseButtonRoot"),
                           {GetMouseClicks(), GetMouseShiftClicks(), GetMouseCtrlClicks(),
                            GetMouseCtrlShiftClicks()},
                           this);
    uIGroupCUIButtonGroups(part("DigitizerButtonRoot"),
                           {GetTabletClicks(), GetTabletShiftClicks(), GetTabletCtrlClicks(),
                            GetTabletCtrlShiftClicks()},
                           this);
    if (const QDomElement menus = uIGroupCUIRootOrBelow(root, QStringLiteral("PopMenuRoot"));
        !menus.isNull())
        LoadMenus(menus);
    if (const QDomElement bars = uIGroupCUIRootOrBelow(root, QStringLiteral("ToolbarRoot"));
        !bars.isNull())
        LoadToolbars(bars);
    if (const QDomElement tablets = part("TabletMenuRoot"); !tablets.isNull())
        GetTabletMenusImpl()->LoadCUI(tablets, this);
    if (const QDomElement actions = part("DoubleClickRoot"); !actions.isNull())
        GetDoubleClickActions()->LoadCUI(actions, this);
}

int CTqUIGroupImpl::MenuBarNumber(const std::vector<CTqString>& aliases)
{
    int smallest = 0;
    for (const CTqString& alias : aliases)
    {
        const QString text = alias.toQString();
        if (!text.startsWith(QLatin1String("POP")))
            continue;
        const QString number = text.mid(3);
        bool digits = !number.isEmpty();
        for (const QChar ch : number)
            digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        bool ok = false;
        const int value = number.toInt(&ok, 10);
        if (digits && ok && value >= 1 && value <= 499 && (smallest == 0 || value < smallest))
            smallest = value;
    }
    return smallest;
}

void CTqUIGroupImpl::LoadMenus(const QDomElement& root)
{
    CTqUIImpl* ui = GetTqUIImpl();
    // Pop menus without an alias are sub-menus that others refer to; those nobody takes
    // are destroyed with the pool.
    CTqUIMenuItemCollectionImpl pool;
    const QString tag = QStringLiteral("PopMenu");
    for (QDomElement pop = root.firstChildElement(tag); !pop.isNull();
         pop = pop.nextSiblingElement(tag))
    {
        CTqUIMenuItemImpl* menu = ui->CreateMenuItem(0, CTqString(), CTqString(), CTqString());
        menu->LoadPopItem(pop, this);
        CTqUIMenuItemCollectionImpl* target = menu->GetAliases().empty() ? &pool
                                              : IsContextMenu(menu->GetAliases())
                                                  ? GetContextMenusImpl()
                                                  : GetMenusImpl();
        if (!target->Add(menu))
            ui->DestroyMenuItem(menu);
    }
    // Context menus are served first: a pop menu taken by a reference leaves the pool.
    for (CTqUIMenuItemCollectionImpl* menus : {GetContextMenusImpl(), GetMenusImpl()})
        for (unsigned i = 0; i < menus->GetCount(); ++i)
            menus->GetItem(i)->ResolveReferences(&pool);
}

void CTqUIGroupImpl::LoadToolbars(const QDomElement& root)
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIToolbarItemCollectionImpl* bars = GetToolbarsImpl();
    const QString tag = QStringLiteral("Toolbar");
    for (QDomElement element = root.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag))
    {
        CTqUIToolbarItemImpl* bar = ui->CreateToolbarItem(0, CTqString());
        bar->LoadToolbar(element, this);
        if (!bars->Add(bar))
            ui->DestroyToolbarItem(bar);
    }
    // Every tool bar of the group counts, those of earlier imports too; a later alias
    // wins over an earlier one.
    std::map<CTqString, CTqString> uidOfAlias;
    for (unsigned i = 0; i < bars->GetCount(); ++i)
        for (const CTqString& alias : bars->GetItem(i)->GetAliases())
            uidOfAlias[alias] = bars->GetItem(i)->GetUID();
    for (unsigned i = 0; i < bars->GetCount(); ++i)
    {
        CTqUIToolbarItemCollectionImpl* children = bars->GetItem(i)->GetChildren();
        for (unsigned j = 0; j < children->GetCount(); ++j)
        {
            CTqUIToolbarItemImpl* child = children->GetItem(j);
            if (child->GetType() != CTqUIToolbarItem::kFlyout)
                continue;
            const auto found = uidOfAlias.find(child->GetFlyoutID());
            if (found != uidOfAlias.end())
                child->SetFlyoutID(found->second);
        }
    }
}

bool CTqUIGroupImpl::IsCUIXImportEnabled()
{
    const CTqResources* resources = GetTqResources();
    if (!resources || !resources->IsCUIXImportEnabled())
        return false;
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
    return !host || (host->getDEBUGMODE() & kUIGroupCUIXOffBit) == 0;
}

bool CTqUIGroupImpl::LoadCUIX(const CTqString& path)
{
    // Read in memory: no entry's name ever becomes a path on disk. Only top-level entries
    // count, as a package's CUI files lie at its top. A package none of whose CUI files
    // could be read is no import: the caller then adds and writes nothing.
    CTqZipReader package(path.toQString());
    if (!package.IsReadable())
    {
        qWarning().noquote() << "The package" << path.toQString() << "is not a readable archive";
        return false;
    }
    bool read = false;
    for (const CTqZipReader::Entry& entry : package.GetEntries())
    {
        if (entry.folder || entry.symbolicLink || entry.size == 0 ||
            entry.name.contains(QLatin1Char('/')) || entry.name.contains(QLatin1Char('\\')) ||
            !entry.name.endsWith(QLatin1String(".cui"), Qt::CaseInsensitive))
            continue;
        const QByteArray data = package.Read(entry);
        QString message;
        if (data.isEmpty())
            qWarning().noquote() << "The entry" << entry.name << "of" << path.toQString()
                                 << "cannot be read within the size limits";
        else if (uIGroupCUIReadData(this, data, &message))
            read = true;
        else
            qWarning().noquote() << "The entry" << entry.name << "of" << path.toQString()
                                 << "is not read:" << message;
    }
    if (!read)
        qWarning().noquote() << "The package" << path.toQString() << "holds no readable CUI file";
    return read;
}
