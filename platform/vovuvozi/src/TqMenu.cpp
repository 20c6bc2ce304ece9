/*
 * Passes both ways of building a menu straight to QMenu.
 */
#include <Tq/CTqMenu.h>

CTqMenu::CTqMenu(QWidget* parent) : QMenu(parent) {}

CTqMenu::CTqMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}
