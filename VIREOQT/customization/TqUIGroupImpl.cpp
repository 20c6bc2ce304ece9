#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIToolbarItemImpl.h"

CTqUIGroupImpl::CTqUIGroupImpl(const CTqString& id, const CTqString& name) : m_id(id), m_name(name)
{
}

CTqUIGroupImpl::~CTqUIGroupImpl() = default;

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
