#pragma once
// A temporary override key: a key with one menu macro for key-down and one for key-up.
// Only the model: nothing live follows it. Its group's collection owns it; the UI
// manager creates and destroys it.

#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

#include <QKeySequence>

class CTqUIGroup;
class CTqUIGroupImpl;
class QDomElement;

class CTqUITempOverrideKeyImpl : public CTqUITempOverrideKey
{
public:
    explicit CTqUITempOverrideKeyImpl(const CTqString& uid) : m_uid(uid) {}

    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    bool IsRuntime() const { return false; }
    const CTqString& GetName() const { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    const CTqString& GetDescription() const { return m_description; }
    void SetDescription(const CTqString& description) { m_description = description; }
    const QKeySequence& GetKeySequence() const { return m_keys; }
    void SetKeySequence(const QKeySequence& keys) { m_keys = keys; }
    const CTqString& GetKeyDownMacro() const { return m_macroDown; }
    void SetKeyDownMacro(const CTqString& macro) { m_macroDown = macro; }
    const CTqString& GetKeyUpMacro() const { return m_macroUp; }
    void SetKeyUpMacro(const CTqString& macro) { m_macroUp = macro; }

    // The "key" element. Always true.
    bool LoadXML(const QDomElement& element);
    bool SaveXML(QDomElement& parent) const;
    // Patch entries: each field that differs from reference, with this key's value; true
    // when one was written.
    bool CreateDiff(QDomElement& entry, const CTqUITempOverrideKeyImpl* reference) const;
    void ApplyDiff(const QDomElement& entry);
    // An "Override" element of a CUI file: name, key, description and the macros of the
    // definitions its "down" and "up" items name in group. Always true.
    bool LoadCUI(const QDomElement& element, CTqUIGroupImpl* group);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;
    // The key a CUI "Code" (a foreign virtual-key code, hexadecimal text) stands for;
    // an empty sequence for a code that is not a number or names no key known here.
    static QKeySequence KeyFromCUICode(const QString& code);

private:
    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    CTqString m_name;
    CTqString m_description;
    QKeySequence m_keys;
    CTqString m_macroDown;
    CTqString m_macroUp;
};
