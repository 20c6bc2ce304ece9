#include "app/TqSingleApplication.h"

#include "app/TqCustomEvent.h"

#include <QWidget>

bool CTqSingleApplication::m_bOpenFileOnStartUp = false;

CTqSingleApplication::CTqSingleApplication(const QString& id, int& argc, char** argv, bool)
    : QApplication(argc, argv), m_id(id)
{
    // Announces the instance; nothing in the program handles it.
    postEvent(this, new QEvent(QEvent::Type(CTqCustomEvent::kSingleInstanceStarted)));
}

CTqSingleApplication::~CTqSingleApplication() = default;

void CTqSingleApplication::setActivationWindow(QWidget* window)
{
    m_activationWindow = window;
}

bool CTqSingleApplication::event(QEvent* event)
{
    return QApplication::event(event);
}

void CTqSingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->activateWindow();
    m_activationWindow->raise();
}
