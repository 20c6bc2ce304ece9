#pragma once
// One customisation group: the in-memory form of one customisation file (root "ui") with
// its name, id, partial-file list, command definitions, menus, context menus, tool bars,
// double-click actions, mouse and tablet buttons, shortcut keys, tablet menus, temporary
// override keys, image menus, middle-button action and menu aliases. The UI
// manager owns the live groups; profile porting makes short-lived ones to carry a user's
// changes into a new version's file through patch files (root "ovverides").

#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroup.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CTqUIAcceleratorsCollectionImpl;
class CTqUIRibbonPanelCollection;
class CTqUIRibbonQuickAccessBarCollection;
class CTqUIRibbonSystemMenuItemCollection;
class CTqUIRibbonTabCollection;
class CTqUIButtonsCollectionImpl;
class CTqUIDoubleClickActionsCollectionImpl;
class CTqUIImageItemCollectionImpl;
class CTqUIItemDefinitionCollectionImpl;
class CTqUIItemDefinitionImpl;
class CTqUIMenuItemCollectionImpl;
class CTqUIMenuItemImpl;
class CTqUITabletMenusCollectionImpl;
class CTqUITempOverrideKeysCollectionImpl;
class CTqUIToolbarItemCollectionImpl;
class CTqUIToolbarItemImpl;
class QDomElement;

class CTqUIGroupImpl : public CTqUIGroup
{
public:
    // An empty group with a new braced UUID as id.
    CTqUIGroupImpl();
    CTqUIGroupImpl(const CTqString& id, const CTqString& name);
    ~CTqUIGroupImpl() override;
    CTqUIGroupImpl(const CTqUIGroupImpl&) = delete;
    CTqUIGroupImpl& operator=(const CTqUIGroupImpl&) = delete;

