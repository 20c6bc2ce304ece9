#include "TqSettingsDialog.h"

#include "TqVariableText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CTqSettingsDialog::CTqSettingsDialog(const CTqString& title,
                                     const std::vector<CTqSettingsPage>& pages,
                                     OdDbDatabase* database, int startPage, QWidget* parent)
    : QDialog(parent), m_database(database), m_tabs(new QTabWidget(this))
{
    setWindowTitle(title.toQString());
    for (const CTqSettingsPage& page : pages)
    {
        auto* sheet = new QWidget(m_tabs);
        auto* form = new QFormLayout(sheet);
        for (const wchar_t* variable : page.variables)
        {
            const CTqString name(variable);
            const OdResBufPtr value = CTqVariableText::Read(database, name);
            if (value.isNull())
                continue;
            const CTqString shown = CTqVariableText::Show(database, name, value);
            auto* edit = new QLineEdit(shown.toQString(), sheet);
            edit->setObjectName(name.toQString());
            edit->setEnabled(!CTqVariableText::IsReadOnly(name));
            form->addRow(name.toQString(), edit);
            m_fields.push_back({name, shown, edit});
        }
        m_tabs->addTab(sheet, QString::fromWCharArray(page.title));
    }
    if (startPage >= 0 && startPage < m_tabs->count())
        m_tabs->setCurrentIndex(startPage);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
}

void CTqSettingsDialog::AddAction(const QString& text, std::function<void()> action)
{
    QPushButton* button = m_buttons->addButton(text, QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, std::move(action));
}

std::vector<CTqString> CTqSettingsDialog::Apply()
{
    std::vector<CTqString> refused;
    for (const Field& field : m_fields)
    {
        const CTqString typed(field.edit->text());
        if (!field.edit->isEnabled() || typed == field.shown)
            continue;
        const CTqString why = CTqVariableText::Apply(m_database, field.name, typed);
        if (!why.empty())
            refused.push_back(why);
    }
    return refused;
}
