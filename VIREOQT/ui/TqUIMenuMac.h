#pragma once
// The application-menu object: the hidden "Mac" menu of the main window's menu bar
// with the Preferences, About and Quit actions, which send their commands to the
// active drawing; whether those actions are blocked and whether the menus are disabled while
// the interface is locked or printing. One object per process (instance()); document
// start-up installs the menu, the services object's interface lock and the UI manager
// set the flags, the menu code reads them.

#include <QMenu>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

class CTqUIMenuMac : public QObject
{
    Q_OBJECT

public:
    // The linked actions, as getAction numbers them.
    enum enumLinkedAction
    {
        kQuitAction = 0,
        kAboutAction = 1,
        kPreferencesAction = 2
    };

    static CTqUIMenuMac* instance();
    ~CTqUIMenuMac() override;

    // Builds the "Mac" menu with its three actions on the bar, once: later calls do
    // nothing while the menu lives. The menu is not shown (the menu file's File, Tools
    // and Help menus hold the same commands) and stays on the bar when it is rebuilt.
    void installMenuShadow(QMenuBar* bar);
    // The Quit, About or Preferences action for 0, 1, 2; null otherwise or before the
    // menu is installed.
    QAction* getAction(int which) const;
    QMenu* GetShadowMenu() const { return m_shadow; }

    void setMenusDisabled(bool disabled) { m_menusDisabled = disabled; }
    bool areMenusDisabled() const { return m_menusDisabled; }

    // Disables (true) or enables the three actions, also those installed later.
    void setBlockAppleMenuActions(bool block);
    bool areAppleMenuActionsBlocked() const { return m_blocked; }

    // True while the application is the active one.
    bool isMacMenuVisible() const;

public slots:
    void triggerPreferences();
    void triggerQuit();
    void triggerAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTqUIMenuMac() = default;
    void Send(const wchar_t* text);
    // Puts the menu back on its bar after the bar was cleared.
    void Reattach();

    QPointer<QMenu> m_shadow;
    QPointer<QMenuBar> m_bar;
    QPointer<QAction> m_about;
    QPointer<QAction> m_preferences;
    QPointer<QAction> m_quit;
    bool m_menusDisabled = false;
    bool m_blocked = false;
    bool m_reattachQueued = false;
};
