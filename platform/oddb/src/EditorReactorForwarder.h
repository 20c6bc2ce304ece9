#pragma once
// Command-stack reactor that stands for one editor reactor in the command stack's
// list: it passes the command events on and answers queryX with the editor reactor,
// so that the veto check over the stack's reactors finds the program's reactors.
// Made and owned by OdEditorImpl.

#include <OdDb/OdEdCommandStackReactor.h>
#include <OdDb/OdEditorReactor.h>

class EditorReactorForwarder : public OdEdCommandStackReactor
{
public:
    explicit EditorReactorForwarder(OdEditorReactor* pReactor);

    OdRxObject* queryX(const OdRxClass* pClass) const override;

    void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
    void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;

private:
    OdEditorReactorPtr m_reactor;
};
