#pragma once
// A double-click action: the command definition run when the user double-clicks a
// drawing object of one class (named by its DXF class name, or a name the UI manager
// derives such as "ATTBLOCKREF"). A group's collection owns it; the UI manager creates
// and destroys it and looks it up at a double click (ProcessDoubleClick).

#include "customization/TqUIItemCommon.h"
#include <Tq/CTqUIItems.h>
#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIDoubleClickActionImpl : public CTqUIItemCommon<CTqUIDoubleClickAction>
{
public:
    // A non-empty first text becomes the class name; the second is not used.
    CTqUIDoubleClickActionImpl(const CTqString& className, const CTqString& unused);
    ~CTqUIDoubleClickActionImpl();
    CTqUIDoubleClickActionImpl(const CTqUIDoubleClickActionImpl&) = delete;
    // Definition, name and class name; UID, group and flags stay.
    CTqUIDoubleClickActionImpl& operator=(const CTqUIDoubleClickActionImpl& other);

    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    const CTqString& GetDxfClassName() const { return m_className; }
    // The definition may belong to another group than the action's.
    // Takes a use of the new definition and gives back the one held.
    void SetDefinition(CTqUIItemDefinitionImpl* definition);

    // The "action" element; definitions are looked up in group. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& parent) const;
    // Patch entries: the fields that differ from reference, with this action's values;
    // true when one was written.
    bool CreateDiff(QDomElement& entry, const CTqUIDoubleClickActionImpl* reference) const;
    void ApplyDiff(const QDomElement& entry);
    // A "DoubleClickAction" of a CUI file: its name and the definition its macro names
    // in group. The class stays empty, so the action answers no class until a patch or
    // the group file gives it one. Always true.
    bool LoadCUI(const QDomElement& element, CTqUIGroupImpl* group);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:
    CTqString m_className;
};
