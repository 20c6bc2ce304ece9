#include "TqNewCommand.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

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
    if (!name.empty())
    {
        const QString reason = UnreadableReason(name.toQString(), name.toQString());
        if (!reason.isEmpty())
            Fail(io, QStringLiteral("The template was not used: %1").arg(reason));
    }
    if (manager->NewDocument(name, 0, OdString(), CTqString(L"")) == nullptr)
        Fail(io, QStringLiteral("The new drawing could not be made."));
}
