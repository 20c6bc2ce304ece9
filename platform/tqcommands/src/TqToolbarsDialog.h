#pragma once
// The dialog of TOOLBARS and CUSTOMIZE: one check box per tool bar of the main
// window, checked while the person sees it. Made and run by CTqToolbarsCommand; Apply
// shows and hides the tool bars as checked, as their toggle actions do.

#include <Tq/CTqString.h>

#include <QDialog>

#include <vector>

class QListWidget;
class QToolBar;

class CTqToolbarsDialog : public QDialog
{
public:
    CTqToolbarsDialog(const CTqString& title, std::vector<QToolBar*> toolBars,
                      QWidget* parent = nullptr);

    void Apply();
    QListWidget* List() const { return m_list; }

private:
    std::vector<QToolBar*> m_toolBars;
    QListWidget* m_list;
};
