#pragma once
// A shortcut key: a key sequence bound to a command definition. Setting its keys puts a
// live CTqShortcut of those keys on every window that takes shortcuts (replacing any
// shortcut of the same keys), and destroying it takes them off again. Its group's
// shortcut-key collection owns it; the UI manager creates and destroys it.

#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

#include <QKeySequence>
#include <QList>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;
class QWidget;

class CTqUIAcceleratorImpl : public CTqUIAccelerator
{
public:
    explicit CTqUIAcceleratorImpl(const CTqString& uid);
    ~CTqUIAcceleratorImpl();
    CTqUIAcceleratorImpl(const CTqUIAcceleratorImpl&) = delete;
    CTqUIAcceleratorImpl& operator=(const CTqUIAcceleratorImpl&) = delete;

    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }
    const CTqString& GetName() const { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    bool IsRuntime() const { return false; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    // Keeps the definition in this group (copies it in when it belongs to another).
    void SetOwnerGroup(CTqUIGroup* group);

    CTqUIItemDefinitionImpl* GetDefinition() const { return m_definition; }
    // Takes a use of the new definition and gives back the one held.
    void SetDefinition(CTqUIItemDefinitionImpl* definition);

    const QKeySequence& GetKeySequence() const { return m_keys; }
    // Replaces the live shortcut of these keys on every accelerator window and stores
    // them; an obsolete key only stores them and leaves every live shortcut alone. Live
    // shortcuts of the keys held before stay.
    void SetKeySequence(const QKeySequence& keys);

    // Deletes the live shortcut named by these keys on every accelerator window.
    static void RemoveKeySequence(const QKeySequence& keys);
    // The main window, the second command window and, in top-level mode, the command
    // window, properties window, tool matrix and every document's own window.
    static QList<QWidget*> GetAcceleratorWindows();
    // The name that finds a live shortcut of these keys.
    static QString ShortcutName(const QKeySequence& keys);
    // The keys a foreign menu file names: modifier words ("CONTROL", "SHIFT", "ALT",
    // "NONE" for none) joined by "+", and a key ("F3", "Q", "DELETE", "VK_F3"). Empty
    // for a modifier or key it does not know.
    static QKeySequence MenuFileKeys(const QString& modifiers, const QString& key);

    // The "shortcut" element; definitions are looked up in group.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // Patch entries: the name, definition id (empty for none) and keys that differ from
    // reference, with this key's values; true when one was written.
    bool CreateDiff(QDomElement& entry, const CTqUIAcceleratorImpl* reference) const;
    // Applies each of those attributes the entry has; the definition is looked up in
    // the owner group.
    void ApplyDiff(const QDomElement& entry);
    // One foreign "MenuAccelerator" entry: false, with nothing changed, when its macro
    // names no definition of group; else it takes that definition, its name and keys.
    bool LoadCUI(const QDomElement& element, CTqUIGroupImpl* group);
    // Shortcut keys are never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:
    void CheckDefinitionGroup();

    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    CTqUIItemDefinitionImpl* m_definition = nullptr;
    CTqString m_name;
    QKeySequence m_keys;
    // Live shortcuts were put up for this key, so its end takes those of its keys off.
    bool m_installed = false;
};
