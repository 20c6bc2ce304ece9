#pragma once
// Base of the program's dialogs: a QDialog with the kernel's settings group and a
// scriptable exec(). In scripted mode (standin::kernel) exec() never blocks: it
// logs the dialog and answers the next answer scripted for its object name, else
// rejects (0).

#include <Tq/TqExport.h>

#include <QDialog>
#include <QString>

class VOVUVOZI_EXPORT CTqDialog : public QDialog
{
    Q_OBJECT
public:
    // flags are Qt window flags as an integer (e.g. 0x3000: title and system menu).
    explicit CTqDialog(QWidget* parent = nullptr, bool modal = true, int flags = 0);

    // Settings group under which dialogs keep their data: "dialog_data/".
    static QString GetGroupName();

    // 1 when accepted, 0 when rejected (or the scripted answer).
    int exec() override;
};
