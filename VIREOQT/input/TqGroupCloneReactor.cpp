#include "input/TqGroupCloneReactor.h"

#include <TqCommandsBase/CTqGroupsUpdater.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbIdMapping.h>
#include <OdRoot/OdRxDictionary.h>

#include <utility>

namespace
{
OdEditorPtr groupCloneEventObject()
{
    OdRxDictionaryPtr registry = odrxSysRegistry();
    if (registry.isNull())
        return OdEditorPtr();
    return OdEditor::cast(registry->getAt(OdString(L"OdRxEvent")).get());
}

bool groupCloneIsEntity(const OdDbObjectId& id)
{
    OdDbObjectPtr object = id.openObject();
    return !object.isNull() && object->isKindOf(OdDbEntity::desc());
}
} // namespace

CTqGroupCloneReactor::CTqGroupCloneReactor(std::vector<OdDbObjectId> sources)
    : m_sources(std::move(sources))
{
}

void CTqGroupCloneReactor::endDeepClone(OdDbIdMapping& idMap)
{
    CTqGroupsUpdater updater;
    for (const OdDbObjectId& source : m_sources)
    {
        OdDbIdPair pair(source);
        if (!idMap.compute(pair) || !pair.isCloned() || pair.value().isNull())
            continue;
        if (groupCloneIsEntity(source) && groupCloneIsEntity(pair.value()))
            updater.AddPair(source, pair.value());
    }
    updater.Update();
}

CTqGroupCloneReactor::Registration::Registration(CTqGroupCloneReactor& reactor)
    : m_reactor(reactor), m_events(groupCloneEventObject())
{
    if (!m_events.isNull())
        m_events->addReactor(&m_reactor);
}

CTqGroupCloneReactor::Registration::~Registration()
{
    if (!m_events.isNull())
        m_events->removeReactor(&m_reactor);
}
