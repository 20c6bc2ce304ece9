// The UI manager's tool bars: one live CTqToolBarImpl per root tool bar of the model,
// found again by its object name (group id, "_", UID), filled with the entries' actions,
// controls and fly-outs, shown either on its own or as an entry of the tool matrix.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqDIESELParser.h"
#include "customization/TqIconResourceFile.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace
{
CTqPreferencesDisplay* uIImplToolbarsDisplayPreferences()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    return preferences ? preferences->Display() : nullptr;
}

// Group id "MAIN" and UID "TB_1" give "MAIN_TB_1". Without a group the name starts with the
// underscore, "_TB_1".
CTqString uIImplToolbarsObjectNameOf(const CTqUIGroup* group, const CTqUIToolbarItem* item)
{
    return CTqString((group ? TqUIGroupId(group).toQString() : QString()) + QLatin1Char('_') +
                     item->GetUID().toQString());
}

// Root tool bars of a group, in collection order.
std::vector<CTqUIToolbarItem*> rootToolbars(CTqUIGroup* group)
{
    return group ? TqUIGroupToolbars(group) : std::vector<CTqUIToolbarItem*>();
}

// Followed by an item's UID, this names the settings group of that tool bar in the tool matrix.
const QString kMatrixGroup = QStringLiteral("preferences_matrixtoolbar/toolbars/");

} // namespace

// Searches all descendants of the main window and returns the first bar with that name. An empty
// name is refused, since it would match any bar that was never given an object name.
CTqToolBarImpl* CTqUIImpl::FindToolbar(const CTqString& objectName)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window || objectName.empty())
        return nullptr;
    const QString name = objectName.toQString();
    for (CTqToolBarImpl* bar : window->findChildren<CTqToolBarImpl*>())
        if (bar->objectName() == name)
            return bar;
    return nullptr;
}

// Without display preferences the result is QSize(-1, -1), an invalid size; otherwise it is a
// square of the large or small icon size.
QSize CTqUIImpl::GetToolbarIconSize()
{
    CTqPreferencesDisplay* display = uIImplToolbarsDisplayPreferences();
    if (!display)
        return QSize(-1, -1);
    const int size = display->GetUseLargeToolbarsButtons() ? display->GetLargeToolbarsIconSize()
                                                           : display->GetSmallToolbarsIconSize();
    return QSize(size, size);
}

// Builds the live bar for one model item, fills it and announces it. The window is the parent of
// the bar, and the item isn't owned by it. Null comes back without a main window or item.
CTqToolBarImpl* CTqUIImpl::CreateToolbar(CTqUIGroup* group, CTqUIToolbarItem* item)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window || !item)
        return nullptr;
    const CTqString objectName = uIImplToolbarsObjectNameOf(group, item);
    // The name is stored on the model item as well as on the bar, because later calls find the bar
    // through item->GetObjectName().
    if (auto* impl = dynamic_cast<CTqUIToolbarItemImpl*>(item))
        impl->SetObjectName(objectName);
    auto* bar = new CTqToolBarImpl(window, group, item);
    bar->setVisible(item->IsVisible());
    bar->setIconSize(GetToolbarIconSize());
    bar->setFloatable(true);
    bar->setObjectName(objectName.toQString());
    bar->setWindowTitle(item->GetName().toQString());
    window->LayoutToolBar(item, bar);
    CreateSubToolbar(bar, item);
    // The Tool Matrix copies the bar's buttons when it takes the bar: only once they exist.
    CTqMatrixToolbar* matrix = window->GetMatrixToolbar();
    if (item->IsInMatrixToolbar() && matrix)
        matrix->InsertToolbar(item, item->GetMatrixToolbarIndex());
    // Fired last, so that listeners receive a bar that is named, laid out and filled.
    Fire_OnToolbarWidgetCreated(item, bar);
    return bar;
}

// Creates the bars of the ordinary groups first, has the matrix bring its indices up to date, and
// then adds those of the start-up group. The window argument is unused; CreateToolbar takes the
// main window itself.
bool CTqUIImpl::CreateToolBars(QMainWindow*)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::CreateToolBars"), true, true, false);
    for (const auto& [name, group] : m_groups)
    {
        if (group.get() == m_startUpGroup)
            continue;
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
            CreateToolbar(group.get(), item);
    }
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr)
        matrix->UpdateToolbarsIndices();
    for (CTqUIToolbarItem* item : rootToolbars(m_startUpGroup))
        CreateToolbar(m_startUpGroup, item);
    return true;
}

