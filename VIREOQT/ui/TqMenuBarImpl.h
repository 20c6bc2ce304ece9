#pragma once
// The main window's menu bar; the UI manager fills it from the customisation menus.
// The application-menu object (CTqUIMenuMac) adds its menu of Preferences, About and
// Quit at the first document start-up.

#include <QMenuBar>

class CTqMenuBarImpl : public QMenuBar
{
    Q_OBJECT

public:
    explicit CTqMenuBarImpl(QWidget* parent = nullptr) : QMenuBar(parent) {}
};
