#include "TqLockInterfaceCommand.h"

#include "TqVariableText.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdResBuf.h>

#include <QString>

namespace
{
constexpr int kEverythingLocked = 15;
} // namespace

CTqLockInterfaceCommand::CTqLockInterfaceCommand()
    : CTqModuleCommand(L"LOCKINTERFACE", kTransparent | kNoUndoAtStart)
{
}

void CTqLockInterfaceCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    const OdResBufPtr current = CTqVariableText::Read(database, CTqString(L"LOCKUI"));
    if (current.isNull())
    {
        io->Write(CTqString(L"\nThis program keeps no interface lock (LOCKUI)."));
        return;
    }
    const int locked = current->getInt32();

    const int toggled = locked != 0 ? 0 : kEverythingLocked;
    CTqUserIO::CTqRange<int> range{0, kEverythingLocked};
    io->Initget(0, CTqKeywordArray());
    int value = toggled;
    const int code =
        io->GetInt(io->GetPromptInt(CTqString(L"Enter new interface lock value (0-15)"), &toggled),
                   &toggled, &value, &range);
    if (code == kNone || code == kKeyword)
        value = toggled;
    else if (!Accept(code))
        return;
    // A refused value fails the command, as SETVAR's does.
    if (value < 0 || value > kEverythingLocked)
        Fail(io, QStringLiteral("LOCKUI takes 0 to 15, not %1.").arg(value));
    try
    {
        database->setSysVar(OdString(L"LOCKUI"), OdResBuf::newRb(current->restype(), value).get());
    }
    catch (const OdError&)
    {
        Fail(io, QStringLiteral("LOCKUI does not take the value %1.").arg(value));
    }
}
