#pragma once
// Message box of the kernel: a QMessageBox whose exec() can be scripted.
// In scripted mode (standin::kernel) exec() never blocks: it logs title and text
// to the call log and answers the next scripted answer, else the default button.
// A run that no person watches (SetUnattended) is answered the same way, and so are
// the kernel's dialogs and the dialogs of the libraries built on it.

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

    // Set by a run that nobody watches: from then on boxes and dialogs never wait.
    static void SetUnattended(bool on);
    static bool IsUnattended();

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
