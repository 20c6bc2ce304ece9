#pragma once
// The command stack: commands by group, look-up by global or local name, and the
// run of a command with its reactor events and the root hook's veto. One stack
// exists while the CAD library runs (odedRegCmds()).

#include <OdDb/OdEdCommandStackReactor.h>
#include <OdRoot/OdRxDictionaryIterator.h>
#include <OdRoot/OdRxIterator.h>

class OdEdCommandStack : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommandStack);

public:
    // Look-up flags.
    enum LookupFlags
    {
        kGlobalNames = 1,
        kLocalNames = 2
    };

    // A command with the global name of one already in its group raises
    // OdError(eDuplicateKey).
    virtual void addCommand(OdEdCommand* pCommand) = 0;
    // Case is ignored. A name with a leading "_" is a global name (also matching a
    // global name registered without the "_"); otherwise the local names are tried
    // first, then the global names, then the global names with "_" in front.
    // Undefined commands are not found; a non-empty group limits the search.
    virtual OdEdCommandPtr lookupCmd(const OdString& commandName,
                                     int lookupFlags = kGlobalNames | kLocalNames,
                                     const OdString& groupName = OdString::kEmpty) = 0;
    // Runs the command: AllowVeto and commandWillStart, IsVeto (vetoed: commandCancelled
    // and return), execute; OdEdCancel gives commandCancelled, any other exception
    // commandFailed (both rethrown), success commandEnded.
    virtual void executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) = 0;
    // All commands, group by group in the order the groups were made.
    virtual OdRxIteratorPtr newIterator() = 0;
    // One entry per group (key: group name), each an OdRxDictionary of its commands
    // keyed by global name.
    virtual OdRxDictionaryIteratorPtr newGroupIterator() = 0;
    virtual void addReactor(OdEdCommandStackReactor* pReactor) = 0;
    virtual void removeReactor(OdEdCommandStackReactor* pReactor) = 0;
    virtual OdEdCommandPtr removeCmd(const OdString& groupName, const OdString& globalName) = 0;
    virtual void removeCmd(OdEdCommand* pCommand) = 0;
    virtual void removeGroup(const OdString& groupName) = 0;
    // A copy of the reactor list, in registration order.
    virtual OdEdCommandStackReactorArray reactors() const = 0;
};

using OdEdCommandStackPtr = OdSmartPtr<OdEdCommandStack>;

// The command stack of the running CAD library (made at first use).
OdEdCommandStackPtr odedRegCmds();
// The first non-null answer of the stack's reactors' unknownCommand, or null.
OdEdCommandPtr odedFireUnknownCommand(OdEdCommandStack* pStack, const OdString& commandName,
                                      OdEdCommandContext* pCmdCtx);
