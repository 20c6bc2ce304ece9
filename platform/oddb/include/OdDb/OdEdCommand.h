#pragma once
// A command that the command stack can look up and run: its group, global and local
// names, flags and body. Command modules and the program derive from it and add
// instances with odedRegCmds()->addCommand.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdEdCommandContext;
class OdRxModule;

class OdEdCommand : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommand);

public:
    // Bits of flags() that the program reads.
    enum Flags : OdUInt32
    {
        kTransparent = 0x00000001,
        kKeepPickfirst = 0x00000002,
        kNoRecord = 0x00001000,
        kNoHistory = 0x00800000,
        kNoUndoAtStart = 0x01000000,
        kKeepSelection = 0x04000000,
        kViewCommand = 0x08000000,
        kSilent = 0x10000000,
        kNoRefEdit = 0x20000000,
        kNoDocument = 0x40000000,
        kDocumentStartup = 0x80000000
    };

    virtual const OdString groupName() const = 0;
    virtual const OdString globalName() const = 0;
    // Defaults to the global name.
    virtual const OdString localName() const;
    virtual OdInt32 flags() const;
    virtual void execute(OdEdCommandContext* pCmdCtx) = 0;
    virtual OdRxModule* module() const;
    // An undefined command is not found by lookupCmd.
    virtual void undefine(bool undefIt);
    virtual bool isUndefined() const;

private:
    bool m_undefined = false;
};

using OdEdCommandPtr = OdSmartPtr<OdEdCommand>;
