#pragma once
// The application-menu object: whether the menus are disabled while the interface is
// locked, and whether the application-menu actions (About, Preferences, Quit) are
// blocked. One object per process; the services object's interface lock sets both,
// the menu bar code reads them.

class CTqUIMenuMac
{
public:
    static CTqUIMenuMac* instance();

    void setMenusDisabled(bool disabled) { m_menusDisabled = disabled; }
    bool areMenusDisabled() const { return m_menusDisabled; }

    void setBlockAppleMenuActions(bool block) { m_blocked = block; }
    bool areAppleMenuActionsBlocked() const { return m_blocked; }

private:
    CTqUIMenuMac() = default;

    bool m_menusDisabled = false;
    bool m_blocked = false;
};
