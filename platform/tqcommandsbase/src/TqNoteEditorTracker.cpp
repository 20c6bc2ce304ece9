#include <TqCommandsBase/CTqNoteEditorTracker.h>

#include <OdDb/OdDbText.h>
#include <OdGe/OdGePoint3d.h>

#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

CTqNoteEditorTracker::CTqNoteEditorTracker(const OdSmartPtr<OdDbEntity>& note, int,
                                           const OdGePlane& plane, bool, int)
    : m_note(note), m_plane(plane)
{
    if (const OdDbText* text = OdDbText::cast(m_note.get()).get())
        m_text = QString::fromStdWString(text->textString().c_str());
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
        result = OdResBuf::newRb(5100);
        *done = true;
        break;
    case Qt::Key_Backspace:
        m_text.chop(1);
        break;
    default:
        m_text += key->text();
        break;
    }
    // The views draw the text being edited again.
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<CTqDisplayContext*>(widget) != nullptr)
            widget->update();
    return true;
}

void CTqNoteEditorTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    const OdDbText* text = OdDbText::cast(m_note.get()).get();
    if (painter == nullptr || text == nullptr)
        return;
    const OdGePoint3d at = context->GetWorldToDeviceMatrix() * text->position();
    const QString shown = m_text + QLatin1Char('|');
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect box(int(at.x), int(at.y) - metrics.height(),
                    metrics.horizontalAdvance(shown) + 8, metrics.height() + 4);
    painter->save();
    painter->fillRect(box, QColor(255, 255, 224));
    painter->setPen(QColor(0, 0, 0));
    painter->drawRect(box);
    painter->drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
    painter->restore();
}
