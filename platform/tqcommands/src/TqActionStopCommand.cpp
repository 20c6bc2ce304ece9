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

namespace
{
// Default names tried for one that no command has yet.
constexpr int kFreeNameTries = 10000;
} // namespace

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
    OdEdCommandStackPtr stack = odedRegCmds();
    const auto taken = [&stack](const CTqString& name)
    { return !stack.isNull() && !stack->lookupCmd(OdString(name)).isNull(); };
    // The name offered is free: Enter at once keeps the recording. Macros kept in earlier
    // runs hold the first default names.
    const auto freeDefaultName = [&]
    {
        CTqString name = macros->GenerateDefaultName();
        for (int tries = 0; tries < kFreeNameTries && taken(name); ++tries)
            name = macros->GenerateDefaultName();
        return name;
    };
    CTqString proposed = freeDefaultName();
    for (;;)
    {
        CTqString name;
        io->Initget(0, CTqKeywordArray());
        // Enter keeps the recording under the name offered; only a cancel drops it.
        const int code = io->GetString(
            false, io->GetPromptString(CTqString(L"Enter action macro name"), &proposed),
            proposed, &name);
        if (code == kCancel)
        {
            io->Write(CTqString(L"\nThe recording was discarded."));
            return;
        }
        name.trim();
        if (code != kOk || name.empty())
            name = proposed;
        if (!IsValidMacroName(name))
        {
            io->Write(CTqString(L"\nA macro name is one word without path characters."));
            continue;
        }
        if (taken(name))
        {
            io->Write(CTqString(
                QStringLiteral("\nA command named %1 exists already.").arg(name.toQString())));
            if (name == proposed)
                proposed = freeDefaultName();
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
            if (name == proposed)
                proposed = freeDefaultName();
            continue;
        }
        io->Write(
            CTqString(saved ? QStringLiteral("\nAction macro %1 recorded.").arg(name.toQString())
                            : QStringLiteral("\nAction macro %1 recorded but not saved to a file.")
                                  .arg(name.toQString())));
        return;
    }
}
