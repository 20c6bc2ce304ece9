#pragma once
// One node of a menu tree: a pull-down or context menu (root) or one of its entries
// (command, separator, sub-menu). Its group's menu collections or its parent's child list
// own it; workspaces only point at root menus. The UI manager builds live menus from it.

#include "customization/TqUIItemCommon.h"
#include <Tq/CTqUIItems.h>
#include "customization/TqUIMenuItemCollectionImpl.h"

#include <Tq/CTqString.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIMenuItemImpl : public CTqUIItemCommon<CTqUIMenuItem>
{
public:
    // The menu kinds: 0 plain entry, 1 menu-bar menu, 2 default, 3 edit, 4 command,
    // 5 object (by class name) and 6 command-specific context menu.
    enum MenuType
    {
        kPlain = 0,
        kMenuBar = 1,
        kDefaultContext = 2,
        kEditContext = 3,
        kCommandContext = 4,
        kObjectContext = 5,
        kCommandSpecificContext = 6
    };

    // A kind other than 0 without a UID gets a new braced UUID.
    CTqUIMenuItemImpl(int type = kPlain, const CTqString& dxfName = CTqString(L""),
                      const CTqString& command = CTqString(L""),
                      const CTqString& uid = CTqString(L""));
    // Drops the group's aliases that name this item.
    ~CTqUIMenuItemImpl();
    CTqUIMenuItemImpl(const CTqUIMenuItemImpl&) = delete;
    // Copies children (deeply), definition, name, kind, class name, command and the
    // obsolete flag; UID, aliases, reference id and owner group stay.
    CTqUIMenuItemImpl& operator=(const CTqUIMenuItemImpl& other);

    // Passes the group on to the children and keeps the definition in that group.
    void SetOwnerGroup(CTqUIGroup* group);

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const CTqString& GetDxfName() const { return m_dxfName; }
    const CTqString& GetCommand() const { return m_command; }
    const CTqString& GetReferenceId() const { return m_referenceId; }
    void SetReferenceId(const CTqString& id) { m_referenceId = id; }
    const std::vector<CTqString>& GetAliases() const { return m_aliases; }
    // Appends a non-empty alias; the group is not told.
    void AddAlias(const CTqString& alias);

    // Takes a use of the new definition, gives back the old one's and keeps the
    // definition inside the owner group.
    void SetDefinition(CTqUIItemDefinitionImpl* definition);
    CTqUIMenuItemImpl* GetParent() const { return m_parent; }
    void SetParent(CTqUIMenuItemImpl* parent) { m_parent = parent; }
    CTqUIMenuItemCollectionImpl* GetChildren() { return &m_children; }
    const CTqUIMenuItemCollectionImpl* GetChildren() const { return &m_children; }
    CTqUIMenuItemCollectionImpl* GetChildrenImpl() { return &m_children; }

    bool IsAction() const { return m_children.GetCount() == 0; }
    // No definition and an empty name.
    bool IsSeparator() const;
    bool IsReference() const { return !m_referenceId.empty(); }
    // The root's kind is one of the context-menu kinds (2 to 6).
    bool IsContext() const;
    void SetToSeparator();

    // The check mark and enabled state of an entry are worked out each time its live menu
    // is built, so the item keeps neither.
    bool GetChecked() const { return false; }
    void SetChecked(bool) {}
    bool GetEnabled() const { return false; }
    void SetEnabled(bool) {}

    // Splits a label into display text and its grey ("~") or checked ("!.") mark.
    static void SplitMenuModifiers(const CTqString& label, CTqString& text, bool& grey,
                                   bool& checked);
    // Children that refer to a menu of the pool take over its content (imported files).
    void ResolveReferences(CTqUIMenuItemCollectionImpl* pool);

    // The "menu" element of a group file; reading always succeeds, a runtime item
    // writes nothing (false).
    bool LoadXML(const QDomElement& menu, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // Menus are never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& element) const;
    // The attributes and child entries in which this item differs from the reference.
    bool CreateDiff(QDomElement& changed, const CTqUIMenuItemImpl* reference) const;
    void ApplyDiff(const QDomElement& changed);

    // Imported "PopMenu" and "PopMenuItem" elements.
    bool LoadPopItem(const QDomElement& popMenu, CTqUIGroupImpl* group);
    bool LoadItem(const QDomElement& popMenuItem, CTqUIGroupImpl* group);

private:
    void CheckDefinitionGroup();

    CTqUIMenuItemImpl* m_parent = nullptr;
    CTqUIMenuItemCollectionImpl m_children;
    int m_type = kPlain;
    CTqString m_dxfName;
    CTqString m_command;
    std::vector<CTqString> m_aliases;
    CTqString m_referenceId;
};
