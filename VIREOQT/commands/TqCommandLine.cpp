#include "commands/TqCommandLine.h"

#include "commands/TqCommandWindow.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/TqRegistrations.h>

#include <OdGe/OdGePoint3d.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <memory>

namespace
{
// Enter presses after the last one that was not auto-repeated; shared by all lines.
int s_enterRepeats = 0;
// A held Enter dispatches the press and this many repeats.
const int kEnterRepeatsProcessed = 4;

bool commandLineClipboardHasText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

// A recalled history entry as the text the user would have typed.
CTqString historyText(const OdResBufPtr& entry)
{
    if (entry.isNull())
        return CTqString(L"");
    switch (entry->restype())
    {
    case OdResBuf::kRtString:
        return CTqString(entry->getString());
    case OdResBuf::kRtShort:
    case OdResBuf::kRtLong:
        return CTqString(QString::number(entry->getInt32()));
    case OdResBuf::kRtDouble:
    case OdResBuf::kRtAngle:
        return CTqString(QString::number(entry->getDouble(), 'g', 15));
    case OdResBuf::kRt3dPoint:
    case OdResBuf::kRtPoint:
    {
        const OdGePoint3d point = entry->getPoint3d<OdGePoint3d>();
        return CTqString(QStringLiteral("%1,%2,%3")
                             .arg(point.x, 0, 'g', 15)
                             .arg(point.y, 0, 'g', 15)
                             .arg(point.z, 0, 'g', 15));
    }
    default:
        return CTqString(L"");
    }
}

} // namespace

CTqCommandLine::CTqCommandLine(QWidget* parent) : QTextEdit(parent)
{
    setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(false);
    verticalScrollBar()->blockSignals(true);
}

CTqCommandLine::~CTqCommandLine()
{
    // The second window's line shows the main line's text document, which is not its own.
    if (m_secondWindow)
        setDocument(nullptr);
}

CTqCommandLine* CTqCommandLine::MainLine()
{
    CTqCommandLine* main = m_commandWindow ? m_commandWindow->GetInputLine() : nullptr;
    return main ? main : this;
}

CTqCommandWindowContext* CTqCommandLine::GetContext()
{
    return m_commandWindow ? m_commandWindow->GetContext() : nullptr;
}

const CTqCommandWindowContext* CTqCommandLine::GetContext() const
{
    return m_commandWindow ? m_commandWindow->GetContext() : nullptr;
}

CTqString CTqCommandLine::GetPrefix() const
{
    const CTqCommandWindowContext* context = GetContext();
    return context ? context->GetLineData().m_prefix : CTqString(L"");
}

CTqString CTqCommandLine::GetSuffix() const
{
    const CTqCommandWindowContext* context = GetContext();
    return context ? context->GetLineData().m_suffix : CTqString(L"");
}

const CTqString& CTqCommandLine::GetUserInput()
{
    if (CTqCommandLine* main = MainLine(); main != this)
        return main->GetUserInput();
    static const CTqString empty(L"");
    CTqCommandWindowContext* context = GetContext();
    if (!m_inputValid)
    {
        if (context)
        {
            QTextCursor cursor(document());
            cursor.setPosition(std::min(m_firstCursorPosition, document()->characterCount() - 1));
            cursor.setPosition(std::min(m_lastCursorPosition, document()->characterCount() - 1),
                               QTextCursor::KeepAnchor);
            context->GetLineData().m_userInput = CTqString(cursor.selection().toPlainText());
        }
        m_inputValid = true;
    }
    return context ? context->GetLineData().m_userInput : empty;
}

void CTqCommandLine::SetUserInput(const CTqString& text, bool quiet)
{
    if (CTqCommandLine* main = MainLine(); main != this)
    {
        main->SetUserInput(text, quiet);
        return;
    }
    CTqCommandWindowContext* context = GetContext();
    if (!context)
        return;
    context->GetLineData().m_userInput = text;
    const bool postponed = context->IsPostponed();
    context->IsPostponed() = false;
    UpdateCommandLine(quiet);
    // The rebuild may have dispatched the input and changed the document shown.
    if (CTqCommandWindowContext* after = GetContext(); after == context)
        context->IsPostponed() = postponed;
}

void CTqCommandLine::UpdateCommandLine(bool quiet)
{
    if (CTqCommandLine* main = MainLine(); main != this)
    {
        main->UpdateCommandLine(quiet);
        return;
    }
    CTqCommandWindowContext* context = GetContext();
    if (!context)
        return;
    if (context->IsPostponed())
    {
        if (m_commandWindow)
            m_commandWindow->update();
        m_inputValid = true;
        return;
    }
    QTextDocument* text = document();
    const bool blocked = text->signalsBlocked();
    const CTqInputLineData line = context->GetLineData();

    // The whole text is rebuilt silently and the window told once afterwards, so that
    // it reads the new input with both ends of the region already in place.
    text->blockSignals(true);
    clear();
    QTextCursor cursor(text);
    CTqCommandWindow::InsertShownLine(cursor, line.m_prefix.toQString());
    cursor.insertText(line.m_pendingInput.toQString());
    m_firstCursorPosition = cursor.position();
    cursor.insertText(line.m_userInput.toQString());
    m_lastCursorPosition = cursor.position();
    CTqCommandWindow::InsertShownLine(cursor, line.m_suffix.toQString());

    m_inputValid = true;
    m_characterCount = text->characterCount();
    MoveCursorTo(m_lastCursorPosition);
    ensureCursorVisible();
    text->blockSignals(blocked);
    if (!quiet && !blocked)
        emit text->contentsChanged();
}

