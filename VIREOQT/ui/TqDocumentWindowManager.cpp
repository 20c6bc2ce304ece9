/*
 * Hosts each document window either in a sub-window of the main window's workspace or, in
 * top-level mode, as the central widget of a QMainWindow frame, and returns that holder when the
 * window is added. Activation runs in a loop: a window event or the workspace leads to
 * subWindowActivated carrying the inner document window, and the switch is complete in top-level
 * mode once SetActiveSubWindow records the frame as active. The event filter on the frames relies
 * on that record and on the frame list to tell which events to let through. Keyboard switching and
 * closing do not touch windows directly; they send command items to the active document through
 * the bridge.
 */
#include "ui/TqDocumentWindowManager.h"

#include "app/TqAccess.h"
#include "app/TqDocumentBridge.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqWorkspaceImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>

#include <cstdlib>
#include <vector>

namespace
{
// Pixels between successive windows, right and down. It also serves as the bottom margin that
// decides when the cascade starts over.
constexpr int kCascadeStep = 30;

CTqSettingsImpl* documentWindowManagerProfileSettings()
{
    auto* profile = dynamic_cast<CTqProfileImpl*>(TqCurrentProfile());
    return profile ? profile->GetSettingsImpl() : nullptr;
}

OdResBufPtr documentWindowManagerTextItem(const wchar_t* text)
{
    return OdResBuf::newRb(5005, OdString(text));
}

// Takes unlinked items in command order and chains them here. The appended end item keeps the list
// non-empty, so front() is valid even for an empty argument. Without a bridge nothing is sent.
void documentWindowManagerSendToActive(std::vector<OdResBufPtr> items, bool hiddenAllowed)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge)
        return;
    items.push_back(OdResBuf::newRb(5000));
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        items[i]->setNext(items[i + 1].get());
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bHiddenCommandsNotAllowed = !hiddenAllowed;
    bridge->SendCommand(true, ACTIVE_DOCUMENT(), &settings, items.front());
}

// Without a bridge the answer is true, which does no harm to callers because sending then does
// nothing either.
bool quiescent(CTqDocument* document)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    return !bridge || bridge->IsQuiescent(document);
}

// A null document, or one that is not a CTqDocumentImpl, counts as not inside a modeless
// operation.
bool insideModeless(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl && impl->IsInsideModelessOperation();
}

// The keys of the last top-level window's width, height, x and y, in that order.
const wchar_t* const kSettingKeys[] = {L"last_document_width", L"last_document_height",
                                       L"last_document_x", L"last_document_y"};
} // namespace

CTqDocumentWindowManager::CTqDocumentWindowManager(QMainWindow* parent, bool topLevelMode)
    : QObject(parent), m_mainWindow(parent), m_topLevelMode(topLevelMode)
{
    // In top-level mode, or without a parent, m_workspace stays null, so the workspace branches of
    // the other methods test it before use.
    if (m_topLevelMode || !parent)
        return;
    m_workspace = new CTqWorkspaceImpl(parent);
    parent->setCentralWidget(m_workspace);
    connect(m_workspace, &QMdiArea::subWindowActivated, this,
            &CTqDocumentWindowManager::OnSubWindowActivated);
}

QObject* CTqDocumentWindowManager::GetWorkspace() const
{
    return m_workspace;
}

bool CTqDocumentWindowManager::IsManagedWindow(QWidget* widget) const
{
    auto* window = qobject_cast<QMainWindow*>(widget);
    return window && m_topLevelWindows.contains(window);
}

QWidget* CTqDocumentWindowManager::AddWindow(CTqDocumentWindow* window)
{
    if (!window)
        return nullptr;
    QWidget* holder = nullptr;
    QSize area;
    if (m_topLevelMode)
    {
        auto* frame = new QMainWindow(m_mainWindow);
        // This reparents the document window to the frame. RemoveWindow and SetActiveSubWindow
        // find the frame again through parentWidget(), so the document window must stay the direct
        // central widget.
        frame->setCentralWidget(window);
        frame->installEventFilter(this);
        // Closing the last of these frames must not count as closing the last window of the
        // application, which would make Qt quit.
        frame->setAttribute(Qt::WA_QuitOnClose, false);
        m_topLevelWindows.append(frame);
        GetTqUIImpl()->CreateShortcutsForWidget(frame);
        holder = frame;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry().size();
    }
    else
    {
        if (!m_workspace)
            return nullptr;
        holder = m_workspace->AddWindow(window);
        area = m_workspace->size();
    }

    const int W = area.width();
    const int H = area.height();
    int height = (2 * H) / 3;
    // The width leaves nearly the same gap at the right as at the bottom. An area of 1920 by 1080
    // gives height 720 and width 1920 - 1080 + 720 + 30 = 1590, so 360 pixels stay free below and
    // 330 beside. The absolute value keeps the width from going negative in a tall, narrow area.
    int width = std::abs(W - H + (2 * H) / 3 + kCascadeStep);
    if (m_topLevelMode)
    {
        // A new frame takes the current size of the active one. With no active frame the
        // remembered size is used, and a negative remembered size means none is known.
        if (m_activeTopLevel)
        {
            m_lastWidth = m_activeTopLevel->width();
            m_lastHeight = m_activeTopLevel->height();
        }
        if (m_lastWidth >= 0 && m_lastHeight >= 0)
        {
            width = m_lastWidth;
            height = m_lastHeight;
        }
    }
    // Checked before the move, so the window that would reach the bottom already starts at the top
    // left. With H 1080 and height 720, offsets 0 to 300 pass, and at 330 the sum is 1080 and the
    // cascade restarts.
    if (height + m_cascadeY + kCascadeStep >= H)
        Reset();

    // The new frame is already in the list, so a size of 1 means it is the only one; it returns to
    // the remembered position instead of the cascade.
    if (m_topLevelMode && m_topLevelWindows.size() == 1)
        holder->move(m_lastX, m_lastY);
    else
        holder->move(m_cascadeX, m_cascadeY);
    holder->resize(width, height);
    // With no remembered size the frame opens maximized; the size set above remains as its normal
    // size.
    if (m_topLevelMode && (m_lastWidth < 0 || m_lastHeight < 0))
        holder->setWindowState(Qt::WindowMaximized);

    m_cascadeX += kCascadeStep;
    m_cascadeY += kCascadeStep;
    return holder;
}

