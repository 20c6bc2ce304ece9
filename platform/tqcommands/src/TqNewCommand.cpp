#include "TqNewCommand.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QString>

CTqNewCommand::CTqNewCommand() : CTqModuleCommand(L"NEW", kNoUndoAtStart) {}

void CTqNewCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDocumentManager* manager = DocumentManager();
    if (manager == nullptr)
        return;
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code = io->GetFileName(
        dialog, CTqString(L"Enter template file name or . for none"), CTqString(L"."), &status,
        &name, 0, CTqUserIO::kFileOpen, CTqString(L"Select Template"), CTqString(L"dwt"),
        CTqString(L"Drawing template (*.dwt *.dxf)&*.dwt;*.dxf"),
        InitialFolder(CTqSystemServices::kNewDrawingTemplate, nullptr), nullptr, nullptr,
        CTqUserIO::kFileFlagsNone, nullptr);
    if (!Accept(code))
        return;
    name.trim();
    if (name == L".")
        name = CTqString(L"");
    if (!name.empty() && !QFileInfo(name.toQString()).isFile())
    {
        io->Write(
            CTqString(QStringLiteral("\nCannot find the template %1.").arg(name.toQString())));
        return;
    }
    if (manager->NewDocument(name, 0, OdString(), CTqString(L"")) == nullptr)
        io->Write(CTqString(L"\nThe new drawing could not be made."));
}
