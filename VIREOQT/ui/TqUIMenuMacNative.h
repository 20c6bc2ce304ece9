#pragma once
// The window-system helpers behind the menu bar and full screen: how far floating
// tool bars keep from the top of the screen, whether the application is the active
// one, full screen of a main window, hiding the application, and the carrier menu of
// the application-menu actions. One object per process (instance()); the UI manager,
// start-up, the tool bars and the application-menu object call it on the GUI thread.

#include <QPointer>

class QMainWindow;
class QMenu;

class CTqUIMenuMacNative
{
public:
    static CTqUIMenuMacNative* instance();

    // The top of the primary screen's available area (below a desktop panel), cached
    // once it is not 0; 0 without a screen.
    int menuBarHeight();
    // True while the application is the active one.
    bool isMacMenuVisible() const;
    // The menu that carries the Preferences, About and Quit actions (not owned).
    void setMenuShadow(QMenu* menu) { m_shadow = menu; }
    QMenu* menuShadow() const { return m_shadow; }
    // Puts the window into full screen or takes it out, only when its state differs;
    // a maximised window stays maximised underneath. True when the state changed.
    bool fullscreen(QMainWindow& window, bool on);
    // Hides every top-level window of the application, window included.
    void hideApp(QMainWindow& window);

private:
    CTqUIMenuMacNative() = default;

    QPointer<QMenu> m_shadow;
    int m_menuBarHeight = 0;
};
