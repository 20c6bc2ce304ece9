/*
 * Registers event reactors and, for those that are also editor reactors, puts a forwarder on the
 * command stack. m_forwarders maps each such reactor to its forwarder, and removeReactor and the
 * destructor use that map to take the forwarders off the stack again.
 */
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorImpl.h>

#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "EditorReactorForwarder.h"

OdEditorImpl::OdEditorImpl() = default;

OdEditorImpl::~OdEditorImpl()
{
    for (auto& entry : m_forwarders)
        odedRegCmds()->removeReactor(entry.second);
}

void OdEditorImpl::addReactor(OdRxEventReactor* pReactor)
{
    if (!addEventReactor(pReactor))
        return;
    OdRxObject* found = pReactor->queryX(OdEditorReactor::desc());
    if (!found)
        return;
    OdEditorReactorPtr editorReactor(static_cast<OdEditorReactor*>(found), kOdRxObjAttach);
    OdSmartPtr<OdEdCommandStackReactor> forwarder(
        new OdRxObjectImpl<EditorReactorForwarder, OdEdCommandStackReactor>(editorReactor.get()),
        kOdRxObjAttach);
    m_forwarders[pReactor] = forwarder;
    odedRegCmds()->addReactor(forwarder);
}

void OdEditorImpl::removeReactor(OdRxEventReactor* pReactor)
{
    removeEventReactor(pReactor);
    const auto it = m_forwarders.find(pReactor);
    if (it == m_forwarders.end())
        return;
    // This reference keeps the forwarder alive once its map entry is erased, until the stack has
    // let go of it.
    const OdSmartPtr<OdEdCommandStackReactor> forwarder = it->second;
    m_forwarders.erase(it);
    odedRegCmds()->removeReactor(forwarder);
}

OdEditorImplPtr odedEditor()
{
    OdRxObjectPtr editor = odrxSysRegistry()->getAt(OdString(L"OdEditor"));
    return OdEditorImplPtr(editor.get());
}
