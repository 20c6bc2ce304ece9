#include "TqRecoverOpenCommand.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QString>

CTqRecoverOpenCommand::CTqRecoverOpenCommand()
    : CTqModuleCommand(L"RECOVER", L"ROPEN", kNoUndoAtStart)
{
}

void CTqRecoverOpenCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services != nullptr ? services->GetTqDocumentManager() : nullptr;
    if (manager == nullptr)
    {
        io->Write(CTqString(L"\nNo drawing can be opened here."));
        return;
    }
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code =
        io->GetFileName(dialog, CTqString(L"Enter name of drawing to recover"), CTqString(L""),
                        &status, &name, 0, CTqUserIO::kFileOpen, CTqString(L"Recover Drawing"),
                        CTqString(L"dxf"), CTqString(L"Drawing (*.dxf *.dwg)&*.dxf;*.dwg"),
                        CTqString(L""), nullptr, nullptr, CTqUserIO::kFileFlagsNone, nullptr);
    if (!Accept(code))
        return;
    name.trim();
    const QString path = QFileInfo(name.toQString()).absoluteFilePath();
    if (name.empty() || !QFileInfo(path).isFile())
    {
        io->Write(CTqString(QStringLiteral("\nCannot find the file %1.").arg(name.toQString())));
        return;
    }
    // Two documents of one file would overwrite each other's saves.
    if (manager->GetDocumentByFileName(CTqString(path)) != nullptr)
    {
        io->Write(CTqString(QStringLiteral("\n%1 is open; use REPLACERECOVER in its window to "
                                           "replace it with the recovered drawing.")
                                .arg(path)));
        return;
    }
    if (manager->OpenDocument(CTqString(path), nullptr, CTqDocRequest::kRecover, OdString()) ==
        nullptr)
        io->Write(CTqString(QStringLiteral("\nThe drawing %1 could not be recovered.").arg(path)));
}
