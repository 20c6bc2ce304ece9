#pragma once
// The UI manager's default command context: every command definition made without a
// context of its own runs here, its command text sent as a menu macro to the active
// drawing. The UI manager holds the one instance; menus, tool bars, shortcut keys and
// mouse buttons reach it through their definition.

#include "customization/TqUIContext.h"

#include <Tq/CTqSystemServices.h>

class CTqUIItemDefinitionImpl;

class CTqUIContextImpl : public CTqUIContext
{
public:
    // Nothing is sent for an obsolete definition, for one that needs a drawing while none
    // is open, or to a drawing that has no database attached.
    bool OnCommand(CTqUIItemDefinition* definition) override;
    CTqUIMenuItem* GetMenuContext(const CTqString& name,
                                  const OdArray<OdDbObjectId>& ids) override;
    void OnUpdateMenu() override;

    // How a definition's command text is parsed: output suppressed while MENUECHO has
    // its bit 2; hidden commands allowed for "ID_DESELECTALL" alone.
    static CTqSystemServices::CTqExpressionParserData
    ParserSettings(const CTqUIItemDefinitionImpl& definition);
};
