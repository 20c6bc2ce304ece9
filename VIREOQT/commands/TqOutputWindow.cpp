#include "commands/TqOutputWindow.h"

#include "commands/TqCommandLine.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

namespace
{

bool isNavigationKey(int key)
{
    switch (key)
    {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool outputWindowClipboardHasText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

} // namespace

CTqOutputWindow::CTqOutputWindow(QWidget* parent) : QTextEdit(parent)
{
    setTabStopDistance(20);
    setDocument(new QTextDocument(this));
    setUndoRedoEnabled(false);
}

void CTqOutputWindow::SetLineWidth(int)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
}

int CTqOutputWindow::GetLinesCount() const
{
    const int spacing = fontMetrics().lineSpacing();
    return spacing > 0 ? height() / spacing : 0;
}

bool CTqOutputWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        if (control && (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert))
        {
            // The pane copies its own selection instead of firing the application's copy.
            QTextEdit::event(event);
            key->accept();
            return true;
        }
        if (control && key->key() == Qt::Key_V)
        {
            key->setAccepted(outputWindowClipboardHasText());
            return true;
        }
        // The pane keeps no undo: the drawing's undo and redo keys work while it has focus.
        if (control && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y))
        {
            key->ignore();
            return true;
        }
        return QTextEdit::event(event);
    }
    if (event->type() == QEvent::Shortcut)
        return QTextEdit::event(event);

    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::KeyPress && !event->isAccepted() && m_commandLine)
    {
        // A character typed here goes on to the input line, which now has the focus.
        event->accept();
        return static_cast<QObject*>(m_commandLine)->event(event);
    }
    return handled;
}

void CTqOutputWindow::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (isNavigationKey(event->key()) || (control && event->key() != Qt::Key_V))
    {
        QTextEdit::keyPressEvent(event);
        event->accept();
        return;
    }
    if (m_commandLine)
        m_commandLine->setFocus(Qt::OtherFocusReason);
    event->ignore();
}

void CTqOutputWindow::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (QScrollBar* bar = verticalScrollBar(); bar && bar->isVisible())
        bar->setValue(bar->maximum());
}
