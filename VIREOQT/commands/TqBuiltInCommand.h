#pragma once
// A command of the program's built-in group whose names and flags are fixed when it is
// made, with the steps that add such a command to the CAD library's command stack
// when the library starts and take it off at its stop.

#include <Tq/CTqCommand.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

class CTqBuiltInCommand : public CTqCommand
{
public:
    const OdString groupName() const override { return OdString(GetBuiltInGroupName()); }
    const OdString globalName() const override { return OdString(m_globalName); }
    const OdString localName() const override { return OdString(m_localName); }
    OdInt32 flags() const override { return m_flags; }

protected:
    CTqBuiltInCommand(const wchar_t* globalName, const wchar_t* localName, OdInt32 flags)
        : m_globalName(globalName), m_localName(localName), m_flags(flags)
    {
    }

    // Makes a Command through its protected constructor and adds it to the stack;
    // nothing while held keeps one.
    template <class Command, class... Args>
    static void Register(OdSmartPtr<Command>& held, Args... args)
    {
        if (!held.isNull())
            return;
        struct Made : Command
        {
            explicit Made(Args... values) : Command(values...) {}
        };
        held = OdSmartPtr<Command>(new OdRxObjectImpl<Made>(args...), kOdRxObjAttach);
        odedRegCmds()->addCommand(held.get());
    }
    // Takes the held command off the stack and lets it go.
    template <class Command> static void Unregister(OdSmartPtr<Command>& held)
    {
        if (held.isNull())
            return;
        odedRegCmds()->removeCmd(held.get());
        held.release();
    }

private:
    const wchar_t* m_globalName;
    const wchar_t* m_localName;
    OdInt32 m_flags;
};
