/*
 * Keeps the list of event reactors and passes events on to them. Each fire_ method takes a copy of
 * the list from eventReactors() and walks that, so a reactor may add or remove reactors during a
 * call without upsetting the walk. The closing and modeless operation events go only to reactors
 * that answer as editor reactors; the other events go to every reactor in the copy.
 */
#include <OdDb/OdRxEventImpl.h>

namespace
{
// Calls fn on every reactor of the copy; the copy holds its own references, so a
// reactor removed on the way stays alive until the walk ends.
template <class Fn> void forEach(const OdRxEventReactorArray& reactors, Fn fn)
{
    // A reactor added by fn is not in the copy and first hears of a later event; one removed by fn
    // is still called for this one.
    for (const OdRxEventReactorPtr& reactor : reactors)
        fn(reactor.get());
}

// The same over the editor reactors among them.
template <class Fn> void forEachEditorReactor(const OdRxEventReactorArray& reactors, Fn fn)
{
    for (const OdRxEventReactorPtr& reactor : reactors)
    {
        OdRxObject* found = reactor->queryX(OdEditorReactor::desc());
        if (!found)
            continue;
        // Attaching takes over the reference that came from queryX without adding another, so it
        // is released once at the end of each step.
        OdEditorReactorPtr editorReactor(static_cast<OdEditorReactor*>(found), kOdRxObjAttach);
        fn(editorReactor.get());
    }
}
} // namespace

OdRxEventImpl::~OdRxEventImpl() = default;

bool OdRxEventImpl::addEventReactor(OdRxEventReactor* pReactor)
{
    // Refusing duplicates keeps a reactor from being called twice for one event. False tells the
    // caller that the list is unchanged, which OdEditorImpl relies on to avoid a second forwarder.
    if (!pReactor || m_reactors.contains(OdRxEventReactorPtr(pReactor)))
        return false;
    m_reactors.append(OdRxEventReactorPtr(pReactor));
    return true;
}

bool OdRxEventImpl::removeEventReactor(OdRxEventReactor* pReactor)
{
    OdRxEventReactorArray::size_type index = 0;
    // On a match find sets index to the position to remove; a null or unregistered reactor leaves
    // the list as it is.
    if (!pReactor || !m_reactors.find(OdRxEventReactorPtr(pReactor), index))
        return false;
    m_reactors.removeAt(index);
    return true;
}

OdRxEventReactorArray OdRxEventImpl::eventReactors() const
{
    return m_reactors;
}

void OdRxEventImpl::fire_dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->dwgFileOpened(pDb, fileName); });
}

void OdRxEventImpl::fire_initialDwgFileOpenComplete(OdDbDatabase* pDb)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->initialDwgFileOpenComplete(pDb); });
}

void OdRxEventImpl::fire_databaseConstructed(OdDbDatabase* pDb)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->databaseConstructed(pDb); });
}

void OdRxEventImpl::fire_databaseToBeDestroyed(OdDbDatabase* pDb)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->databaseToBeDestroyed(pDb); });
}

void OdRxEventImpl::fire_sysVarWillChange(OdDbDatabase* pDb, const OdString& name)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->sysVarWillChange(pDb, name); });
}

void OdRxEventImpl::fire_sysVarChanged(OdDbDatabase* pDb, const OdString& name)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->sysVarChanged(pDb, name); });
}

void OdRxEventImpl::fire_beginSave(OdDbDatabase* pDb, const OdString& intendedName)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->beginSave(pDb, intendedName); });
}

void OdRxEventImpl::fire_saveComplete(OdDbDatabase* pDb, const OdString& actualName)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->saveComplete(pDb, actualName); });
}

void OdRxEventImpl::fire_abortSave(OdDbDatabase* pDb)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->abortSave(pDb); });
}

void OdRxEventImpl::fire_beginClose(OdDbDatabase* pDb)
{
    // beginClose belongs to OdEditorReactor, so reactors without that interface are passed over.
    forEachEditorReactor(eventReactors(), [&](OdEditorReactor* r) { r->beginClose(pDb); });
}

void OdRxEventImpl::fire_dxfInComplete(OdDbDatabase* pDb)
{
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->dxfInComplete(pDb); });
}

void OdRxEventImpl::fire_endDeepClone(OdDbIdMapping& idMap)
{
    // The map goes by reference, so the reactors work on one and the same mapping in turn.
    forEach(eventReactors(), [&](OdRxEventReactor* r) { r->endDeepClone(idMap); });
}

void OdRxEventImpl::fire_modelessOperationWillStart(const OdString& contextString)
{
    forEachEditorReactor(eventReactors(),
                         [&](OdEditorReactor* r) { r->modelessOperationWillStart(contextString); });
}

void OdRxEventImpl::fire_modelessOperationEnded(const OdString& contextString)
{
    forEachEditorReactor(eventReactors(),
                         [&](OdEditorReactor* r) { r->modelessOperationEnded(contextString); });
}