void CTqDocumentWindowManager::RemoveWindow(CTqDocumentWindow* window)
{
    if (!window)
        return;
    if (!m_topLevelMode)
    {
        if (m_workspace)
            m_workspace->RemoveWindow(window);
        return;
    }
    auto* frame = qobject_cast<QMainWindow*>(window->parentWidget());
    // The frame owns its central widget, so the document window must be detached before the frame
    // is deleted. The frame pointer is read first because the parent is gone afterwards.
    window->setParent(nullptr);
    const int index = frame ? m_topLevelWindows.indexOf(frame) : -1;
    if (index < 0)
        return;
    // Leaving the list first makes IsManagedWindow false for this frame, so its remaining events
    // are no longer handled as those of a document.
    m_topLevelWindows.removeAt(index);
    if (m_activeTopLevel == frame)
    {
        // Cleared before the neighbour is activated, so that its activation differs from the
        // recorded frame and is announced through the signal.
        m_activeTopLevel = nullptr;
        if (!m_topLevelWindows.isEmpty())
            m_topLevelWindows.value(index, m_topLevelWindows.first())->activateWindow();
    }
    // The geometry of the last frame is kept while the frame still exists, for the next first
    // window and for SaveSettings.
    if (m_topLevelWindows.isEmpty())
    {
        m_lastWidth = frame->width();
        m_lastHeight = frame->height();
        m_lastX = frame->x();
        m_lastY = frame->y();
    }
    // The filter turns a managed frame's close into a close of its document window, so it is taken
    // off before the frame itself is closed.
    frame->removeEventFilter(this);
    frame->close();
    // Deferred: the removal may come from within an event of this very window.
    frame->deleteLater();
}

void CTqDocumentWindowManager::SetActiveSubWindow(CTqDocumentWindow* window)
{
    if (!m_topLevelMode)
    {
        if (m_workspace && window)
            m_workspace->ActivateWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        return;
    }
    QWidget* frame = window ? window->parentWidget() : nullptr;
    if (!frame)
        return;
    // Recorded before the activation: the filter passes WindowActivate only for the recorded frame
    // and would otherwise announce this one again and hand activation elsewhere.
    m_activeTopLevel = frame;
    frame->activateWindow();
    m_lastWidth = frame->width();
    m_lastHeight = frame->height();
}

QWidget* CTqDocumentWindowManager::ActiveSubWindow() const
{
    if (m_topLevelMode)
        return m_activeTopLevel;
    return m_workspace ? m_workspace->activeSubWindow() : nullptr;
}

void CTqDocumentWindowManager::OnSubWindowActivated(QMdiSubWindow* sub)
{
    // QMdiArea reports null when no sub-window is active any more; that is not passed on.
    if (sub)
        emit subWindowActivated(sub->widget());
}

unsigned short CTqDocumentWindowManager::GetDocNumberToActivate(bool forward) const
{
    return DocNumberToActivate(forward);
}

// Steps through the manager's document order and wraps at both ends. With numbers 1, 4, 7 and 7
// active, forward gives 1; with 1 active, backward gives 7.
unsigned short CTqDocumentWindowManager::DocNumberToActivate(bool forward)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return 0;
    std::vector<unsigned short> numbers;
    for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
        if (CTqDocument* document = manager->GetDocumentByIndex(i))
            numbers.push_back(static_cast<unsigned short>(document->GetTqNumber()));
    CTqDocument* active = manager->GetActiveDocument();
    // The size of the list stands for "active document not found".
    std::size_t at = numbers.size();
    for (std::size_t i = 0; active && i < numbers.size(); ++i)
        if (numbers[i] == static_cast<unsigned short>(active->GetTqNumber()))
        {
            at = i;
            break;
        }
    // Without an active document in the list, backward gives the last number and forward gives 0;
    // an empty list gives 0 both ways.
    if (at == numbers.size())
        return forward || numbers.empty() ? 0 : numbers.back();
    if (forward)
        return numbers[(at + 1) % numbers.size()];
    // The size is added before subtracting 1 because the index is unsigned and would wrap below
    // zero at position 0.
    return numbers[(at + numbers.size() - 1) % numbers.size()];
}

