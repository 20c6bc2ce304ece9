#pragma once
// Asks for the password of a protected drawing. Offered to the command modules; the
// program's own password request does not show it. Created on the stack by the
// caller, run with exec(), read with getPassword().

#include <Tq/CTqDialog.h>

#include <memory>

class Ui_CTqDlgPasswordClass;

class CTqDlgPassword : public CTqDialog
{
    Q_OBJECT

public:
    CTqDlgPassword(QString drawingName, QWidget* parent);
    ~CTqDlgPassword() override;

    // The typed password in capital letters.
    QString getPassword() const;

private:
    std::unique_ptr<Ui_CTqDlgPasswordClass> ui;
};
