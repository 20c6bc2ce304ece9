#include "ui/TqCleanScreenCommand.h"

#include "customization/TqUIImpl.h"

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

namespace
{
// The two commands while the library runs: on, then off.
OdSmartPtr<CTqCleanScreenCommand> s_cleanScreenCommands[2];
} // namespace

CTqCleanScreenCommand::CTqCleanScreenCommand(bool on) : m_on(on) {}

void CTqCleanScreenCommand::Create()
{
    if (!s_cleanScreenCommands[0].isNull())
        return;
    for (bool on : {true, false})
    {
        // The protected constructor is reached through a local subclass.
        struct Made : CTqCleanScreenCommand
        {
            explicit Made(bool value) : CTqCleanScreenCommand(value) {}
        };
        OdSmartPtr<CTqCleanScreenCommand> command(new OdRxObjectImpl<Made>(on), kOdRxObjAttach);
        odedRegCmds()->addCommand(command.get());
        s_cleanScreenCommands[on ? 0 : 1] = command;
    }
}

void CTqCleanScreenCommand::Destroy()
{
    for (OdSmartPtr<CTqCleanScreenCommand>& command : s_cleanScreenCommands)
    {
        if (command.isNull())
            continue;
        odedRegCmds()->removeCmd(command.get());
        command.release();
    }
}

const OdString CTqCleanScreenCommand::groupName() const
{
    return OdString(GetBuiltInGroupName());
}

const OdString CTqCleanScreenCommand::globalName() const
{
    return OdString(m_on ? L"_CLEANSCREENON" : L"_CLEANSCREENOFF");
}

const OdString CTqCleanScreenCommand::localName() const
{
    return OdString(m_on ? L"CLEANSCREENON" : L"CLEANSCREENOFF");
}

OdInt32 CTqCleanScreenCommand::flags() const
{
    return kNoUndoAtStart | kKeepPickfirst;
}

void CTqCleanScreenCommand::execute(OdEdCommandContext*)
{
    GetTqUIImpl()->SetCleanScreenState(m_on);
}
