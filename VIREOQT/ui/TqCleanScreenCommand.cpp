#include "ui/TqCleanScreenCommand.h"

#include "customization/TqUIImpl.h"

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

namespace
{
// The two commands while the library runs: on, then off.
OdSmartPtr<CTqCleanScreenCommand> s_cleanScreenCommands[2];
} // namespace

CTqCleanScreenCommand::CTqCleanScreenCommand(bool on)
    : CTqBuiltInCommand(on ? L"_CLEANSCREENON" : L"_CLEANSCREENOFF",
                        on ? L"CLEANSCREENON" : L"CLEANSCREENOFF", kNoUndoAtStart | kKeepPickfirst),
      m_on(on)
{
}

void CTqCleanScreenCommand::Create()
{
    Register(s_cleanScreenCommands[0], true);
    Register(s_cleanScreenCommands[1], false);
}

void CTqCleanScreenCommand::Destroy()
{
    for (OdSmartPtr<CTqCleanScreenCommand>& command : s_cleanScreenCommands)
        Unregister(command);
}

void CTqCleanScreenCommand::execute(OdEdCommandContext*)
{
    GetTqUIImpl()->SetCleanScreenState(m_on);
}
