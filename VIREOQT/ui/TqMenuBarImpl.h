#pragma once
// The main window's menu bar; the UI manager fills it from the customisation menus.
// On Linux the application menu's Preferences, About and Quit are ordinary entries of
// these menus.

#include <QMenuBar>

class CTqMenuBarImpl : public QMenuBar
{
    Q_OBJECT

public:
    explicit CTqMenuBarImpl(QWidget* parent = nullptr) : QMenuBar(parent) {}
};
