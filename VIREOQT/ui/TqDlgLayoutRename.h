#pragma once
// Gives a sheet a new name, renaming it at once through the commands-base library's
// layout control. The layout tab bar's context menu creates it for one modal run
// and rebuilds its tabs when it is accepted.

#include <Tq/CTqDialog.h>
#include <Tq/CTqString.h>

#include <memory>

class Ui_CTqDlgLayoutRename;

class CTqDlgLayoutRename : public CTqDialog
{
    Q_OBJECT

public:
    CTqDlgLayoutRename(const CTqString& layoutName, QWidget* parent);
    ~CTqDlgLayoutRename() override;

    void SetLayoutName(const CTqString& name);
    CTqString GetLayoutName() const;

public slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    std::unique_ptr<Ui_CTqDlgLayoutRename> ui;
    CTqString m_layoutName;
};