// Appends one entry per child and doesn't empty the bar first, so a caller that refills a bar must
// clear it. False only for a null argument; a parent without a usable child collection counts as
// done.
bool CTqUIImpl::CreateSubToolbar(QToolBar* bar, CTqUIToolbarItem* parent)
{
    if (!bar || !parent)
        return false;
    CTqPreferencesDisplay* display = uIImplToolbarsDisplayPreferences();
    const bool large = display && display->GetUseLargeToolbarsButtons();
    CTqUIToolbarItemCollectionImpl* children = dynamic_cast<CTqUIToolbarItemCollectionImpl*>(parent->GetChildren());
    if (!children)
        return true;
    for (unsigned i = 0; i < children->GetCount(); ++i)
    {
        CTqUIToolbarItemImpl* child = children->GetItem(i);
        if (!child)
            continue;
        CTqUIItemDefinitionImpl* definition = child->GetDefinition();
        switch (child->GetType())
        {
        case CTqUIToolbarItem::kButton:
        {
            if (child->IsSeparator())
            {
                bar->addSeparator();
                break;
            }
            // An action the item already has is preferred, and the definition makes one only when
            // there is none. If neither gives an action, the button is left out.
            QAction* action = child->GetAction(large);
            if (!action && definition)
                action = definition->CreateToolbarAction();
            if (!action)
                break;
            child->SetAction(action);
            // As a child of the bar the action is deleted with it. UpdateToolbarsInternals also
            // checks this parent before it discards an old action.
            action->setParent(bar);
            if (child->IsRuntime())
            {
                // The name of a runtime item is evaluated as DIESEL, and its modifiers are split
                // off: the text becomes the icon text and grey disables the action. The plain text
                // set further down stays the unevaluated name.
                OdSmartPtr<OdResBuf> token;
                const CTqString shown =
                    CTqDIESELParser(ACTIVE_DOCUMENT(), true).ParseString(child->GetName(), token);
                CTqString text;
                bool grey = false;
                bool checked = false;
                CTqUIMenuItemImpl::SplitMenuModifiers(shown, text, grey, checked);
                action->setIconText(text.toQString());
                action->setEnabled(!grey);
            }
            bar->addAction(action);
            action->setText(child->GetName().toQString());
            break;
        }
        case CTqUIToolbarItem::kControl:
            // Controls are placed on horizontal bars only; on a vertical bar the entry is left
            // out.
            if (bar->orientation() == Qt::Horizontal && definition)
                if (QWidget* control = definition->CreateControl(bar))
                {
                    child->SetAction(control);
                    bar->addWidget(control);
                }
            break;
        case CTqUIToolbarItem::kFlyout:
            bar->addWidget(new CTqFlyoutToolButton(child, large, bar));
            break;
        default:
            break;
        }
    }
    // The entries have changed the size hint, so the bar is fitted to them once all are in.
    bar->resize(bar->sizeHint());
    return true;
}

