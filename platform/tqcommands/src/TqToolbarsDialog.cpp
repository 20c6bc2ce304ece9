#include "TqToolbarsDialog.h"

#include "TqToolbarsCommand.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

CTqToolbarsDialog::CTqToolbarsDialog(const CTqString& title, std::vector<QToolBar*> toolBars,
                                     QWidget* parent)
    : QDialog(parent), m_toolBars(std::move(toolBars)), m_list(new QListWidget(this))
{
    setWindowTitle(title.toQString());
    for (QToolBar* toolBar : m_toolBars)
    {
        auto* item = new QListWidgetItem(CTqToolbarsCommand::NameOf(toolBar).toQString(), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(CTqToolbarsCommand::IsShown(toolBar) ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void CTqToolbarsDialog::Apply()
{
    for (int i = 0; i < m_list->count() && i < static_cast<int>(m_toolBars.size()); ++i)
        CTqToolbarsCommand::SetShown(m_toolBars[i], m_list->item(i)->checkState() == Qt::Checked);
}
