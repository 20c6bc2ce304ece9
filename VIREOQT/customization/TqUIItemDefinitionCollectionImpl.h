#pragma once
// A group's command definitions, kept by id (exact comparison) and walked in id order.
// Owns every definition that is not a runtime definition and destroys it through the UI
// manager; the group owns the collection. Other items find their definition here by the
// id their file names.

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIIterator.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <map>
#include <string>

class CTqUIGroup;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIItemDefinitionCollectionImpl : public CTqUIItemDefinitionCollection
{
public:
    CTqUIItemDefinitionCollectionImpl() = default;
    ~CTqUIItemDefinitionCollectionImpl();
    CTqUIItemDefinitionCollectionImpl(const CTqUIItemDefinitionCollectionImpl&) = delete;
    CTqUIItemDefinitionCollectionImpl& operator=(const CTqUIItemDefinitionCollectionImpl&) = delete;

    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }

    // False for null, an empty id or an id already here. A definition without an owner
    // group gets this collection's.
    bool Add(CTqUIItemDefinitionImpl* definition);
    CTqUIItemDefinitionImpl* FindItem(const CTqString& id) const override;
    bool Has(const CTqUIItemDefinitionImpl* definition) const;
    // Takes the entry of the definition's id out; the definition is not destroyed.
    bool Remove(const CTqUIItemDefinitionImpl* definition);
    // The first definition, in id order, whose command is exactly the text.
    CTqUIItemDefinitionImpl* FindByCommandName(const CTqString& command) const;
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // Every definition in id order; the caller deletes the iterator, which must not
    // outlive the collection.
    CTqUIIterator<CTqUIItemDefinitionImpl>* CreateIterator() const;
    // Definitions have no generated UIDs.
    CTqString GetCollectionPrefix() const { return CTqString(); }

    // Every "definition" element below the element (any depth), each made by the UI
    // manager; obsolete definitions and those with an empty or repeated id are destroyed.
    bool LoadXML(const QDomElement& element);
    // Appends "definitions" with every definition that is not runtime.
    bool SaveXML(QDomElement& parent) const;
    // Every "MenuMacro" element below the element of an imported file.
    bool LoadCUI(const QDomElement& element);
    // Never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& element) const;
    // Patch section "definitions": unordered, keyed by "id".
    bool CreateDiff(QDomElement& section, const CTqUIItemDefinitionCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);

private:
    CTqUIGroup* m_group = nullptr;
    std::map<std::wstring, CTqUIItemDefinitionImpl*> m_items;
};