// Brings the live bars in line with the model: existing bars are refilled in place, which keeps
// the bar objects, and missing ones are created. Loaded groups come first, then workspace items
// whose bar still can't be found.
void CTqUIImpl::UpdateToolbarsInternals()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    const QSize iconSize = GetToolbarIconSize();
    CTqMatrixToolbar* matrix = window->GetMatrixToolbar();
    auto refresh = [&](CTqUIGroup* group, CTqUIToolbarItem* item, const CTqString& objectName)
    {
        // Only an empty name is filled in. A name given earlier must stay, since the live bar is
        // looked up by it on the next line.
        if (auto* impl = dynamic_cast<CTqUIToolbarItemImpl*>(item);
            impl && impl->GetObjectName().empty())
            impl->SetObjectName(objectName);
        CTqToolBarImpl* bar = FindToolbar(item->GetObjectName());
        if (bar)
        {
            // The bar found by name may still refer to an earlier item, so it is pointed at the
            // present one before it is refilled.
            bar->SetItem(item);
            // Taken before clear(), which removes the actions from the bar without deleting them.
            // With A, B and fly-out F1 before, and A, B and F2 after, only F1 is discarded. The
            // parent check spares actions that belong to another object, and deleteLater() waits
            // for the event loop, so an action that led to this call isn't destroyed while it is
            // still emitting.
            const QList<QAction*> before = bar->actions();
            bar->clear();
            CreateSubToolbar(bar, item);
            // What the rebuild did not take again goes: fly-out buttons and property
            // boxes are made anew each time, and so are the actions of items gone.
            const QList<QAction*> after = bar->actions();
            for (QAction* old : before)
                if (!after.contains(old) && old->parent() == bar)
                    old->deleteLater();
        }
        else
            bar = CreateToolbar(group, item);
        // Checked again because CreateToolbar can return null.
        if (bar)
            bar->setIconSize(iconSize);
        // The matrix entry holds copies of the bar's buttons, so it is synchronized after the
        // refill.
        if (item->IsInMatrixToolbar() && matrix)
            if (CTqMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(item->GetUID()))
                entry->syncToolbar();
    };
    // The iterator is handed over to the caller; the unique_ptr frees it.
    std::unique_ptr<CTqUIGroupIterator> groups(CreateGroupIterator(true));
    for (; !groups->Done(); groups->Next())
    {
        CTqUIGroup* group = groups->GetItem();
        for (CTqUIToolbarItem* item : rootToolbars(group))
            if (item && !item->IsObsolete())
                refresh(group, item, uIImplToolbarsObjectNameOf(group, item));
    }
    // Tool bars of the workspace that no loaded group holds.
    if (m_currentWorkspace)
        for (CTqUIToolbarItem* item : m_currentWorkspace->GetToolbars())
            if (item && !FindToolbar(item->GetObjectName()))
                refresh(nullptr, item, item->GetUID());
    if (matrix)
        matrix->UpdateToolbarsIndices();
}

// Shows or hides a tool bar where it lives. One that is not floating, or is marked for the matrix,
// goes through the tool matrix if that can hold it; any other is shown as a bar of its own.
void CTqUIImpl::SetVisible(CTqUIToolbarItem* item, bool visible)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!item || !window)
        return;
    CTqToolBarImpl* bar = FindToolbar(item->GetObjectName());
    // A docked tool bar of controls alone stays out of the tool matrix and shows itself.
    if ((item->GetOrientation() != CTqUIToolbarItem::kFloating || item->IsInMatrixToolbar()) &&
        CTqMatrixToolbar::CanHold(item))
    {
        if (CTqMatrixToolbar* matrix = window->GetMatrixToolbar())
        {
            // A known entry is merely toggled. An unknown one is inserted when it should show, and
            // hiding it needs no action.
            if (matrix->HasToolbar(item->GetUID()))
                matrix->setToolbarVisible(item->GetUID(), visible);
            else if (visible)
                matrix->InsertToolbar(item, item->GetMatrixToolbarIndex());
        }
    }
    else
    {
        if (!bar)
            return;
        bar->setVisible(visible);
    }
    // Sets the tick without triggering the action, so the toggle also agrees for a bar that shows
    // through the matrix rather than by itself.
    if (bar)
        bar->toggleViewAction()->setChecked(visible);
}

void CTqUIImpl::SetVisible(const std::vector<CTqUIToolbarItem*>& items, bool visible)
{
    for (CTqUIToolbarItem* item : items)
        SetVisible(item, visible);
}

// Makes items the exact set of shown tool bars: live bars whose item isn't in the list are hidden
// first, then the listed ones are shown. An empty list hides them all.
void CTqUIImpl::SwitchToolbars(const std::vector<CTqUIToolbarItem*>& items)
{
    if (CTqMainWindowImpl* window = TqMainWindow())
        for (CTqToolBarImpl* bar : window->findChildren<CTqToolBarImpl*>())
            if (std::find(items.begin(), items.end(), bar->GetItem()) == items.end())
                SetVisible(bar->GetItem(), false);
    SetVisible(items, true);
}

// Removes the live bar and its matrix entry but leaves the model item alone; DestroyToolbarItem
// deletes that too. Bar pointers obtained earlier are invalid afterwards.
void CTqUIImpl::DestroyToolbar(CTqUIToolbarItem* item)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!item || !window)
        return;
    if (CTqToolBarImpl* bar = FindToolbar(item->GetObjectName()))
    {
        bar->hide();
        window->removeToolBar(bar);
        delete bar;
    }
    // The matrix is keyed by UID, not object name, so its entry is removed even if no bar was
    // found.
    if (CTqMatrixToolbar* matrix = window->GetMatrixToolbar())
        matrix->RemoveToolbar(item->GetUID());
}

