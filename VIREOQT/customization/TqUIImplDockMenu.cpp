/*
 * Rebuilds one long-lived QMenu from scratch at each change. Given a workspace, update() first
 * fetches New and Open, then drops the old entries, lists the manager's documents, adds New, Open
 * and the recent files, and leaves the tray icon to ShowOnDesktop(). The document events rerun
 * update() with the UI it remembered, so they do nothing before a first successful call. Entries
 * are parented to the menu because addAction() takes no ownership, and the next rebuild deletes by
 * that parent.
 */
#include "customization/TqUIImplDockMenu.h"

#include "app/TqAccess.h"
#include "customization/TqOpenedDocumentAction.h"
#include "customization/TqRecentFileAction.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqRecentFilesImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

// QMenu is a widget, so the QApplication must exist before the first instance() call.
CTqUIImplDockMenu::CTqUIImplDockMenu() : m_pMenu(new QMenu()) {}

CTqUIImplDockMenu* CTqUIImplDockMenu::instance()
{
    static CTqUIImplDockMenu* s_instance = nullptr;
    if (!s_instance)
    {
        s_instance = new CTqUIImplDockMenu();
        // The manager is looked up on the first call alone, so document events arrive only if it
        // exists by then.
        if (CTqDocumentManager* manager = TqDocumentManager())
            manager->AddReactor(s_instance);
    }
    return s_instance;
}

void CTqUIImplDockMenu::update(CTqUIImpl* ui)
{
    // Without a workspace of this type the old menu and the remembered UI stay as they were.
    auto* workspace = ui ? dynamic_cast<CTqUIWorkspaceImpl*>(ui->GetCurrentWorkspace()) : nullptr;
    if (!workspace)
        return;
    // Kept as a raw pointer for later document events, so the UI object must outlive them.
    m_pUI = ui;
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    for (CTqUIMenuItemImpl* menu : workspace->GetMenus())
    {
        if (!menu || menu->GetUID() != CTqString(L"ID_MnFile"))
            continue;
        CTqUIMenuItemCollectionImpl* children = menu->GetChildren();
        for (unsigned i = 0; i < children->GetCount(); ++i)
        {
            CTqUIMenuItemImpl* child = children->GetItem(i);
            CTqUIItemDefinitionImpl* definition = child ? child->GetDefinition() : nullptr;
            if (!definition)
                continue;
            QAction** slot = definition->GetId() == CTqString(L"ID_NEW")    ? &newAction
                             : definition->GetId() == CTqString(L"ID_OPEN") ? &openAction
                                                                            : nullptr;
            // The first match wins; a second item with the same id would overwrite the pointer and
            // lose the first action.
            if (!slot || *slot)
                continue;
            *slot = definition->CreateMenuAction();
            if (*slot && (*slot)->text().isEmpty())
                (*slot)->setText(child->GetName().toQString());
        }
        break;
    }
    // The actions of the last showing go with the menu's clearing, and so does its
    // recent-files sub-menu: the menu owns it, so clearing alone would keep one per showing.
    for (QAction* old : m_pMenu->actions())
    {
        if (auto* sub = old->menu<QMenu*>(); sub && sub->parent() == m_pMenu)
            sub->deleteLater();
        // The action standing for a sub-menu belongs to that sub-menu and goes with it, so this
        // test passes it by.
        if (old->parent() == m_pMenu)
            old->deleteLater();
    }
    m_pMenu->clear();
    bool complete = true;
    if (CTqDocumentManager* manager = TqDocumentManager())
        for (unsigned short i = 0; i < manager->GetDocumentCount() && complete; ++i)
        {
            auto* document = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(i));
            auto* database =
                document ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()) : nullptr;
            if (!database)
            {
                complete = false;
                break;
            }
            CTqFileData* file = database->GetFileData();
            const QString path = file ? file->GetFileName().toQString() : QString();
            // In "/home/a/plan.dwg" the last slash is at 7, so mid(8) gives "plan.dwg". Without a
            // slash lastIndexOf gives -1 and the whole name stays; without file data the text is
            // empty.
            QString text = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            if (file && file->IsReadOnly())
                text += QCoreApplication::translate("CTqUIMenuItemImpl", " - Read Only");
            auto* action = new CTqOpenedDocumentAction(CTqString(text), document);
            action->setParent(m_pMenu);
            if (QWidget* window = document->GetDocumentWindow())
            {
                // Only a document with a window can carry a tick, and the active one loses it
                // while minimized.
                action->setCheckable(true);
                action->setChecked(!window->isMinimized() &&
                                   manager->GetActiveDocument() == document);
            }
            m_pMenu->addAction(action);
        }
    if (!complete)
    {
        // The listing stopped at a document without a usable database. Entries added before it
        // stay; New and Open are not in the menu yet, so they are freed here.
        delete newAction;
        delete openAction;
        ShowOnDesktop();
        return;
    }
    // Only documents can be in the menu at this point, so with none open it does not begin with a
    // separator.
    if (!m_pMenu->isEmpty())
        m_pMenu->addSeparator();
    for (QAction* action : {newAction, openAction})
        if (action)
        {
            action->setParent(m_pMenu);
            m_pMenu->addAction(action);
        }
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* profiles = services ? services->GetTqProfileManager() : nullptr;
    auto* fixed = profiles ? dynamic_cast<CTqProfileImpl*>(profiles->ProfileGetFixed()) : nullptr;
    CTqRecentFilesImpl* recent = fixed ? fixed->GetRecentFilesImpl() : nullptr;
    if (recent && !recent->GetFileNames().empty())
    {
        QMenu* sub = m_pMenu->addMenu(QCoreApplication::translate("QObject", "Open Recent"));
        for (const CTqString& path : recent->GetFileNames())
        {
            // The label gets native separators, while the action receives the path as stored.
            auto* action = new CTqRecentFileAction(
                CTqString(QDir::toNativeSeparators(path.toQString())), path);
            action->setParent(sub);
            sub->addAction(action);
        }
    }
    ShowOnDesktop();
}

// macOS hands the menu to the dock; here the tray icon carries it, where the desktop
// has a tray.
void CTqUIImplDockMenu::ShowOnDesktop()
{
    // One icon serves all later updates, since it holds the same QMenu. While no tray is available
    // m_tray stays null, so the next update tries again.
    if (m_tray || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(QApplication::windowIcon(), m_pMenu);
    m_tray->setContextMenu(m_pMenu);
    m_tray->setToolTip(QCoreApplication::applicationName());
    m_tray->show();
}

void CTqUIImplDockMenu::DocumentCreated(CTqDocument*)
{
    if (m_pUI)
        update(m_pUI);
}

void CTqUIImplDockMenu::DocumentActivated(CTqDocument*)
{
    if (m_pUI)
        update(m_pUI);
}

void CTqUIImplDockMenu::DocumentDestroyed(CTqDocument*, const CTqString&)
{
    if (m_pUI)
        update(m_pUI);
}
