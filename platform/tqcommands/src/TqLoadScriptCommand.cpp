#include "TqLoadScriptCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqScriptEngine.h>
#include <Tq/CTqUserIO.h>

#include <OdRoot/OdError.h>

#include <QFileInfo>
#include <QString>

CTqLoadScriptCommand::CTqLoadScriptCommand(const wchar_t* name)
    : CTqModuleCommand(name, kNoUndoAtStart)
{
}

void CTqLoadScriptCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqScriptEngine* engine = document->GetTqScriptEngine();
    if (engine == nullptr)
        return;
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code = io->GetFileName(
        dialog, CTqString(L"Enter script file name"), CTqString(L""), &status, &name, 0,
        CTqUserIO::kFileOpen, CTqString(L"Select Script File"), CTqString(L"scr"),
        CTqString(L"Script (*.scr)&*.scr"), InitialFolder(CTqSystemServices::kRunScript), nullptr,
        nullptr, CTqUserIO::kFileFlagsNone, nullptr);
    if (!Accept(code))
        return;
    name.trim();
    // A name without suffix may mean the ".scr" file beside it.
    if (!QFileInfo(name.toQString()).isFile() && QFileInfo(name.toQString()).suffix().isEmpty())
        name += CTqString(L".scr");
    const bool found = !name.empty() && QFileInfo(name.toQString()).isFile();
    if (found && dialog)
        RememberFolder(CTqSystemServices::kRunScript, name);
    if (found && engine->LoadScript(name))
        return;
    // A script that cannot be run is a command that failed: a script that named it
    // stops, and a batch run ends with the reason.
    const QString reason = QStringLiteral("Cannot open the script file %1.").arg(name.toQString());
    io->Write(CTqString(QLatin1Char('\n') + reason));
    throw OdError(OdString(CTqString(reason)));
}