// Null in clean-screen mode or when there is no workspace to show. Otherwise the member
// m_visibleToolbars is refilled and returned, so the contents change with the next call.
CTqUIToolbarItemCollection* CTqUIImpl::GetVisibleToolbarCollection()
{
    if (m_bCleanScreen || !((m_layoutState == 1 && m_currentWorkspace) || m_startUpWorkspace))
        return nullptr;
    m_visibleToolbars.m_items = GetVisibleToolbarItems();
    return &m_visibleToolbars;
}

// Chooses the workspace by layout state as GetVisibleMenuItems does, except that clean-screen mode
// yields an empty list.
std::vector<CTqUIToolbarItem*> CTqUIImpl::GetVisibleToolbarItems() const
{
    if (m_bCleanScreen)
        return {};
    if (m_layoutState == 1 && m_currentWorkspace)
        return m_currentWorkspace->GetToolbars();
    return m_startUpWorkspace ? m_startUpWorkspace->GetToolbars()
                              : std::vector<CTqUIToolbarItem*>();
}

void CTqUIImpl::setHideFloatingToolbars(bool hide)
{
    if (!hide)
    {
        // A QPointer turns null when its bar is deleted, so bars destroyed since they were hidden
        // are skipped.
        for (const QPointer<QWidget>& bar : m_hiddenFloatingToolbars)
            if (bar)
                bar->show();
        return;
    }
    m_hiddenFloatingToolbars.clear();
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
            if (item && item->IsVisible() && !item->IsInMatrixToolbar())
                if (CTqToolBarImpl* bar = FindToolbar(item->GetObjectName()))
                {
                    bar->hide();
                    m_hiddenFloatingToolbars.emplace_back(bar);
                }
}

// Applies the LOCKUI bits to the live bars. With 1, docked bars can't be moved, while floating
// ones can be dragged but find no area to dock in. With 4, floating bars are fixed and docked ones
// stay movable; 5 combines both. Without host services the value is 0, which locks nothing.
void CTqUIImpl::OnLOCKUIChanged()
{
    if (!TqMainWindow())
        return;
    CTqHostAppServices* host = TqHostServices();
    const int lock = host ? host->getLOCKUI() : 0;
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
        {
            CTqToolBarImpl* bar = item ? FindToolbar(item->GetObjectName()) : nullptr;
            if (!bar)
                continue;
            if (bar->isFloating() && !item->IsInMatrixToolbar())
            {
                bar->setMovable((lock & 4) == 0);
                bar->setAllowedAreas((lock & 1) != 0 ? Qt::NoToolBarArea : Qt::AllToolBarAreas);
            }
            else
                bar->setMovable((lock & 1) == 0);
        }
}

// Writes one settings group per tool bar that is in the matrix, holding its expanded flag and
// index.
void CTqUIImpl::SaveToolMatrixContent(CTqSettingsImpl* store)
{
    if (!store)
        return;
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
        {
            const CTqString key(kMatrixGroup + item->GetUID().toQString());
            if (!item->IsInMatrixToolbar())
            {
                // LoadToolMatrixContent reads the mere presence of the group as membership, so a
                // group left from an earlier save would bring the tool bar back into the matrix.
                if (store->HasGroup(key))
                    store->RemoveGroup(key);
                continue;
            }
            store->Write<int>(key, CTqString(L"expanded"), item->IsExpanded() ? 1 : 0);
            store->Write<int>(key, CTqString(L"index"), item->GetMatrixToolbarIndex());
        }
}

// Only sets flags on the model items. RestoreToolMatrix then carries them over to the matrix
// itself, so it has to run after this.
void CTqUIImpl::LoadToolMatrixContent(CTqSettingsImpl* store)
{
    if (!store)
        return;
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
        {
            const CTqString key(kMatrixGroup + item->GetUID().toQString());
            const bool inMatrix = store->HasGroup(key);
            item->SetInMatrixToolbar(inMatrix);
            if (!inMatrix)
                continue;
            item->SetMatrixToolbarIndex(store->Read<int>(key, CTqString(L"index")));
            item->SetExpanded(store->Read<int>(key, CTqString(L"expanded")) != 0);
        }
}

