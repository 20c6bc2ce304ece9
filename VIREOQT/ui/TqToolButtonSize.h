#pragma once
// The size a plain tool button asks for: the cell size of the tool matrix and its minimum
// widths. Measured on a probe button once per icon size, menu arrow and application style,
// since layouts ask for it on every pass.

#include <QSize>

// withMenu: the button carries a menu arrow (menu-button pop-up mode).
QSize TqToolButtonSizeHint(const QSize& iconSize, bool withMenu);
