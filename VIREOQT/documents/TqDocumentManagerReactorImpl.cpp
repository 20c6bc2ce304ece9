/*
 * Turns document-manager events into work on windows, the status bar and modules. Small helpers
 * look up the main window, its window manager and the document count afresh at each call, so
 * nothing is stored between events and a missing main window just drops that step. A document's
 * window enters the manager on creation, is shown and made the active sub-window on activation,
 * and leaves on destruction or cancelled creation. Work on the document itself goes through a cast
 * to CTqDocumentImpl, and a document of another kind is passed over.
 */
#include "documents/TqDocumentManagerReactorImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqModuleEvents.h>
#include <Tq/CTqPerformanceData.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QSignalBlocker>
#include <QWidget>

namespace
{
// The document must not be null; the callers test their cast before they get here. A missing
// database, or one of another class, leaves no timer to reset.
void restartUserTimer(CTqDocumentImpl* document)
{
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
        drawing->ResetTime();
}

// The drawing area shows the program's own cursor, not the system's.
void makeDrawingAreaUsable(QWidget* overall)
{
    overall->setEnabled(true);
    overall->setCursor(Qt::BlankCursor);
}

// Null before the main window exists or after it has gone, so callers must test the result.
CTqDocumentWindowManager* windowManager()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window != nullptr ? window->GetDocumentWindowManager() : nullptr;
}

void updateStatusBar(CTqDocument* document)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqStatusBarImpl* bar = window != nullptr ? window->GetStatusBarImpl() : nullptr)
        bar->UpdateButtons(document);
}

void removeWindow(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    CTqDocumentWindowManager* manager = windowManager();
    if (impl != nullptr && manager != nullptr && impl->GetTqDocumentWindow() != nullptr)
        manager->RemoveWindow(impl->GetTqDocumentWindow());
}

// Without a document manager the count is 0, which showHoldingWindow treats like a single drawing.
unsigned short documentCount()
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager != nullptr ? manager->GetDocumentCount() : 0;
}

// Shows a document's holding window the first time it is activated: maximised while
// it is the only drawing or the others are maximised, else as a normal sub-window.
void showHoldingWindow(CTqDocumentWindowManager* manager, CTqDocumentWindow* window)
{
    QWidget* holder = window->parentWidget();
    CTqApplication* application = GetApp();
    const bool hidden = application != nullptr && application->GetStartupSwitches().IsHidden();
    // The visibility test is what limits this to the first showing: a holder already on screen
    // keeps the size the user gave it. A program started hidden must not bring up a window here.
    if (holder == nullptr || holder->isVisible() || hidden)
        return;
    if (manager->IsTopLevelMode())
    {
        holder->setVisible(true);
        return;
    }
    // This is still the previously active sub-window, because DocumentActivated sets the new one
    // only after this call. With three documents and a normal-sized active window the holder opens
    // normal; with one document it opens maximised whatever is active.
    QWidget* active = manager->ActiveSubWindow();
    if (documentCount() < 2 || active == nullptr || active->isMaximized())
        holder->showMaximized();
    else
        holder->showNormal();
}
// The event goes out even when the cast fails or the document has no database; listeners then
// receive a null database.
void fireModuleEvent(int kind, CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    OdDbDatabase* database = impl != nullptr ? impl->GetDatabase() : nullptr;
    CTqModuleEvents::Fire_Event(kind, CTqModule::CTqEventData(database, -1));
}
} // namespace

void CTqDocumentManagerReactorImpl::DocumentCreateStarted(CTqDocument*)
{
    if (CTqPerformanceData* data = GetPerformanceData())
        data->Clear();
}

void CTqDocumentManagerReactorImpl::DatabaseAttached(CTqDocument* document)
{
    fireModuleEvent(CTqModuleEvents::kDatabaseAttached, document);
}

void CTqDocumentManagerReactorImpl::DatabaseDetached(CTqDocument* document)
{
    fireModuleEvent(CTqModuleEvents::kDatabaseDetached, document);
}

void CTqDocumentManagerReactorImpl::DocumentCreated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    CTqDocumentWindowManager* manager = windowManager();
    CTqDocumentWindow* window = impl->GetTqDocumentWindow();
    // Arranging depends on AddWindow handing something back, so a window the manager did not take
    // in is left as it is.
    if (manager != nullptr && window != nullptr && manager->AddWindow(window) != nullptr)
        window->ArrangeWindows();
    QWidget* overall = impl->GetOverallWindow();
    if (overall != nullptr)
        makeDrawingAreaUsable(overall);
    updateStatusBar(document);
    restartUserTimer(impl);
    if (overall != nullptr)
        overall->update();
}

void CTqDocumentManagerReactorImpl::DocumentDestroyed(CTqDocument* document, const CTqString&)
{
    removeWindow(document);
}

void CTqDocumentManagerReactorImpl::DocumentCreateCanceled(CTqDocument* document)
{
    removeWindow(document);
}

void CTqDocumentManagerReactorImpl::DocumentToBeDeactivated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    if (QWidget* overall = impl->GetOverallWindow())
        overall->update();
    impl->ShrinkMemory();
    // Disabling the parent also disables the child widgets inside it, so the inactive document
    // takes no mouse or keyboard input.
    QWidget* window = impl->GetDocumentWindow();
    if (window != nullptr && window->parentWidget() != nullptr)
        window->parentWidget()->setEnabled(false);
    restartUserTimer(impl);
}

void CTqDocumentManagerReactorImpl::DocumentActivated(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    CTqDocumentWindow* window = impl->GetTqDocumentWindow();
    if (CTqDocumentWindowManager* manager = windowManager();
        manager != nullptr && window != nullptr)
    {
        // Signals sent by the manager itself are dropped until this block ends, so showing and
        // activating the window from code does not run the slots connected to the manager as if
        // the user had switched windows.
        const QSignalBlocker blocker(manager);
        showHoldingWindow(manager, window);
        manager->SetActiveSubWindow(window);
    }
    // The parent has to be enabled before the drawing area is: in Qt a child of a disabled widget
    // stays disabled, and setFocus does nothing on a disabled widget.
    if (window != nullptr && window->parentWidget() != nullptr)
        window->parentWidget()->setEnabled(true);
    // A document with no database attached yet gets its window shown and enabled, but focus,
    // status bar and timer wait for a later activation.
    if (!impl->IsDatabaseAttached())
        return;
    QWidget* overall = impl->GetOverallWindow();
    if (overall != nullptr)
    {
        makeDrawingAreaUsable(overall);
        overall->setFocus(Qt::OtherFocusReason);
    }
    updateStatusBar(document);
    restartUserTimer(impl);
    if (overall != nullptr)
        overall->update();
}