// Inserts or removes each root tool bar according to its in-matrix flag, leaving the matrix with
// the membership the model records.
void CTqUIImpl::RestoreToolMatrix()
{
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    if (!matrix)
        return;
    for (const auto& [name, group] : m_groups)
        for (CTqUIToolbarItem* item : rootToolbars(group.get()))
        {
            if (item->IsInMatrixToolbar())
                matrix->InsertToolbar(item, item->GetMatrixToolbarIndex());
            else
                matrix->RemoveToolbar(item->GetUID());
        }
}

QString CTqUIImpl::CustomIconRoot()
{
    return QStringLiteral("/customicons");
}

// Turns ":/icons/a.png" into ":/customicons/icons/a.png": mid(1) drops the colon and keeps the
// slash. A name that isn't a resource path is returned unchanged.
QString CTqUIImpl::CustomIconPath(const QString& name)
{
    if (!name.startsWith(QLatin1String(":/")))
        return name;
    return QLatin1Char(':') + CustomIconRoot() + name.mid(1);
}

// Finds an icon resource file, registers its data with Qt and remembers it by file name. A name
// already registered is ignored, even for a different group folder, until FreeDynamicResources
// runs. Each failure leaves without recording anything, so a later call may try again.
void CTqUIImpl::AddDynamicResource(const QString& fileName, const QString& groupFolder)
{
    if (m_dynamicResources.contains(fileName))
        return;
    // A plain file name: no folder part, no parent, no resource path.
    const bool plain = !fileName.isEmpty() && fileName != QLatin1String(".") &&
                       fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
                       !fileName.contains(QLatin1Char('\\')) &&
                       !fileName.startsWith(QLatin1Char(':'));
    if (!plain)
        return;
    // The custom icon folder is searched before the group's own, so a file there wins over one of
    // the same name in the group folder.
    QStringList folders;
    if (CTqSystemFiles* files = TqCurrentSystemFiles())
        folders << files->GetCustomIconPath().toQString();
    folders << groupFolder;
    QString path;
    for (const QString& folder : std::as_const(folders))
    {
        // An empty path would make QDir refer to the current directory, so it is skipped.
        if (folder.isEmpty())
            continue;
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile())
        {
            path = QDir::toNativeSeparators(candidate.absoluteFilePath());
            break;
        }
    }
    if (path.isEmpty())
        return;
    // Registered from memory, moved below the private folder: Qt would also answer the
    // paths of a file registered under a mapping root at the top of the tree.
    QByteArray data = CTqIconResourceFile::Read(path, CustomIconRoot().mid(1));
    if (data.isEmpty() ||
        !QResource::registerResource(reinterpret_cast<const uchar*>(data.constData())))
        return;
    m_dynamicResources.insert(fileName, path);
    // Qt reads the registered bytes in place, so they must outlive the registration. The stored
    // QByteArray shares the buffer of data, which keeps it alive at the address that
    // unregisterResource needs later.
    m_dynamicResourceData.insert(fileName, data);
}

// Unregisters each resource by the address it was registered with; going through a const view
// avoids a detach, which would copy the bytes elsewhere.
void CTqUIImpl::FreeDynamicResources()
{
    // Forgotten with their registration, so that the definitions of a reload register
    // them again and keep their icons.
    // Qt refuses while a file of the data is open: such data are kept, never freed
    // under it.
    for (const QByteArray& data : std::as_const(m_dynamicResourceData))
        if (!QResource::unregisterResource(reinterpret_cast<const uchar*>(data.constData())))
            m_heldResourceData.append(data);
    // Drops the last stored reference to the data Qt released. Refused data live on in
    // m_heldResourceData, which shares the same buffer.
    m_dynamicResources.clear();
    m_dynamicResourceData.clear();
}

// Deletes the model item itself, so no pointer to it may be used afterwards. Listeners are told
// first, while the item and its bar still exist.
void CTqUIImpl::DestroyToolbarItem(CTqUIToolbarItem* item)
{
    if (!item)
        return;
    Fire_OnToolbarItemAboutToDestroy(item);
    // A bar is found by name and may by now show another item of that name; it is destroyed only
    // if it belongs to this one.
    if (CTqToolBarImpl* bar = FindToolbar(item->GetObjectName()); bar && bar->GetItem() == item)
        DestroyToolbar(item);
    delete item;
}
