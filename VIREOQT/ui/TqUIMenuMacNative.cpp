/*
 * Wraps a few Qt calls on screens, application state and top-level windows behind one object. The
 * only value it works out and keeps is the menu bar height.
 */
#include "ui/TqUIMenuMacNative.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

CTqUIMenuMacNative* CTqUIMenuMacNative::instance()
{
    static CTqUIMenuMacNative s_instance;
    return &s_instance;
}

int CTqUIMenuMacNative::menuBarHeight()
{
    // Zero means not measured yet, so a screen that reports 0 is asked again on the next call.
    if (m_menuBarHeight != 0)
        return m_menuBarHeight;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_menuBarHeight = screen->availableGeometry().top();
    return m_menuBarHeight;
}

bool CTqUIMenuMacNative::isMacMenuVisible() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool CTqUIMenuMacNative::fullscreen(QMainWindow& window, bool on)
{
    if (window.isFullScreen() == on)
        return false;
    // Changing one flag in the current state keeps the others, such as maximised.
    Qt::WindowStates state = window.windowState();
    state.setFlag(Qt::WindowFullScreen, on);
    window.setWindowState(state);
    return true;
}

void CTqUIMenuMacNative::hideApp(QMainWindow& window)
{
    window.hide();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && widget->isVisible())
            widget->hide();
}
