#include "TqNewCommand.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>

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
    CTqString path = name;
    if (!name.empty())
    {
        // A template not found as named (the shipped ones are named without a folder)
        // is looked for where templates and other support files are kept.
        CTqSystemServices* services = GetTqSystemServices();
        if (!QFileInfo::exists(name.toQString()) && services != nullptr)
        {
            const CTqString found = services->FindFile(name, false, nullptr, 0);
            if (!found.empty())
                path = found;
        }
        const QString reason = UnreadableReason(path.toQString(), name.toQString());
        if (!reason.isEmpty())
            Fail(io, QStringLiteral("The template was not used: %1").arg(reason));
        // The document manager makes a blank drawing of a template it cannot read; the
        // person who named one is told instead, and no drawing passes for it. The trial
        // read asks nothing and keeps nothing.
        QString unread;
        {
            OdStaticRxObject<OdDbHostAppServices> trial;
            try
            {
                OdDbDatabasePtr read = trial.readFile(OdString(path));
                if (read.isNull())
                    unread = QStringLiteral("nothing was read");
            }
            catch (const OdError& error)
            {
                unread = QString::fromWCharArray(error.description().c_str());
            }
        }
        if (!unread.isEmpty())
            Fail(io, QStringLiteral("The template was not used: %1 does not read as a drawing (%2).")
                         .arg(path.toQString(), unread));
    }
    if (manager->NewDocument(path, 0, OdString(), CTqString(L"")) == nullptr)
        Fail(io, QStringLiteral("The new drawing could not be made."));
}