void CTqDocumentWindowManager::Reset()
{
    m_cascadeX = 0;
    m_cascadeY = 0;
}

void CTqDocumentWindowManager::SaveSettings()
{
    CTqSettingsImpl* settings = m_topLevelMode ? documentWindowManagerProfileSettings() : nullptr;
    if (!settings)
        return;
    const CTqString group(L"window");
    // Must keep the order of kSettingKeys, as must the array in LoadSettings. Width and height
    // follow activation, while x and y are taken from a frame only when the last one is removed.
    const int values[] = {m_lastWidth, m_lastHeight, m_lastX, m_lastY};
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i)
        settings->Write<int>(group, CTqString(kSettingKeys[i]), values[i]);
}

void CTqDocumentWindowManager::LoadSettings()
{
    CTqSettingsImpl* settings = m_topLevelMode ? documentWindowManagerProfileSettings() : nullptr;
    if (!settings)
        return;
    const CTqString group(L"window");
    int* members[] = {&m_lastWidth, &m_lastHeight, &m_lastX, &m_lastY};
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i)
    {
        const CTqString key(kSettingKeys[i]);
        // A missing key leaves the member as it is, so without a stored width or height the -1
        // remains and the first frame opens maximized.
        if (settings->HasKey(group, key))
            *members[i] = settings->Read<int>(group, key);
    }
}

void CTqDocumentWindowManager::SendSwitch(unsigned short number)
{
    // The document number travels as text like the other words, so 7 is sent as the string "7".
    documentWindowManagerSendToActive({OdResBuf::newRb(-5002), OdResBuf::newRb(-5002), documentWindowManagerTextItem(L"_SETACTIVEDOCUMENT"),
                  documentWindowManagerTextItem(L"_NU"),
                  OdResBuf::newRb(5005, OdString(CTqString(QString::asprintf("%i", int(number)))))},
                 true);
}

void CTqDocumentWindowManager::SendClose()
{
    documentWindowManagerSendToActive({OdResBuf::newRb(-5002), OdResBuf::newRb(-5002), documentWindowManagerTextItem(L"_CLOSE")}, false);
}

bool CTqDocumentWindowManager::HandleDocumentShortcut(QKeyEvent* event, int closeKey,
                                                      bool closeOnRelease, bool checkModeless)
{
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (!active || !(event->modifiers() & Qt::ControlModifier))
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    // A press of the close key always counts, a release only when the caller asks for it.
    const bool isClose = event->key() == closeKey && (press || closeOnRelease);
    const bool isSwitch = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!isClose && !isSwitch)
        return false;
    event->accept();
    // The key is consumed even when the document is busy, so it does not reach other handlers in
    // place of the command.
    if (!quiescent(active) || (checkModeless && insideModeless(active)))
        return true;
    if (isClose)
    {
        SendClose();
        return true;
    }
    // Shift reverses the direction. Qt usually reports Shift+Tab as Backtab with Shift still set,
    // so testing the modifier covers both keys.
    SendSwitch(DocNumberToActivate(!(event->modifiers() & Qt::ShiftModifier)));
    return true;
}

bool CTqDocumentWindowManager::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool managed = IsManagedWindow(widget);
    switch (event->type())
    {
    case QEvent::WindowActivate:
        // The window system activated a frame that is not the recorded one. The switch is only
        // announced here, and activation goes back to the recorded frame until SetActiveSubWindow
        // names the new one.
        if (managed && widget != m_activeTopLevel)
        {
            emit subWindowActivated(static_cast<QMainWindow*>(widget)->centralWidget());
            event->ignore();
            // Read again after the signal: a listener that has already called SetActiveSubWindow
            // has changed it to the new frame. It is null when no frame was active.
            if (m_activeTopLevel)
                m_activeTopLevel->activateWindow();
            return true;
        }
        break;
    case QEvent::Close:
        if (managed)
        {
            // The close request goes to the document window, whose own close handling decides. The
            // frame stays open until RemoveWindow takes it down.
            if (QWidget* central = static_cast<QMainWindow*>(widget)->centralWidget())
                central->close();
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (managed)
        {
            auto* key = static_cast<QKeyEvent*>(event);
            if (HandleDocumentShortcut(key, Qt::Key_F4, false, false))
                return true;
            // Typed text and the Up and Down keys pressed in a frame go to the main window
            // instead. Releases and other keys without text, such as Left, stay with the frame.
            if (event->type() == QEvent::KeyPress && m_mainWindow &&
                (!key->text().isEmpty() || key->key() == Qt::Key_Up ||
                 key->key() == Qt::Key_Down))
            {
                // sendEvent delivers at once and takes no ownership, so a copy on the stack is
                // enough.
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(),
                               key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(m_mainWindow, &copy);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
