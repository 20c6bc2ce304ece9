#include <TqCommandsBase/CTqNoteEditorTracker.h>

#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGePoint3d.h>

#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

namespace
{
// The text a key types into the note: nothing for a key held with Ctrl or Meta (a
// shortcut, not typing) and never a control character, which the note could not show.
QString noteEditorTypedText(const QKeyEvent* key)
{
    if ((key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0)
        return QString();
    QString typed;
    for (const QChar c : key->text())
        if (c.category() != QChar::Other_Control)
            typed += c;
    return typed;
}

// Shift, Ctrl and the like pressed alone change nothing, not even the selection.
bool isNoteEditorModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

// The views draw the text being edited again.
void repaintNoteEditorViews()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<CTqDisplayContext*>(widget) != nullptr)
            widget->update();
}
} // namespace

CTqNoteEditorTracker::CTqNoteEditorTracker(const OdSmartPtr<OdDbEntity>& note, int,
                                           const OdGePlane& plane, bool, int)
    : m_note(note), m_plane(plane)
{
    if (const OdDbText* text = OdDbText::cast(m_note.get()).get())
        m_text = QString::fromStdWString(text->textString().c_str());
    else if (const OdDbMText* mtext = OdDbMText::cast(m_note.get()).get())
        m_text = QString::fromStdWString(mtext->contents().c_str());
}

void CTqNoteEditorTracker::executeShortcut(const QKeySequence&) {}

bool CTqNoteEditorTracker::eventFilter(QObject*, QEvent* event, bool* done, OdResBufPtr& result)
{
    if (event->type() == QEvent::MouseButtonPress)
    {
        result = OdResBuf::newRb(5009, m_plane.pointOnPlane());
        *done = true;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->matches(QKeySequence::SelectAll))
    {
        m_allSelected = !m_text.isEmpty();
        repaintNoteEditorViews();
        return true;
    }
    switch (key->key())
    {
    case Qt::Key_Escape:
        result = OdResBuf::newRb(-5002);
        *done = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OdDbText* text = OdDbText::cast(m_note.get()).get())
        {
            if (!text->isWriteEnabled())
                text->upgradeOpen();
            text->setTextString(OdString(m_text.toStdWString().c_str()));
        }
        else if (OdDbMText* mtext = OdDbMText::cast(m_note.get()).get())
        {
            // The contents with their formatting codes, as they were shown.
            if (!mtext->isWriteEnabled())
                mtext->upgradeOpen();
            mtext->setContents(OdString(m_text.toStdWString().c_str()));
        }
        result = OdResBuf::newRb(5100);
        *done = true;
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (m_allSelected)
            m_text.clear();
        else if (key->key() == Qt::Key_Backspace)
            m_text.chop(1);
        m_allSelected = false;
        break;
    default:
    {
        const QString typed = noteEditorTypedText(key);
        if (!typed.isEmpty())
        {
            if (m_allSelected)
                m_text.clear();
            m_text += typed;
            m_allSelected = false;
        }
        else if (!isNoteEditorModifierKey(key->key()))
            m_allSelected = false;
        break;
    }
    }
    repaintNoteEditorViews();
    return true;
}

void CTqNoteEditorTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    const OdDbText* text = OdDbText::cast(m_note.get()).get();
    const OdDbMText* mtext = OdDbMText::cast(m_note.get()).get();
    if (painter == nullptr || (text == nullptr && mtext == nullptr))
        return;
    const OdGePoint3d at = context->GetWorldToDeviceMatrix() *
                           (text != nullptr ? text->position() : mtext->location());
    const QString shown = m_text + QLatin1Char('|');
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect box(int(at.x), int(at.y) - metrics.height(),
                    metrics.horizontalAdvance(shown) + 8, metrics.height() + 4);
    painter->save();
    painter->fillRect(box, QColor(255, 255, 224));
    painter->setPen(QColor(0, 0, 0));
    painter->drawRect(box);
    const QRect inside = box.adjusted(4, 0, 0, 0);
    if (m_allSelected)
    {
        // Selected text is shown as in any text field: highlighted, the caret after it.
        const QPalette palette = QApplication::palette();
        const QRect marked(inside.left(), box.top() + 2, metrics.horizontalAdvance(m_text),
                           box.height() - 4);
        painter->fillRect(marked, palette.color(QPalette::Highlight));
        painter->setPen(palette.color(QPalette::HighlightedText));
        painter->drawText(marked, Qt::AlignVCenter | Qt::AlignLeft, m_text);
        painter->setPen(QColor(0, 0, 0));
        painter->drawText(inside.adjusted(marked.width(), 0, 0, 0),
                          Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("|"));
    }
    else
        painter->drawText(inside, Qt::AlignVCenter | Qt::AlignLeft, shown);
    painter->restore();
}