void CTqCommandLine::InvalidateInput()
{
    if (CTqCommandLine* main = MainLine(); main != this)
    {
        main->InvalidateInput();
        return;
    }
    const int count = document()->characterCount();
    m_lastCursorPosition += count - m_characterCount;
    m_characterCount = count;
    m_inputValid = false;
}

int CTqCommandLine::CalculateHeight() const
{
    int total = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    {
        if (const QTextLayout* layout = block.layout())
            total = int(total + layout->boundingRect().height());
    }
    return total;
}

void CTqCommandLine::MoveCursorTo(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

bool CTqCommandLine::event(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QTextEdit::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepted: the line takes the key; ignored: the application's shortcut gets it.
    key->ignore();
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers & Qt::ControlModifier)
    {
        // The line keeps no undo of its own: Z and Y are the drawing's undo and redo.
        if (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)
            key->ignore();
        else if (key->key() == Qt::Key_A)
            key->accept();
        else
        {
            QTextEdit::event(event);
            if (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_Insert)
                key->ignore();
            else if (key->key() == Qt::Key_V)
                key->setAccepted(commandLineClipboardHasText());
        }
    }
    if (modifiers & Qt::ShiftModifier)
    {
        QTextEdit::event(event);
        if (key->key() == Qt::Key_Insert)
            key->accept();
    }
    if (key->key() == Qt::Key_Delete)
    {
        QTextEdit::event(event);
        if (GetUserInput().empty())
            key->ignore();
    }
    return true;
}

void CTqCommandLine::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QTextEdit::mousePressEvent(event);
}

void CTqCommandLine::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        event->accept();
    else
        QTextEdit::mouseMoveEvent(event);
}

void CTqCommandLine::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    int position = cursorForPosition(event->position().toPoint()).position();
    if (position < MainLine()->m_firstCursorPosition)
        position += MainLine()->m_lastCursorPosition;
    MoveCursorTo(position);
    event->accept();
}

void CTqCommandLine::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

void CTqCommandLine::keyPressEvent(QKeyEvent* event)
{
    try
    {
        // The active document's trackers see the key first; one that takes the keyboard
        // itself consumes it.
        if (CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL())
        {
            if (CTqUserIOImpl* io = active->GetTqUserIOImpl())
            {
                io->UpdateTrackers(event);
                if (io->GetHitTestInfo().GetSkipKeyboardInput())
                {
                    event->accept();
                    return;
                }
            }
        }
        if (event->modifiers() & Qt::ShiftModifier)
        {
            // Shift only changes the character typed: Shift+Home moves like Home.
            QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(), false, 1);
            HandleKey(&plain);
        }
        else
            HandleKey(event);
    }
    catch (...)
    {
        // A failing command must not unwind through the event loop; command
        // processing reports its own failures on the command line.
    }
    event->accept();
}

void CTqCommandLine::HandleKey(QKeyEvent* event)
{
    const int position = textCursor().position();
    switch (event->key())
    {
    case Qt::Key_A:
        if (event->modifiers() & Qt::ControlModifier)
            return;
        break;
    case Qt::Key_Escape:
        if (m_commandWindow)
            m_commandWindow->DropLISPContinuation(ACTIVE_DOCUMENTIMPL());
        if (CTqDocument* active = ACTIVE_DOCUMENT())
            TqSendCommand(true, active, nullptr, -5002, 5000);
        return;
    case Qt::Key_Tab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return;
    case Qt::Key_Backspace:
        if (position == MainLine()->m_firstCursorPosition)
        {
            HandleBackspace(event);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HandleEnter(event);
        return;
    case Qt::Key_Home:
        MoveCursorTo(MainLine()->m_firstCursorPosition);
        return;
    case Qt::Key_End:
        MoveCursorTo(MainLine()->m_lastCursorPosition);
        return;
    case Qt::Key_Left:
        if (position <= MainLine()->m_firstCursorPosition)
            return;
        break;
    case Qt::Key_Right:
        if (position >= MainLine()->m_lastCursorPosition)
            return;
        break;
    case Qt::Key_Up:
        ShowHistoryEntry(true);
        return;
    case Qt::Key_Down:
        ShowHistoryEntry(false);
        return;
    default:
        break;
    }
    QTextEdit::keyPressEvent(event);
}

void CTqCommandLine::HandleBackspace(QKeyEvent* event)
{
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    if (!active)
        return;
    CTqString& execution = active->GetExecutionString();
    if (execution.empty())
        return;
    CTqCommandWindowContext* context = GetContext();
    // Text waiting with nothing shown for it (the lines of a LISP expression that goes
    // on) is not taken back a character at a time behind the user's back.
    if (!context || context->GetLineData().m_pendingInput.empty())
        return;
    execution = CTqString(execution.toQString().chopped(1));
    CTqString& pending = context->GetLineData().m_pendingInput;
    pending = CTqString(pending.toQString().chopped(1));
    --MainLine()->m_firstCursorPosition;
    QTextEdit::keyPressEvent(event);
}

void CTqCommandLine::HandleEnter(QKeyEvent* event)
{
    QPointer<CTqCommandLine> self(this);
    // Pending events may close documents or this window; the text is read after them.
    QCoreApplication::processEvents();
    if (!self)
        return;
    if (!event->isAutoRepeat())
        s_enterRepeats = 0;
    else if (s_enterRepeats++ >= kEnterRepeatsProcessed)
        return;
    CTqCommandWindow* window = m_commandWindow;
    if (!window)
        return;
    window->ProcessUIInput(GetUserInput() + CTqString(L"\n"));
}

void CTqCommandLine::ShowHistoryEntry(bool previous)
{
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    if (!active)
        return;
    const OdResBufPtr entry =
        previous ? active->GetPrevHistory(true) : active->GetNextHistory(true);
    if (!active->IsDatabaseAttached())
        return;
    SetUserInput(historyText(entry), true);
}
