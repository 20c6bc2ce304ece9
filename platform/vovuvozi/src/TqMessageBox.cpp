/*
 * Shows message boxes, or in scripted mode answers them without showing anything. The helpers for
 * each severity all build a box in showBox and run it through exec, which is where the two modes
 * part. A scripted run takes the next queued answer, presses a button, and records title, text and
 * result code in the call log. The unattended flag lives in the shared kernel state and adds a
 * copy of the text on the error stream.
 */
#include <Tq/CTqMessageBox.h>

#include <Tq/StandInHooks.h>

#include "KernelState.h"

#include <StandIn/CallLog.h>

#include <QAbstractButton>
#include <QTextDocumentFragment>
#include <QPushButton>

#include <cstdio>

CTqMessageBox::CTqMessageBox(QWidget* parent) : QMessageBox(parent) {}

CTqMessageBox::CTqMessageBox(Icon icon, const QString& title, const QString& text,
                             StandardButtons buttons, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags)
{
}

void CTqMessageBox::SetUnattended(bool on)
{
    tqkernel::state().unattended = on;
}

bool CTqMessageBox::IsUnattended()
{
    return tqkernel::state().unattended;
}

int CTqMessageBox::exec()
{
    if (standin::kernel::isScriptedMode())
        return scriptedExec();
    return QMessageBox::exec();
}

// Presses the scripted button (else the default, the first accepting, the escape
// or the first one)
// without showing the box, so that the box's own bookkeeping (clickedButton, the
// result code) is what a real press gives.
int CTqMessageBox::scriptedExec()
{
    // A box without buttons gets an OK button, so the last resort below, the first button, always
    // exists.
    if (buttons().isEmpty())
        addButton(Ok);
    QAbstractButton* pressed = nullptr;
    if (std::optional<int> answer = standin::kernel::messageBoxAnswers().next())
    {
        // Numbers from 0 up to Ok (1024) are positions in the button list, others are standard
        // button values: 1 presses the second button, 16384 presses Yes. A position past the end
        // or a button the box lacks gives null, and the choices below take over.
        if (*answer >= 0 && *answer < Ok)
            pressed = buttons().value(*answer);
        else
            pressed = button(static_cast<StandardButton>(*answer));
    }
    if (pressed == nullptr)
        pressed = defaultButton();
    // Without a default the box would offer its first accepting button.
    for (int i = 0; pressed == nullptr && i < buttons().size(); ++i)
    {
        const ButtonRole role = buttonRole(buttons().at(i));
        if (role == AcceptRole || role == YesRole)
            pressed = buttons().at(i);
    }
    if (pressed == nullptr)
        pressed = escapeButton();
    if (pressed == nullptr)
        pressed = buttons().first();

    // The click has to come before result() and clickedButton() are read, since it is what sets
    // them.
    pressed->click();
    const StandardButton standard = standardButton(pressed);
    // A custom button has no standard value, so the box's own result code stands in for it.
    const int code = standard != NoButton ? int(standard) : result();
    // Nobody sees an unattended box: its text goes where the run's caller looks.
    if (IsUnattended())
    {
        // Rich text is reduced to plain text so that no markup ends up on the error stream.
        const QString shown = Qt::mightBeRichText(text())
                                  ? QTextDocumentFragment::fromHtml(text()).toPlainText()
                                  : text();
        std::fprintf(stderr, "%s: %s\n", windowTitle().toLocal8Bit().constData(),
                     shown.trimmed().toLocal8Bit().constData());
    }
    // The log gets the text as it was set, markup included, whether or not the box is unattended.
    standin::CallLog::add("kernel", "messagebox " + windowTitle().toStdString() + ": " +
                                        text().toStdString() + " -> " + std::to_string(code));
    return code;
}

// Builds this class rather than calling the static functions of QMessageBox, because those would
// not pass through the exec above and scripted answers would not reach them.
QMessageBox::StandardButton CTqMessageBox::showBox(Icon icon, QWidget* parent, const QString& title,
                                                   const QString& text, StandardButtons buttons,
                                                   StandardButton defaultButton)
{
    CTqMessageBox box(icon, title, text, buttons, parent);
    // A default that is not among the buttons is ignored, which leaves the choice to the box.
    if (defaultButton != NoButton && box.button(defaultButton) != nullptr)
        box.setDefaultButton(defaultButton);
    const int answer = box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Without a clicked button the code from exec is the only answer there is.
    if (clicked == nullptr)
        return static_cast<StandardButton>(answer);
    // Asks the box about the button rather than casting the code, so a custom button comes back as
    // NoButton.
    return box.standardButton(clicked);
}

QMessageBox::StandardButton CTqMessageBox::critical(QWidget* parent, const QString& title,
                                                    const QString& text, StandardButtons buttons,
                                                    StandardButton defaultButton)
{
    return showBox(Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CTqMessageBox::warning(QWidget* parent, const QString& title,
                                                   const QString& text, StandardButtons buttons,
                                                   StandardButton defaultButton)
{
    return showBox(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CTqMessageBox::information(QWidget* parent, const QString& title,
                                                       const QString& text, StandardButtons buttons,
                                                       StandardButton defaultButton)
{
    return showBox(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CTqMessageBox::question(QWidget* parent, const QString& title,
                                                    const QString& text, StandardButtons buttons,
                                                    StandardButton defaultButton)
{
    return showBox(Question, parent, title, text, buttons, defaultButton);
}
