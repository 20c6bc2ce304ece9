#include "ui/TqDlgLayoutMoveCopy.h"

#include "app/TqAccess.h"
#include "ui/TqTabBar.h"

#include "ui_TqDlgLayoutMoveCopy.h"

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>

namespace
{
OdDbDatabase* moveCopyActiveDatabase()
{
    CTqDocument* document = ACTIVE_DOCUMENT();
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl ? impl->GetDatabase() : nullptr;
}
} // namespace

CTqDlgLayoutMoveCopy::CTqDlgLayoutMoveCopy(const CTqString& layoutName, QWidget* parent)
    : CTqDialog(parent, true, int(Qt::WindowTitleHint | Qt::WindowSystemMenuHint)),
      ui(std::make_unique<Ui_CTqDlgLayoutMoveCopyUI>()), m_layoutName(layoutName)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->setupUi(this);
    // The rows follow the tabs, sheets of equal tab order included, so that a row's
    // position is the position the command receives.
    OdDbDatabase* database = moveCopyActiveDatabase();
    for (const OdDbObjectId& id : CTqTabBar::OrderedLayouts(database))
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
        if (layout.isNull() || layout->getBlockTableRecordId() == database->getModelSpaceId())
            continue;
        ui->listWidget->addItem(CTqString(layout->getLayoutName()).toQString());
    }
    ui->listWidget->addItem(tr("(move to end)"));
    ui->listWidget->setCurrentRow(0);
}

CTqDlgLayoutMoveCopy::~CTqDlgLayoutMoveCopy() = default;

bool CTqDlgLayoutMoveCopy::CreateCopy() const
{
    return ui->checkBox->checkState() == Qt::Checked;
}

void CTqDlgLayoutMoveCopy::on_buttonBox_accepted()
{
    if (CreateCopy())
        CreateCopyLayout();
    else
        MoveLayout();
    accept();
}

void CTqDlgLayoutMoveCopy::on_buttonBox_rejected()
{
    reject();
}

void CTqDlgLayoutMoveCopy::MoveLayout()
{
    const int rows = ui->listWidget->count();
    const int row = ui->listWidget->currentRow();
    // The command takes the place the sheet ends in. Moved towards the end, the sheet
    // leaves a gap before the chosen row, so "before row r" is place r, not r + 1.
    int own = -1;
    for (int i = 0; i < rows - 1 && own < 0; ++i)
        if (ui->listWidget->item(i)->text() == m_layoutName.toQString())
            own = i;
    const int position = row == rows - 1 ? rows - 1 : (own >= 0 && own < row ? row : row + 1);
    CTqTabBar::SendSheetControl(ACTIVE_DOCUMENT(),
                                {QStringLiteral("_TABORDER"), m_layoutName.toQString(),
                                 QString::asprintf("%i", position)});
}

void CTqDlgLayoutMoveCopy::CreateCopyLayout()
{
    OdDbDatabase* database = moveCopyActiveDatabase();
    const QString name = m_layoutName.toQString();
    QString copyName;
    for (int k = 1;; ++k)
    {
        copyName = name + QStringLiteral("(%1)").arg(k);
        if (database == nullptr || database->findLayoutNamed(OdString(CTqString(copyName))).isNull())
            break;
    }
    const int rows = ui->listWidget->count();
    const int row = ui->listWidget->currentRow();
    const int position = row == rows - 1 ? rows : row + 1;
    CTqTabBar::SendSheetControl(ACTIVE_DOCUMENT(),
                                {QStringLiteral("_COPY"), name, copyName,
                                 QString::asprintf("%i", position)});
}
