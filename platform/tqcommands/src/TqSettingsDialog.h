#pragma once
// The small dialog of a settings command: one tab per page, one line per variable
// the drawing knows (read-only ones shown disabled), opened at a given page. Made and
// run by CTqSettingsCommand; Apply sets the variables whose text was changed.

#include "TqSettingsPage.h"

#include <Tq/CTqString.h>

#include <QDialog>

#include <functional>

#include <vector>

class OdDbDatabase;
class QDialogButtonBox;
class QLineEdit;
class QTabWidget;

class CTqSettingsDialog : public QDialog
{
public:
    CTqSettingsDialog(const CTqString& title, const std::vector<CTqSettingsPage>& pages,
                      OdDbDatabase* database, int startPage, QWidget* parent = nullptr);

    // Sets every variable whose text differs from the value shown at opening; answers
    // why each refused value was not set.
    std::vector<CTqString> Apply();

    QTabWidget* Tabs() const { return m_tabs; }
    // A button beside OK and Cancel that runs action and leaves the dialog open.
    void AddAction(const QString& text, std::function<void()> action);

private:
    struct Field
    {
        CTqString name;
        CTqString shown;
        QLineEdit* edit;
    };

    OdDbDatabase* m_database;
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    std::vector<Field> m_fields;
};
