#pragma once
// Message box of the kernel: a QMessageBox whose exec() can be scripted.
// In scripted mode (standin::kernel) exec() never blocks: it logs title and text
// to the call log and answers the next scripted answer, else the default button.

#include <Tq/TqExport.h>

#include <QMessageBox>

class VOVUVOZI_EXPORT CTqMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    explicit CTqMessageBox(QWidget* parent = nullptr);
    CTqMessageBox(Icon icon, const QString& title, const QString& text,
                  StandardButtons buttons = NoButton, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // The pressed button: a StandardButton value, or for a button added with a
    // role its opaque QMessageBox code (read clickedButton() then).
    int exec() override;

    static StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = Ok,
                                   StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                  StandardButtons buttons = Ok,
                                  StandardButton defaultButton = NoButton);
    static StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                      StandardButtons buttons = Ok,
                                      StandardButton defaultButton = NoButton);
    static StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);

private:
    static StandardButton showBox(Icon icon, QWidget* parent, const QString& title,
                                  const QString& text, StandardButtons buttons,
                                  StandardButton defaultButton);
    int scriptedExec();
};
