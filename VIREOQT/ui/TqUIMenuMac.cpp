#include "ui/TqUIMenuMac.h"

#include "ui/TqUIMenuMacNative.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

CTqUIMenuMac* CTqUIMenuMac::instance()
{
    static CTqUIMenuMac s_instance;
    return &s_instance;
}

CTqUIMenuMac::~CTqUIMenuMac()
{
    // The menu and its actions go with it; after the application object is gone the
    // widgets are gone too.
    if (m_shadow && QCoreApplication::instance() != nullptr)
        delete m_shadow.data();
}

void CTqUIMenuMac::installMenuShadow(QMenuBar* bar)
{
    if (bar == nullptr || m_shadow)
        return;
    m_bar = bar;
    m_shadow = new QMenu(QStringLiteral("Mac"), bar);
    bar->addMenu(m_shadow);
    m_preferences = new QAction(QStringLiteral("Preferences"), m_shadow);
    m_preferences->setMenuRole(QAction::PreferencesRole);
    m_about = new QAction(QStringLiteral("About"), m_shadow);
    m_about->setMenuRole(QAction::AboutRole);
    m_quit = new QAction(QStringLiteral("Quit"), m_shadow);
    m_quit->setMenuRole(QAction::QuitRole);
    if (connect(m_quit, &QAction::triggered, this, &CTqUIMenuMac::triggerQuit))
        if (connect(m_about, &QAction::triggered, this, &CTqUIMenuMac::triggerAbout))
            connect(m_preferences, &QAction::triggered, this, &CTqUIMenuMac::triggerPreferences);
    m_shadow->addAction(m_preferences);
    m_shadow->addAction(m_about);
    m_shadow->addAction(m_quit);
    setBlockAppleMenuActions(m_blocked);
    CTqUIMenuMacNative::instance()->setMenuShadow(m_shadow);
    // The menu only carries the actions; a desktop without an application menu would
    // show it as a stray "Mac" title. The same commands sit in the menu file's File,
    // Tools and Help menus. It stays on the bar, hidden, also when the menu code
    // rebuilds the bar.
    m_shadow->menuAction()->setVisible(false);
    bar->installEventFilter(this);
}

QAction* CTqUIMenuMac::getAction(int which) const
{
    switch (which)
    {
    case kQuitAction:
        return m_quit;
    case kAboutAction:
        return m_about;
    case kPreferencesAction:
        return m_preferences;
    default:
        return nullptr;
    }
}

void CTqUIMenuMac::setBlockAppleMenuActions(bool block)
{
    m_blocked = block;
    for (QAction* action : {m_preferences.data(), m_about.data(), m_quit.data()})
        if (action != nullptr)
            action->setEnabled(!block);
}

bool CTqUIMenuMac::isMacMenuVisible() const
{
    return CTqUIMenuMacNative::instance()->isMacMenuVisible();
}

void CTqUIMenuMac::Send(const wchar_t* text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SendStringToExecute(CTqString(text), nullptr);
}

void CTqUIMenuMac::triggerPreferences()
{
    Send(L"^C^C_OPTIONS ");
}

void CTqUIMenuMac::triggerQuit()
{
    Send(L"^C^C_EXIT ");
}

void CTqUIMenuMac::triggerAbout()
{
    Send(L"'_ABOUT ");
}

bool CTqUIMenuMac::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ActionRemoved && watched == m_bar && m_shadow &&
        static_cast<QActionEvent*>(event)->action() == m_shadow->menuAction() && !m_reattachQueued)
    {
        // The bar is being cleared: put the menu back once the rebuild is done.
        m_reattachQueued = true;
        QMetaObject::invokeMethod(this, &CTqUIMenuMac::Reattach, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void CTqUIMenuMac::Reattach()
{
    m_reattachQueued = false;
    if (m_bar && m_shadow && !m_bar->actions().contains(m_shadow->menuAction()))
        m_bar->addMenu(m_shadow);
}
