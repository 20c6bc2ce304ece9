#include "EditorReactorForwarder.h"

EditorReactorForwarder::EditorReactorForwarder(OdEditorReactor* pReactor) : m_reactor(pReactor) {}

OdRxObject* EditorReactorForwarder::queryX(const OdRxClass* pClass) const
{
    if (OdRxObject* own = OdEdCommandStackReactor::queryX(pClass))
        return own;
    return m_reactor->queryX(pClass);
}

void EditorReactorForwarder::commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    m_reactor->commandWillStart(pCommand, pCmdCtx);
}

void EditorReactorForwarder::commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    m_reactor->commandEnded(pCommand, pCmdCtx);
}

void EditorReactorForwarder::commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    m_reactor->commandCancelled(pCommand, pCmdCtx);
}

void EditorReactorForwarder::commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    m_reactor->commandFailed(pCommand, pCmdCtx);
}
