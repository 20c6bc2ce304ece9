/*
 * Builds the password dialog from its Qt form and returns what was typed in capital letters.
 */
#include "app/TqDlgPassword.h"

#include "ui_TqDlgPassword.h"

CTqDlgPassword::CTqDlgPassword(QString drawingName, QWidget* parent)
    : CTqDialog(parent, true, 0x3000), ui(std::make_unique<Ui_CTqDlgPasswordClass>())
{
    ui->setupUi(this);
    ui->label_drawingName->setText(drawingName);
    ui->lePassword->setFocus();
}

QString CTqDlgPassword::getPassword() const
{
    return ui->lePassword->text().toUpper();
}

// Defaulted here, where the form class is complete, as the unique_ptr must delete it.
CTqDlgPassword::~CTqDlgPassword() = default;
