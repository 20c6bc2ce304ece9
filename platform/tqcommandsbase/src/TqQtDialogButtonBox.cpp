/*
 * Hands each constructor's arguments straight to the matching QDialogButtonBox constructor and
 * adds no behaviour in these bodies, so button layout, roles and ownership by the parent work as
 * in Qt.
 */
#include <TqCommandsBase/CTqQtDialogButtonBox.h>

CTqQtDialogButtonBox::CTqQtDialogButtonBox(QWidget* parent) : QDialogButtonBox(parent) {}

CTqQtDialogButtonBox::CTqQtDialogButtonBox(Qt::Orientation orientation, QWidget* parent)
    : QDialogButtonBox(orientation, parent)
{
}

CTqQtDialogButtonBox::CTqQtDialogButtonBox(StandardButtons buttons, QWidget* parent)
    : QDialogButtonBox(buttons, parent)
{
}

CTqQtDialogButtonBox::CTqQtDialogButtonBox(StandardButtons buttons, Qt::Orientation orientation,
                                           QWidget* parent)
    : QDialogButtonBox(buttons, orientation, parent)
{
}