    CTqString GetName() const override { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    CTqString GetID() const { return m_id; }
    CTqString GetId() const { return m_id; }
    void SetID(const CTqString& id) { m_id = id; }
    // Foreign files give their groups no id, yet workspaces name a group by its id: a
    // group read from one gets an id made of its name, the same each time the file is
    // read again, and its tool bars' object names follow it.
    void SetIdFromName();
    // The customisation file the group stands for, and the path last loaded (after an
    // import: the ".xml" file it was saved to).
    const CTqString& GetFileName() const override { return m_fileName; }
    // Sets the file name and the source path alike, as the constructor does.
    void SetFileName(const CTqString& fileName);
    // Where the group is written back: its file, or the ".xml" a legacy file was read into.
    const CTqString& GetSourcePath() const { return m_sourcePath; }
    void SetSourcePath(const CTqString& path) { m_sourcePath = path; }
    bool IsBaseGroup() const override { return m_baseGroup; }
    void SetBaseGroup(bool base) { m_baseGroup = base; }
    bool IsRuntimeGroup() const override { return m_runtimeGroup; }
    void SetRuntimeGroup(bool runtime) { m_runtimeGroup = runtime; }

    // The root tool bars, in order.
    CTqUIToolbarItemCollectionImpl* GetToolbars() const override { return m_toolbars.get(); }
    CTqUIToolbarItemCollectionImpl* GetToolbarCollection() const { return m_toolbars.get(); }
    CTqUIToolbarItemCollectionImpl* GetToolbarsImpl() const { return m_toolbars.get(); }
    // Takes the item and makes this group its owner.
    CTqUIToolbarItemImpl* AddToolbar(std::unique_ptr<CTqUIToolbarItemImpl> item);

    CTqUIItemDefinitionCollectionImpl* GetUIItemDefinitions() const override
    {
        return m_definitions.get();
    }
    CTqUIItemDefinitionCollectionImpl* GetUIItemDefinitionsImpl() const
    {
        return m_definitions.get();
    }
    // Takes the definition and makes this group its owner; false, with the definition
    // deleted, when the id is empty or taken.
    bool AddItemDefinition(std::unique_ptr<CTqUIItemDefinitionImpl> definition);
    CTqUIItemDefinitionImpl* FindItemDefinition(const CTqString& id) const;
    // This group's definition of the source's id; a copy of the source (id, name,
    // command, description, icon names) is put into the group when it has none.
    CTqUIItemDefinitionImpl* DefinitionFor(const CTqUIItemDefinitionImpl* source);
    // The first definition of that id in the UI manager's groups, in its group order.
    static CTqUIItemDefinitionImpl* FindInRegisteredGroups(const CTqString& id);
    CTqUIMenuItemCollectionImpl* GetMenus() const override { return m_menus.get(); }
    CTqUIMenuItemCollectionImpl* GetMenusImpl() const { return m_menus.get(); }
    CTqUIMenuItemCollectionImpl* GetContextMenus() const override { return m_contextMenus.get(); }
    CTqUIMenuItemCollectionImpl* GetContextMenusImpl() const { return m_contextMenus.get(); }
    CTqUIAcceleratorsCollectionImpl* GetAccelerators() const override
    {
        return m_accelerators.get();
    }
    CTqUIAcceleratorsCollectionImpl* GetAcceleratorsImpl() const { return m_accelerators.get(); }
    CTqUITempOverrideKeysCollectionImpl* GetTempOverrideKeys() const override
    {
        return m_tempOverrideKeys.get();
    }
    CTqUITempOverrideKeysCollectionImpl* GetTempOverrideKeysImpl() const
    {
        return m_tempOverrideKeys.get();
    }
    CTqUIDoubleClickActionsCollectionImpl* GetDoubleClickActions() const override
    {
        return m_doubleClickActions.get();
    }
    CTqUIDoubleClickActionsCollectionImpl* GetDoubleClickActionsImpl() const
    {
        return m_doubleClickActions.get();
    }
    // The mouse buttons for no modifier, Shift, Ctrl and Ctrl+Shift (GetMouseButtons is the
    // plain one), and the tablet buttons for the same four.
    CTqUIButtonsCollectionImpl* GetMouseButtons() const override { return GetMouseClicks(); }
    CTqUIButtonsCollectionImpl* GetMouseClicks() const override
    {
        return m_buttons[kMouseClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseClicksImpl() const { return m_buttons[kMouseClicks].get(); }
    CTqUIButtonsCollectionImpl* GetMouseShiftClicksImpl() const
    {
        return m_buttons[kMouseShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseCtrlClicksImpl() const
    {
        return m_buttons[kMouseCtrlClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseCtrlShiftClicksImpl() const
    {
        return m_buttons[kMouseCtrlShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetTabletClicksImpl() const { return m_buttons[kTabletClicks].get(); }
    CTqUIButtonsCollectionImpl* GetTabletShiftClicksImpl() const
    {
        return m_buttons[kTabletShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetTabletCtrlClicksImpl() const
    {
        return m_buttons[kTabletCtrlClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetTabletCtrlShiftClicksImpl() const
    {
        return m_buttons[kTabletCtrlShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseShiftClicks() const override
    {
        return m_buttons[kMouseShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseCtrlClicks() const override
    {
        return m_buttons[kMouseCtrlClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetMouseCtrlShiftClicks() const override
    {
        return m_buttons[kMouseCtrlShiftClicks].get();
    }
    CTqUITabletMenusCollectionImpl* GetTabletMenus() const override { return m_tabletMenus.get(); }
    CTqUITabletMenusCollectionImpl* GetTabletMenusImpl() const { return m_tabletMenus.get(); }
    CTqUIImageItemCollectionImpl* GetImageItems() const override { return m_imageItems.get(); }
    CTqUIImageItemCollectionImpl* GetImageItemsImpl() const { return m_imageItems.get(); }
    CTqUIButtonsCollectionImpl* GetTabletClicks() const override { return m_buttons[kTabletClicks].get(); }
    CTqUIButtonsCollectionImpl* GetTabletShiftClicks() const override
    {
        return m_buttons[kTabletShiftClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetTabletCtrlClicks() const override
    {
        return m_buttons[kTabletCtrlClicks].get();
    }
    CTqUIButtonsCollectionImpl* GetTabletCtrlShiftClicks() const override
    {
        return m_buttons[kTabletCtrlShiftClicks].get();
    }
    // The mouse buttons of a click type: 0 plain, 1 Shift, 2 Ctrl, 3 Ctrl+Shift; null for
    // any other type.
    CTqUIButtonsCollectionImpl* GetMouseClicksOfType(int type) const;
    CTqUIItemDefinitionImpl* GetMiddleButtonDoubleClickAction() const override
    {
        return m_middleButton;
    }
    // Holds one use of the definition (null clears); a definition this model did not
    // make clears the action.
    void SetMiddleButtonDoubleClickAction(CTqUIItemDefinition* definition) override;

    // A group never holds a ribbon.
    CTqUIRibbonTabCollection* GetRibbonTabs() const override { return nullptr; }
    CTqUIRibbonPanelCollection* GetRibbonPanels() const override { return nullptr; }
    virtual CTqUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() const { return nullptr; }
    virtual CTqUIRibbonSystemMenuItemCollection* GetRibbonSystemMenuItems() const
    {
        return nullptr;
    }

    // The counters behind generated UIDs ("PMI_1", "TTB_1", "MA_1", "TOK_1", "TMI_1",
    // "IMI_1"), from 1; not saved.
    int& GetNextMenuItemIndex() { return m_nextMenuItem; }
    int& GetNextToolbarItemIndex() { return m_nextToolbarItem; }
    int& GetNextAcceleratorIndex() { return m_nextAccelerator; }
    int& GetNextTempOverrideKeyIndex() { return m_nextTempOverrideKey; }
    // "MB_1" for all eight button collections together, "DCA_1".
    int& GetNextButtonIndex() { return m_nextButton; }
    int& GetNextDoubleClickActionIndex() { return m_nextDoubleClickAction; }
    int& GetNextTabletMenuIndex() { return m_nextTabletMenu; }
    int& GetNextImageItemIndex() { return m_nextImageItem; }

    const std::vector<CTqString>& GetPartialFiles() const { return m_partialFiles; }
    // Appends a path not yet listed (exact comparison).
    void AddPartialFile(const CTqString& path);
    void RemovePartialFile(const CTqString& path);

    // Menu aliases; a later registration of an alias replaces the earlier one. Resolving
    // uses the part after the last point.
    void AddAlias(const CTqString& alias, CTqUIMenuItemImpl* item);
    CTqUIMenuItemImpl* ResolveAlias(const CTqString& text) const;
    // Drops the aliases that name the item; every menu item does so as it is destroyed.
    void ForgetAliases(const CTqUIMenuItemImpl* item);
    // Whether the group has a top-level image menu of that name (case ignored).
    bool HasImageMenu(const CTqString& name) const;

    // Reads a customisation file by its suffix (ignoring case): group files ("xml") and
    // legacy menu files ("mnu", "mns"); a menu file read is then written beside it as
    // "<base up to the first point>.xml", or as "<base>-<n>.xml" when another group's file
    // has that name. False, with nothing changed, when no file exists.
    bool Load(const CTqString& path);
    // A group file; one that does not parse is reported in a message box and read as
    // nothing (false). The user's copy of the main customisation file also gets its
    // ".bak" and ".original" copies of the shipped default when they are missing.
    bool LoadXML(const CTqString& path);
    bool LoadXML(const QDomElement& root);
    // Whether the last file read into the group failed part-way: what the group holds is
    // then not the whole file and must not be written over it.
    bool HasFailedLoad() const { return m_loadFailed; }
    // No partial file, item or definition at all.
    bool IsEmpty() const;
    // Writes the group file; the target is replaced only by a completely written file.
    // False, with the target as it was, when it could not be written.
    bool SaveXML(const CTqString& path) const;
    // Where the group is written back: the XML file it was read from; for a group read
    // from another kind of file, "<name with every dot part>.xml" beside it unless that
    // holds another group, then the first free "-<n>.xml". Empty when the file read
    // from now holds another group: nobody's file is replaced by this one.
    QString GetSaveTarget() const;
    bool SaveXML(QDomElement& root) const;
    // Groups are never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& root) const;
    // A CUI element (a document root or a "MenuGroup"): the group's name, every
    // "MacroGroup" as definitions first, then each "MenuRoot" (or the element itself when
    // it holds none) through LoadCUISubGroup. Always true.
    bool LoadCUI(const QDomElement& element);
    // A CUI file: false when it cannot be read or does not parse, else LoadCUI of its root.
    bool LoadCUI(const CTqString& path);
    // One interface root: its shortcut keys, temporary override keys, the four mouse and
    // four tablet button groups, pop menus, tool bars, tablet menus and double-click actions.
    void LoadCUISubGroup(const QDomElement& root);
    // The "PopMenu" children of a pop-menu root: menu-bar menus and context menus, with
    // unaliased pop menus handed to the first menus that refer to them.
    void LoadMenus(const QDomElement& root);
    // The "Toolbar" children of a tool-bar root; fly-outs are then pointed at the UIDs of
    // the group's tool bars that carry their target alias.
    void LoadToolbars(const QDomElement& root);
    // The smallest menu-bar section an alias names ("POP1" to "POP499"); 0 when none does.
    static int MenuBarNumber(const std::vector<CTqString>& aliases);
    // A context menu unless one alias is "POP1" to "POP499".
    static bool IsContextMenu(const std::vector<CTqString>& aliases)
    {
        return MenuBarNumber(aliases) == 0;
    }
    // Every CUI file at the top level of a zipped package, read in memory in archive
    // order into this group. True when the package was examined, readable or not.
    bool LoadCUIX(const CTqString& path);
    // Whether zipped packages may be imported now: the product allows it and DEBUGMODE
    // does not have bit 30.
    static bool IsCUIXImportEnabled();
    // Whether the path is the user's copy of the main customisation file: its name is the
    // main file's and it lies in the per-user data folder or below.
    static bool IsPredefinedGroup(const CTqString& path);
    // Copies the shipped default customisation file to the target.
    static void CreateBackUp(const CTqString& target);
    // The shipped default customisation file for the current language.
    static QString DefaultFilePath();

    // Patch files: this group's differences from the reference written to the path, and
    // a patch file applied to this group (not saved here).
    // Writing answers false when no complete patch file was written. Applying answers
    // false, with the group unchanged, when the file cannot be read or does not parse whole.
    bool CreatePatchFile(const CTqUIGroupImpl* reference, const CTqString& path) const;
    bool ApplyPatchFile(const CTqString& path);

private:
    std::vector<CTqString> m_partialFiles;
    std::unique_ptr<CTqUIItemDefinitionCollectionImpl> m_definitions;
    std::unique_ptr<CTqUIMenuItemCollectionImpl> m_menus;
    std::unique_ptr<CTqUIToolbarItemCollectionImpl> m_toolbars;
    std::unique_ptr<CTqUIMenuItemCollectionImpl> m_contextMenus;
    std::unique_ptr<CTqUIDoubleClickActionsCollectionImpl> m_doubleClickActions;
    // The eight button collections, in group-file order.
    enum ButtonCollection
    {
        kMouseClicks,
        kMouseShiftClicks,
        kMouseCtrlClicks,
        kMouseCtrlShiftClicks,
        kTabletClicks,
        kTabletShiftClicks,
        kTabletCtrlClicks,
        kTabletCtrlShiftClicks,
        kButtonCollections
    };
    std::unique_ptr<CTqUIButtonsCollectionImpl> m_buttons[kButtonCollections];
    std::unique_ptr<CTqUIAcceleratorsCollectionImpl> m_accelerators;
    std::unique_ptr<CTqUITabletMenusCollectionImpl> m_tabletMenus;
    std::unique_ptr<CTqUITempOverrideKeysCollectionImpl> m_tempOverrideKeys;
    CTqUIItemDefinitionImpl* m_middleButton = nullptr;
    std::unique_ptr<CTqUIImageItemCollectionImpl> m_imageItems;
    CTqString m_name;
    CTqString m_id;
    CTqString m_fileName;
    CTqString m_sourcePath;
    std::map<std::wstring, CTqUIMenuItemImpl*> m_aliases;
    bool m_baseGroup = false;
    bool m_runtimeGroup = false;
    bool m_loadFailed = false;
    int m_nextMenuItem = 1;
    int m_nextToolbarItem = 1;
    int m_nextAccelerator = 1;
    int m_nextTempOverrideKey = 1;
    int m_nextButton = 1;
    int m_nextDoubleClickAction = 1;
    int m_nextTabletMenu = 1;
    int m_nextImageItem = 1;
};

// The root tool bars of a group, in order; none for a null group.
std::vector<CTqUIToolbarItem*> TqUIGroupToolbars(const CTqUIGroup* group);
// The id of a group of this model (CTqUIGroupImpl::GetID); empty for any other group.
CTqString TqUIGroupId(const CTqUIGroup* group);
