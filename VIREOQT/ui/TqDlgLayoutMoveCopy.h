#pragma once
// Moves a sheet to another place among the sheets, or copies it there, by sending
// sheet commands to the active document. The layout tab bar's context menu creates
// it for one modal run.

#include <Tq/CTqDialog.h>
#include <Tq/CTqString.h>

#include <memory>

class Ui_CTqDlgLayoutMoveCopyUI;

class CTqDlgLayoutMoveCopy : public CTqDialog
{
    Q_OBJECT

public:
    CTqDlgLayoutMoveCopy(const CTqString& layoutName, QWidget* parent);
    ~CTqDlgLayoutMoveCopy() override;

    // The "Copy sheet" box is checked.
    bool CreateCopy() const;
    // Sends the move of the sheet before the chosen row (or to the end).
    void MoveLayout();
    // Sends a copy of the sheet under the first free "name(k)" before the chosen row.
    void CreateCopyLayout();

public slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    std::unique_ptr<Ui_CTqDlgLayoutMoveCopyUI> ui;
    CTqString m_layoutName;
};
