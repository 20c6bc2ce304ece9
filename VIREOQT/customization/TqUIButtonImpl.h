#pragma once
// A mouse or tablet button entry: one numbered device button, pressed with one modifier
// state, bound to a command definition. A group's button collection owns it; the UI
// manager creates and destroys it and runs its definition when the main tracker reports
// a click of that button (ProcessMouseClick).

#include "customization/TqUIItemCommon.h"
#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIButtonImpl : public CTqUIItemCommon<CTqUIButton>
{
public:
    // Takes a use of the definition (may be null); the name starts empty.
    CTqUIButtonImpl(CTqUIItemDefinitionImpl* definition, int buttonNumber, const CTqString& name);
    ~CTqUIButtonImpl();
    CTqUIButtonImpl(const CTqUIButtonImpl&) = delete;
    CTqUIButtonImpl& operator=(const CTqUIButtonImpl&) = delete;

    // Keeps the definition in this group (copies it in when it belongs to another).
    void SetOwnerGroup(CTqUIGroup* group);
    // Takes a use of the new definition and gives back the one held.
    void SetDefinition(CTqUIItemDefinitionImpl* definition);
    int GetButtonNumber() const { return m_buttonNumber; }

    // The "click" element; definitions are looked up in group. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // Patch entries: the fields that differ from reference, with this entry's values;
    // true when one was written.
    bool CreateDiff(QDomElement& entry, const CTqUIButtonImpl* reference) const;
    void ApplyDiff(const QDomElement& entry);
    // A "ButtonItem" of a CUI button group, numbered buttonNumber: false, and nothing
    // taken, when the macro it names is not a definition of group.
    bool LoadCUI(const QDomElement& element, CTqUIGroupImpl* group, int buttonNumber);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:
    int m_buttonNumber = 0;
};
