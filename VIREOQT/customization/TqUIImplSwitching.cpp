// The UI manager's two interface layouts (with and without a drawing), the document
// events that switch between them, and the input-activity test.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIImplDocumentReactor.h"
#include "customization/TqUIImplEventHandler.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCursor>

namespace
{
// False also when the window or its document window manager is missing.
bool isTopLevelMode(CTqMainWindowImpl* window)
{
    CTqDocumentWindowManager* manager = window ? window->GetDocumentWindowManager() : nullptr;
    return manager && manager->IsTopLevelMode();
}

} // namespace

// Created on the first request and owned by this object, so callers get the same pointer each time
// and must not delete it.
CTqDocumentManagerReactor* CTqUIImpl::GetDocumentManagerReactor()
{
    if (!m_documentReactor)
        m_documentReactor = std::make_unique<CTqUIImplDocumentReactor>(*this);
    return m_documentReactor.get();
}

// Layout state 0 is the layout without a drawing, 1 the one with it. A call for the layout already
// in force returns at once, so the document events may call this repeatedly.
void CTqUIImpl::SwitchUILayout(bool noDocument)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window || (m_layoutState == 0 && noDocument) || (m_layoutState == 1 && !noDocument))
        return;
    // Set before the menus are rebuilt, because GetVisibleMenuItems picks the workspace by this
    // state.
    m_layoutState = noDocument ? 0 : 1;
    CTqStatusBarImpl* statusBar = window->GetStatusBarImpl();
    if (noDocument && m_startUpGroup)
    {
        // The layout is saved before the no-document settings change the window, so that
        // RestoreLayout has it when a drawing opens again.
        SaveLayout();
        ApplyNoDocSettings();
        window->ShowTextWindow(false);
        if (statusBar)
            statusBar->SetVisible(false);
    }
    else
    {
        RestoreLayout();
        ApplyWorkspaceSettings();
        if (statusBar)
            statusBar->SetVisible(true);
    }
    UpdateMenu();
}

// Matters only while the no-document layout is still up: the holder of the new window is sized to
// the workspace area first, then its windows are arranged within it. In top-level mode the holder
// keeps its own size.
void CTqUIImpl::DocumentCreateStarted(CTqDocument* document)
{
    CTqMainWindowImpl* window = TqMainWindow();
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    CTqDocumentWindow* documentWindow = impl ? impl->GetTqDocumentWindow() : nullptr;
    if (m_layoutState != 0 || !documentWindow)
        return;
    QWidget* holder = documentWindow->parentWidget();
    if (holder && window && !isTopLevelMode(window))
        if (auto* area = qobject_cast<QWidget*>(window->GetWorkspace()))
            holder->resize(area->geometry().width(), area->geometry().height());
    documentWindow->ArrangeWindows();
}

void CTqUIImpl::DocumentCreated(CTqDocument*)
{
    SwitchUILayout(false);
}

// Goes back to the no-document layout only if the canceled document is the active one; otherwise
// another drawing is still in use.
void CTqUIImpl::DocumentCreateCanceled(CTqDocument* document)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (m_layoutState != 1 || !manager || manager->GetActiveDocument() != document)
        return;
    if (CTqMainWindowImpl* window = TqMainWindow())
        if (CTqDocumentWindowManager* windows = window->GetDocumentWindowManager())
            windows->Reset();
    SwitchUILayout(true);
}

void CTqUIImpl::DocumentDestroyed(CTqDocument*, const CTqString&)
{
    // A missing manager counts as having no documents left.
    CTqDocumentManager* manager = TqDocumentManager();
    if (manager && manager->GetDocumentCount() != 0)
        return;
    CTqMainWindowImpl* window = TqMainWindow();
    if (window && !isTopLevelMode(window))
        if (CTqDocumentWindowManager* windows = window->GetDocumentWindowManager())
            windows->Reset();
    if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace);
        m_layoutState == 1 && workspace)
    {
        // The dockable windows record their state while the drawing layout is still up;
        // SwitchUILayout below changes it.
        CTqUIDockableWindowCollectionImpl* docks = workspace->GetDockableWindowsImpl();
        if (docks && docks->GetCount() != 0)
            docks->UpdateCurrentState();
    }
    SwitchUILayout(true);
}

void CTqUIImpl::ResetEvents()
{
    m_lastCursorPos = QCursor::pos();
    if (m_eventHandler)
        m_eventHandler->ResetEvents();
}

// A button or move query first compares the cursor with the last recorded position. From (100, 50)
// to (101, 50) it returns true without asking the event handler; an unchanged position leaves the
// answer to the handler. The new position is stored either way, so one movement is reported once.
bool CTqUIImpl::CheckEvents(bool buttons, bool wheel, bool move, bool keys)
{
    if (buttons || move)
    {
        const QPoint position = QCursor::pos();
        const QPoint before = m_lastCursorPos;
        m_lastCursorPos = position;
        if (position != before)
            return true;
    }
    return m_eventHandler && m_eventHandler->CheckEvents(buttons, wheel, move, keys);
}
