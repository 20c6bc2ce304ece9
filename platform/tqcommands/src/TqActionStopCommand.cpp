#include "TqActionStopCommand.h"

#include <Tq/CTqActionMacroManager.h>
#include <Tq/CTqActionRecorder.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>

#include <StandIn/CallLog.h>

#include <QString>

// Not recorded itself (0x1000): the recording has ended when its prompt appears.
CTqActionStopCommand::CTqActionStopCommand() : CTqModuleCommand(L"ACTSTOP", 0x1000) {}

bool CTqActionStopCommand::IsValidMacroName(const CTqString& name)
{
    return CTqActionMacroManager::IsValidName(name);
}

void CTqActionStopCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqActionRecorder* recorder = document->GetActionRecorder();
    standin::CallLog::add("tqcommands", "ACTSTOP");
    if (recorder == nullptr || !recorder->IsRecording())
    {
        io->Write(CTqString(L"\nNo actions are being recorded."));
        return;
    }
    OdArray<OdSmartPtr<CTqActionRecord>> records;
    recorder->StopRecording(records);
    if (records.isEmpty())
    {
        io->Write(CTqString(L"\nNothing was recorded."));
        return;
    }
    CTqSystemServices* services = GetTqSystemServices();
    CTqActionMacroManager* macros =
        services != nullptr ? services->GetTqActionMacroManager() : nullptr;
    if (macros == nullptr)
    {
        io->Write(CTqString(L"\nAction macros cannot be kept in this session."));
        return;
    }
    const CTqString proposed = macros->GenerateDefaultName();
    for (;;)
    {
        CTqString name;
        io->Initget(0, CTqKeywordArray());
        const int code = io->GetString(
            false,
            CTqString(QStringLiteral("\nEnter action macro name <%1>: ").arg(proposed.toQString())),
            CTqString(L""), &name);
        // A cancel drops the recording: nothing is kept.
        if (code != kOk && code != kNone)
        {
            io->Write(CTqString(L"\nThe recording was discarded."));
            return;
        }
        name.trim();
        if (name.empty())
            name = proposed;
        if (!IsValidMacroName(name))
        {
            io->Write(CTqString(L"\nA macro name is one word without path characters."));
            continue;
        }
        OdEdCommandStackPtr stack = odedRegCmds();
        if (!stack.isNull() && !stack->lookupCmd(OdString(name)).isNull())
        {
            io->Write(CTqString(
                QStringLiteral("\nA command named %1 exists already.").arg(name.toQString())));
            continue;
        }
        bool saved = false;
        try
        {
            saved = macros->CreateActionMacro(records, name, true);
        }
        catch (const OdError&)
        {
            io->Write(CTqString(
                QStringLiteral("\n%1 cannot be registered as a command.").arg(name.toQString())));
            continue;
        }
        io->Write(
            CTqString(saved ? QStringLiteral("\nAction macro %1 recorded.").arg(name.toQString())
                            : QStringLiteral("\nAction macro %1 recorded but not saved to a file.")
                                  .arg(name.toQString())));
        return;
    }
}
