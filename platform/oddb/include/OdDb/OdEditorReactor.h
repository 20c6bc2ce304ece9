#pragma once
// Editor reactor: the drawing events of OdRxEventReactor plus command, modeless
// operation, LISP and close events. The program's CTqEditorReactor derives from it;
// the editor passes command-stack events to it through a forwarder.

#include <OdDb/OdRxEventReactor.h>

class OdEdCommand;
class OdEdCommandContext;

class OdEditorReactor : public OdRxEventReactor
{
    ODRX_DECLARE_MEMBERS(OdEditorReactor);

public:
    virtual void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
    virtual void modelessOperationWillStart(const OdString& contextString);
    virtual void modelessOperationEnded(const OdString& contextString);
    virtual void lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& firstLine);
    virtual void lispEnded(OdEdCommandContext* pCmdCtx);
    virtual void lispCancelled(OdEdCommandContext* pCmdCtx);
    // A drawing is about to be closed.
    virtual void beginClose(OdDbDatabase* pDb);
};

using OdEditorReactorPtr = OdSmartPtr<OdEditorReactor>;
