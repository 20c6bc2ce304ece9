#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

CTqUIGroupImpl::CTqUIGroupImpl(const CTqString& id, const CTqString& name)
    : m_id(id), m_name(name), m_accelerators(std::make_unique<CTqUIAcceleratorsCollectionImpl>()),
      m_tempOverrideKeys(std::make_unique<CTqUITempOverrideKeysCollectionImpl>())
{
    m_accelerators->SetOwnerGroup(this);
    m_tempOverrideKeys->SetOwnerGroup(this);
}

CTqUIGroupImpl::~CTqUIGroupImpl()
{
    // The keys go first: they give back their uses of the definitions.
    m_accelerators.reset();
    m_tempOverrideKeys.reset();
}

std::vector<CTqUIToolbarItem*> CTqUIGroupImpl::GetToolbars() const
{
    std::vector<CTqUIToolbarItem*> items;
    for (const auto& item : m_toolbars)
        items.push_back(item.get());
    return items;
}

CTqUIToolbarItemImpl* CTqUIGroupImpl::AddToolbar(std::unique_ptr<CTqUIToolbarItemImpl> item)
{
    item->SetOwnerGroup(this);
    m_toolbars.push_back(std::move(item));
    return m_toolbars.back().get();
}

bool CTqUIGroupImpl::AddItemDefinition(std::unique_ptr<CTqUIItemDefinitionImpl> definition)
{
    if (!definition || FindItemDefinition(definition->GetId()))
        return false;
    definition->SetOwnerGroup(this);
    m_definitions.push_back(std::move(definition));
    return true;
}

CTqUIItemDefinitionImpl* CTqUIGroupImpl::FindItemDefinition(const CTqString& id) const
{
    for (const auto& definition : m_definitions)
        if (definition->GetId() == id)
            return definition.get();
    return nullptr;
}
