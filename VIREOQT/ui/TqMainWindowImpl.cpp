#include "ui/TqMainWindowImpl.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"

CTqMainWindowImpl::CTqMainWindowImpl(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    if (CTqApplication* application = GetApp())
        application->SetMainFrameImpl(this);
}

CTqMainWindowImpl::~CTqMainWindowImpl()
{
    if (CTqApplication* application = GetApp())
        application->SetMainFrameImpl(nullptr);
}

void CTqMainWindowImpl::hideApplicationWindows(bool hide)
{
    if (!hide)
    {
        for (QWidget* widget : std::as_const(m_hiddenWindows))
        {
            if (widget)
                widget->show();
        }
        m_hiddenWindows.clear();
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (widget != this && widget->isVisible())
        {
            m_hiddenWindows.append(widget);
            widget->hide();
        }
    }
}

bool CTqMainWindowImpl::event(QEvent* event)
{
    if (int(event->type()) == CTqCustomEvent::kStartup)
    {
        if (CTqApplication* application = GetApp())
            application->Startup(application->GetStartupSwitches().GetDrawingFile());
        return true;
    }
    return QMainWindow::event(event);
}
