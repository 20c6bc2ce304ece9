#pragma once
// One loaded customisation group: its name and id, the tool bars it owns in the order
// they were added, its command definitions, shortcut keys and temporary override keys.
// The UI manager owns the groups.

#include "customization/TqUIGroup.h"

#include <memory>

class CTqUIAcceleratorsCollectionImpl;
class CTqUIItemDefinitionImpl;
class CTqUITempOverrideKeysCollectionImpl;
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

    // Takes the definition and makes this group its owner; false, with the definition
    // deleted, when the id is taken.
    bool AddItemDefinition(std::unique_ptr<CTqUIItemDefinitionImpl> definition);
    CTqUIItemDefinitionImpl* FindItemDefinition(const CTqString& id) const;
    CTqUIAcceleratorsCollectionImpl* GetAccelerators() const { return m_accelerators.get(); }
    CTqUITempOverrideKeysCollectionImpl* GetTempOverrideKeys() const
    {
        return m_tempOverrideKeys.get();
    }
    // The counters behind generated UIDs ("MA_1", "TOK_1", ...), from 1; not saved.
    int& GetNextAcceleratorIndex() { return m_nextAccelerator; }
    int& GetNextTempOverrideKeyIndex() { return m_nextTempOverrideKey; }

private:
    CTqString m_id;
    CTqString m_name;
    std::vector<std::unique_ptr<CTqUIToolbarItemImpl>> m_toolbars;
    // Declared before the keys: the keys give their definitions back when they go.
    std::vector<std::unique_ptr<CTqUIItemDefinitionImpl>> m_definitions;
    std::unique_ptr<CTqUIAcceleratorsCollectionImpl> m_accelerators;
    std::unique_ptr<CTqUITempOverrideKeysCollectionImpl> m_tempOverrideKeys;
    int m_nextAccelerator = 1;
    int m_nextTempOverrideKey = 1;
};
