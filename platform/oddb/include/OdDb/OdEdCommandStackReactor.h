#pragma once
// Receiver of command-stack events: commands added and removed, commands started,
// ended, cancelled or failed, and unknown names (a reactor may answer with a
// command). Registered with odedRegCmds()->addReactor.

#include <OdDb/OdEdCommand.h>
#include <OdRoot/TqRootExtension.h>

class OdEdCommandStackReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommandStackReactor);

public:
    virtual void commandAdded(OdEdCommand* pCommand);
    virtual void commandWillBeRemoved(OdEdCommand* pCommand);
    virtual void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    // A command for a name that the stack does not know, or null.
    virtual OdEdCommandPtr unknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx);
};

using OdEdCommandStackReactorPtr = OdSmartPtr<OdEdCommandStackReactor>;
