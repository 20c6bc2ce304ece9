#pragma once
// A command definition: the command macro that menu entries, tool-bar buttons and
// shortcut keys run, named by id, with its display name, description, icons and the
// command context that runs it. Made by the UI manager (CreateItemDefinition); its
// group's definitions collection owns it; items hold it through a use count that never
// destroys it. Live shortcuts watch its lifetime token so that they never run a freed one.
// Final: the UI manager deletes definitions through this type, whose destructor is not virtual.

#include <Tq/CTqString.h>
#include <Tq/CTqUIItemDefinition.h>

#include <QIcon>

#include <memory>

class CTqUIContext;
class CTqUIGroup;
class QAction;
class QDomElement;
class QWidget;

class CTqUIItemDefinitionImpl final : public CTqUIItemDefinition
{
public:
    // The context is not owned; without one the definition runs in the UI manager's
    // default context.
    explicit CTqUIItemDefinitionImpl(const CTqString& id, CTqUIContext* context = nullptr);
    // Copies id, name, context, command, icons with their names and resource, and description;
    // the UID, owner group, flags, use count and lifetime token stay.
    CTqUIItemDefinitionImpl& operator=(const CTqUIItemDefinitionImpl& other);
    CTqUIItemDefinitionImpl(const CTqUIItemDefinitionImpl&) = delete;

    const CTqString& GetId() const override { return m_id; }
    void SetID(const CTqString& id) { m_id = id; }
    CTqUIContext* GetContext() const { return m_context; }
    const CTqString& GetName() const override { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    const CTqString& GetCommand() const { return m_command; }
    // Trailing white space is dropped.
    void SetCommand(const CTqString& command);
    const CTqString& GetDescription() const override { return m_description; }
    void SetDescription(const CTqString& description) { m_description = description; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    // Runtime definitions belong to their creator and are never written to a file.
    bool IsRuntime() const { return m_runtime; }
    void SetRuntime(bool runtime) { m_runtime = runtime; }
    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }

    // Icon names and the compiled resource file they may live in (one for both sizes).
    // Setting a name forgets the loaded icon of that size.
    const CTqString& GetLargeIconInfo(CTqString& resource) const;
    const CTqString& GetSmallIconInfo(CTqString& resource) const;
    void SetLargeIconInfo(const CTqString& name, const CTqString& resource);
    void SetSmallIconInfo(const CTqString& name, const CTqString& resource);
    // Loaded on first use; each size falls back to the other when it finds nothing.
    const QIcon& GetLargeIcon();
    const QIcon& GetSmallIcon();
    // Drops both loaded icons: the next use loads them again, from resources registered
    // anew after a reload.
    void ForgetIcons()
    {
        m_largeIcon = QIcon();
        m_smallIcon = QIcon();
    }
    // Turns a bitmap name of an imported file ("RCDATA_16_LINE") into the path of the
    // program's own icon; other names come back unchanged.
    static CTqString MapIconName(const CTqString& name);
    // The tool tip shown for a name: without its menu mnemonics ("&Circle" shows
    // "Circle"; a doubled "&&" stands for one "&").
    static QString ToolTipOf(const CTqString& name);

    void AddRef() { ++m_refs; }
    void DelRef() { --m_refs; }
    int NumRefs() const { return m_refs; }

    // False for the commands that make sense without a drawing and for every command of
    // the start-up group.
    bool IsDocumentRequired() const;

    // The "definition" element of a group file. SaveXML writes nothing (false) for a
    // runtime definition.
    bool LoadXML(const QDomElement& element);
    bool SaveXML(QDomElement& parent);
    // A "MenuMacro" element of an imported file; the command is kept as written.
    bool LoadCUI(const QDomElement& element);
    // Definitions are never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& element) const;
    // Patch entries: the attributes in which this definition differs from the reference
    // (true when any), and applying such an entry.
    bool CreateDiff(QDomElement& entry, CTqUIItemDefinitionImpl* reference);
    void ApplyDiff(const QDomElement& entry);

    // Runs the command through the definition's context (the UI manager's default context
    // when it has none); false when nothing was sent.
    bool Run();
    // The live objects of the definition. Each action has the name as text and (without
    // its mnemonics) as tool tip,
    // the description as status tip, belongs to the application object until a caller
    // re-parents it, and runs the command when triggered (tool-bar actions once control
    // is back in the event loop); an action that outlives its definition does nothing.
    // A plain action with the large icon as loaded so far.
    QAction* CreateAction();
    // A menu entry: the small icon, else the large one; undo, redo, in-place editing and
    // quick-group entries take their state from the active drawing.
    QAction* CreateMenuAction();
    // A tool-bar button: the undo, redo and in-place editing ids give the commands-base
    // controls (owned by the main window), every other id a plain action.
    QAction* CreateToolbarAction();
    // The property combo box named by a "control_..." id, or null for any other id.
    QWidget* CreateControl(QWidget* parent);

    // Expires when the definition is destroyed.
    std::weak_ptr<const int> GetLifetimeToken() const { return m_alive; }

private:
    QAction* NewAction(bool queued);
    void LoadIcon(QIcon& icon, CTqString& name, const CTqString& resource);

    CTqString m_id;
    CTqString m_uid;
    CTqString m_name;
    CTqUIContext* m_context = nullptr;
    CTqString m_command;
    CTqString m_description;
    QIcon m_largeIcon;
    QIcon m_smallIcon;
    CTqString m_iconResource;
    CTqString m_largeIconName;
    CTqString m_smallIconName;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    bool m_runtime = false;
    int m_refs = 0;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};
