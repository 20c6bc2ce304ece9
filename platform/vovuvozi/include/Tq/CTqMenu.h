#pragma once
// Menu base of the kernel: a QMenu for the program's context and pop-up menus.

#include <Tq/TqExport.h>

#include <QMenu>

class VOVUVOZI_EXPORT CTqMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CTqMenu(QWidget* parent = nullptr);
    explicit CTqMenu(const QString& title, QWidget* parent = nullptr);
};
