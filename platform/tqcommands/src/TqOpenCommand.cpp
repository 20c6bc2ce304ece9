#include "TqOpenCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCancel.h>

#include <QFileInfo>
#include <QString>

CTqOpenCommand::CTqOpenCommand() : CTqModuleCommand(L"OPEN", kNoUndoAtStart) {}

void CTqOpenCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services != nullptr ? services->GetTqDocumentManager() : nullptr;
    if (manager == nullptr)
        return;
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code =
        io->GetFileName(dialog, CTqString(L"Enter name of drawing to open"), CTqString(L""),
                        &status, &name, 0, CTqUserIO::kFileOpen, CTqString(L"Open Drawing"),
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
    // A drawing already open is shown again rather than opened a second time, whose
    // saves would overwrite each other.
    if (CTqDocument* open = manager->GetDocumentByFileName(CTqString(path)))
    {
        manager->SetActiveDocument(open);
        return;
    }
    if (manager->OpenDocument(CTqString(path), nullptr, 0, OdString()) == nullptr)
        io->Write(CTqString(QStringLiteral("\nThe drawing %1 could not be opened.").arg(path)));
}
