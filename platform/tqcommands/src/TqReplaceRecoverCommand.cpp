#include "TqReplaceRecoverCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QString>

CTqReplaceRecoverCommand::CTqReplaceRecoverCommand()
    : CTqModuleCommand(L"REPLACERECOVER", kNoUndoAtStart)
{
}

void CTqReplaceRecoverCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqDatabase* drawing = Drawing(context);
    const CTqFileData* data = drawing->GetFileData();
    const QString path = data != nullptr && !data->IsUntitled() && drawing->IsTitled()
                             ? QFileInfo(data->GetFileName().toQString()).absoluteFilePath()
                             : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile())
    {
        io->Write(CTqString(L"\nThis drawing has no file to recover."));
        return;
    }
    if (DocumentManager() == nullptr)
    {
        io->Write(CTqString(L"\nNo drawing can be opened here."));
        return;
    }
    if (drawing->getDBMOD() != 0 &&
        !AskYesNo(io,
                  CTqString(QStringLiteral("Discard the changes to %1 and replace it with the "
                                           "recovered drawing?")
                                .arg(QFileInfo(path).fileName())),
                  false))
        return;
    // The recovered drawing opens now, as RECOVER opens one; the document that runs
    // this command (perhaps for a LISP evaluation that goes on) is closed by the
    // program's document manager once nothing runs in it any more.
    Replace(document->GetTqNumber(), CTqString(path));
}

bool CTqReplaceRecoverCommand::Replace(short replaced, const CTqString& fileName)
{
    CTqDocumentManager* manager = DocumentManager();
    if (manager == nullptr)
        return false;
    CTqDocument* recovered =
        manager->OpenDocument(fileName, nullptr, CTqDocRequest::kRecover, OdString());
    if (recovered == nullptr)
    {
        if (CTqSystemServices* services = GetTqSystemServices())
            services->WriteLine(CTqString(QStringLiteral("The drawing %1 could not be recovered.")
                                              .arg(fileName.toQString())));
        return false;
    }
    if (CTqDocument* old = manager->GetDocumentByTqNumber(replaced);
        old != nullptr && old != recovered)
        manager->CloseDocument(old);
    return true;
}
