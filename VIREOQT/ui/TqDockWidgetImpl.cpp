#include "ui/TqDockWidgetImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDockWidget>
#include <QKeySequence>
#include <QResizeEvent>

namespace
{
QString translate(const char* text)
{
    return QCoreApplication::translate("CTqDockWidgetImpl", text);
}

} // namespace

void CTqDockWidgetImpl::SetObjectName(const CTqString& name)
{
    m_objectName = name;
    GetQWidget()->setObjectName(name.toQString());
}

QByteArray CTqDockWidgetImpl::SaveState()
{
    QWidget* widget = GetQWidget();
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream << widget->isVisible() << widget->isWindow() << qint32(widget->x())
           << qint32(widget->y()) << qint32(widget->width()) << qint32(widget->height()) << m_onTop;
    return state;
}

bool CTqDockWidgetImpl::RestoreState(QByteArray& state)
{
    if (state.size() != kStateSize)
        return false;
    bool visible = false;
    bool floating = false;
    bool onTop = false;
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = 0;
    qint32 height = 0;
    QDataStream stream(&state, QIODevice::ReadOnly);
    stream >> visible >> floating >> x >> y >> width >> height >> onTop;
    if (stream.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > kNoLimit ||
        height > kNoLimit)
        return false;

    m_restoring = true;
    m_onTop = onTop;
    QWidget* widget = GetQWidget();
    CTqMainWindowImpl* window = TqMainWindow();
    const bool topLevel = window && window->IsTopLevelMode();
    if (!topLevel)
    {
        auto* dock = qobject_cast<QDockWidget*>(widget);
        if (!dock)
        {
            m_restoring = false;
            return true;
        }
        // Qt hides, re-flags and shows the dock even when it is already so: a start
        // restores every dock, and most stay where they were.
        if (dock->isFloating() != floating)
            dock->setFloating(floating);
    }
    widget->move(x, y);
    if (topLevel)
    {
        widget->resize(width, height);
        setVisible(visible);
        m_restoring = false;
        return true;
    }
    Resize(width, height);
    if (m_onTop)
        widget->raise();
    widget->setProperty("on_top", m_onTop);
    m_restoring = false;
    return true;
}

void CTqDockWidgetImpl::Resize(int width, int height)
{
    if (width < 0 || height < 0)
        return;
    QWidget* widget = GetQWidget();
    widget->resize(width, height);
    m_width = width;
    m_height = height;
    Pin(widget, width, height);
    QCoreApplication::postEvent(widget, new QEvent(QEvent::Type(kRestoreLimitsEvent)));
}

void CTqDockWidgetImpl::SetMinimumSize(int width, int height)
{
    if (width < 0 || height < 0)
        return;
    GetQWidget()->setMinimumSize(width, height);
    m_minWidth = width;
    m_minHeight = height;
}

void CTqDockWidgetImpl::SetMaximumSize(int width, int height)
{
    if (width < 0 || height < 0)
        return;
    GetQWidget()->setMaximumSize(width, height);
    m_maxWidth = width;
    m_maxHeight = height;
}

void CTqDockWidgetImpl::ApplyStoredLimits()
{
    QWidget* widget = GetQWidget();
    widget->setMinimumHeight(m_minHeight);
    widget->setMinimumWidth(m_minWidth);
    widget->setMaximumHeight(m_maxHeight);
    widget->setMaximumWidth(m_maxWidth);
}

void CTqDockWidgetImpl::RestoreAllLimits()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
        dock->ApplyStoredLimits();
}

void CTqDockWidgetImpl::Pin(QWidget* widget, int width, int height)
{
    if (width < 0 || height < 0)
        return;
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

void CTqDockWidgetImpl::RememberCurrentSize()
{
    m_width = GetQWidget()->width();
    m_height = GetQWidget()->height();
}

void CTqDockWidgetImpl::hideEvent(QHideEvent*)
{
    RememberCurrentSize();
}

void CTqDockWidgetImpl::closeEvent(QCloseEvent* event)
{
    QWidget* widget = GetQWidget();
    if (!widget->isHidden())
    {
        CTqDocument* document = ACTIVE_DOCUMENT();
        const bool commandWindow = m_objectName.toQString().compare(QLatin1String("CommandWindow"),
                                                                    Qt::CaseInsensitive) == 0;
        CTqCommandContext* context =
            commandWindow && document ? document->GetTqCommandContext() : nullptr;
        if (commandWindow && document && !(context && context->IsLISPActive()))
        {
            CTqMainWindowImpl* window = TqMainWindow();
            const QString text =
                translate("Closing the command window means you will no longer see command line "
                          "feedback. \nOnce closed, pressing %1 will display the command window "
                          "again.\nDo you want to proceed?")
                    .arg(QKeySequence(QStringLiteral("CTRL+9")).toString(QKeySequence::NativeText));
            CTqMessageBox box(QMessageBox::Warning, translate("Close Command Window"), text,
                              QMessageBox::Ok | QMessageBox::Cancel,
                              window ? window->GetQWidget() : nullptr,
                              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
            if (box.exec() == QMessageBox::Cancel)
                event->ignore();
        }
        if (event->isAccepted())
        {
            QWidget* inner = GetInternalWidget();
            QString title = inner ? inner->windowTitle() : QString();
            if (title.isEmpty())
                title = widget->windowTitle();
            if (CTqSystemServices* services = GetTqSystemServices())
                services->Write(CTqString(translate("\"%1\" palette closed ").arg(title)),
                                document);
        }
    }
    RememberCurrentSize();
}

void CTqDockWidgetImpl::resizeEvent(QResizeEvent* event)
{
    if (GetQWidget()->isWindow() && !event->spontaneous())
    {
        m_floatingWidth = event->oldSize().width();
        m_floatingHeight = event->oldSize().height();
    }
}

void CTqDockWidgetImpl::keyPressEvent(QKeyEvent* event)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!GetQWidget()->isWindow() || !window)
        return;
    window->GetQWidget()->activateWindow();
    QCoreApplication::sendEvent(window->GetQWidget(), event);
}

bool CTqDockWidgetImpl::event(QEvent* event)
{
    switch (int(event->type()))
    {
    case kRepaintEvent:
        GetQWidget()->update();
        return true;
    case kRestoreLimitsEvent:
        RestoreAllLimits();
        return true;
    case QEvent::ShortcutOverride:
    {
        CTqMainWindowImpl* window = TqMainWindow();
        if (!GetQWidget()->isWindow() || !window)
            return false;
        window->GetQWidget()->activateWindow();
        return QCoreApplication::sendEvent(window->GetQWidget(), event);
    }
    default:
        return false;
    }
}
