#pragma once
// The button box of the application's dialogs (the proxy password dialog among
// them). A plain QDialogButtonBox under the name the dialogs are built with.

#include <QDialogButtonBox>

class CTqQtDialogButtonBox : public QDialogButtonBox
{
    Q_OBJECT

public:
    explicit CTqQtDialogButtonBox(QWidget* parent = nullptr);
    explicit CTqQtDialogButtonBox(Qt::Orientation orientation, QWidget* parent = nullptr);
    explicit CTqQtDialogButtonBox(StandardButtons buttons, QWidget* parent = nullptr);
    CTqQtDialogButtonBox(StandardButtons buttons, Qt::Orientation orientation,
                         QWidget* parent = nullptr);
};
