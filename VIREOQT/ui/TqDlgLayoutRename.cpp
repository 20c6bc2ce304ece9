#include "ui/TqDlgLayoutRename.h"

#include "app/TqAccess.h"
#include "ui_TqDlgLayoutRename.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqCustomActionData.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqLayout.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqLayoutControl.h>
#include <TqExport/CTqPlotSettingsBase.h>

#include <OdDb/OdDbDatabase.h>

namespace
{
OdDbDatabase* renameDialogActiveDatabase()
{
    CTqDocument* document = ACTIVE_DOCUMENT();
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl ? impl->GetDatabase() : nullptr;
}

// The rename is a change of its own: undone alone, not with the command before it.
// Inside a command (the menu opened at one of its prompts) it stays that command's.
void renameDialogStartUndo()
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    if (document == nullptr || document->IsInsideCommand())
        return;
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
        drawing->StartUndoRecord(CTqString(L"RENAME"));
}

// The active document's recorder while it records in detail, else none.
CTqActionRecorder* renameDialogDetailedRecorder()
{
    CTqDocument* document = ACTIVE_DOCUMENT();
    CTqActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
    return recorder != nullptr && recorder->IsRecording() && recorder->IsDetailed() ? recorder
                                                                                     : nullptr;
}

constexpr int kRenameDialogCustomAction = 13;

// The layout's plot settings name a print configuration: "None" names no device.
bool renameDialogHasPrintConfiguration(const CTqString& name)
{
    OdDbDatabase* database = renameDialogActiveDatabase();
    if (database == nullptr)
        return false;
    const CTqLayout layout(database->findLayoutNamed(OdString(name)));
    if (!layout.isValid())
        return false;
    const OdString configuration = layout.getPlotSettings()->getPlotCfgName();
    return !configuration.isEmpty() && configuration.iCompare(L"None") != 0;
}
} // namespace

CTqDlgLayoutRename::CTqDlgLayoutRename(const CTqString& layoutName, QWidget* parent)
    : CTqDialog(parent, true, int(Qt::WindowTitleHint | Qt::WindowSystemMenuHint)),
      ui(std::make_unique<Ui_CTqDlgLayoutRename>()), m_layoutName(layoutName)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->setupUi(this);
    ui->cbCopyActivePrintCfg->setVisible(CTqPlotSettingsBase::defaultStorageType() == 4 &&
                                         renameDialogHasPrintConfiguration(layoutName));
}

CTqDlgLayoutRename::~CTqDlgLayoutRename() = default;

void CTqDlgLayoutRename::SetLayoutName(const CTqString& name)
{
    ui->layoutName->setText(name.toQString());
}

CTqString CTqDlgLayoutRename::GetLayoutName() const
{
    return CTqString(ui->layoutName->text());
}

void CTqDlgLayoutRename::on_buttonBox_accepted()
{
    const CTqString oldName = m_layoutName;
    const CTqString newName = GetLayoutName();
    // The switch holds the box's choice only for this rename; every way out of here
    // leaves it on again, so a refused rename does not change later copies.
    CTqPlotSettingsBase_enableCopyPlotSettings(ui->cbCopyActivePrintCfg->isChecked());
    if (newName == oldName)
    {
        CTqPlotSettingsBase_enableCopyPlotSettings(true);
        accept();
        return;
    }
    const std::vector<CTqCustomActionData> items = {CTqCustomActionData(CTqString(L""), oldName),
                                                    CTqCustomActionData(CTqString(L""), newName)};
    OdDbDatabase* database = renameDialogActiveDatabase();
    const CTqString refusal = CTqLayoutControl::SheetNameRefusal(
        database, newName,
        database != nullptr ? database->findLayoutNamed(OdString(oldName)) : OdDbObjectId());
    if (!refusal.empty())
    {
        // The box stays open with the name as typed, to be put right.
        CTqPlotSettingsBase_enableCopyPlotSettings(true);
        CTqMessageBox::warning(this, windowTitle(), refusal.toQString(), QMessageBox::Ok,
                               QMessageBox::Ok);
        return;
    }
    renameDialogStartUndo();
    CTqString reason;
    const bool renamed = CTqLayoutControl::Rename(database, oldName, newName, &reason);
    if (!renamed && !reason.empty())
        CTqMessageBox::warning(this, windowTitle(), reason.toQString(), QMessageBox::Ok,
                               QMessageBox::Ok);
    // A recording in detail keeps the rename, so playing it back renames the sheet again.
    if (renamed)
        if (CTqActionRecorder* recorder = renameDialogDetailedRecorder())
            recorder->OnCustomAction(kRenameDialogCustomAction, items);
    CTqPlotSettingsBase_enableCopyPlotSettings(true);
    if (renamed)
        accept();
}

void CTqDlgLayoutRename::on_buttonBox_rejected()
{
    reject();
}
