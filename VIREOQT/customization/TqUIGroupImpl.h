#pragma once
// One loaded customisation group: its name and id and the tool bars it owns, in the
// order they were added. The UI manager owns the groups.

#include "customization/TqUIGroup.h"

#include <memory>

class CTqUIToolbarItemImpl;

class CTqUIGroupImpl : public CTqUIGroup
{
public:
    CTqUIGroupImpl(const CTqString& id, const CTqString& name);
    ~CTqUIGroupImpl() override;

    CTqString GetName() const override { return m_name; }
    CTqString GetID() const override { return m_id; }
    std::vector<CTqUIToolbarItem*> GetToolbars() const override;
    const std::vector<std::unique_ptr<CTqUIToolbarItemImpl>>& GetToolbarsImpl() const
    {
        return m_toolbars;
    }
    // Takes the item and makes this group its owner.
    CTqUIToolbarItemImpl* AddToolbar(std::unique_ptr<CTqUIToolbarItemImpl> item);

private:
    CTqString m_id;
    CTqString m_name;
    std::vector<std::unique_ptr<CTqUIToolbarItemImpl>> m_toolbars;
};
