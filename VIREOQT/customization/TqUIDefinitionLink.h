#pragma once
// How menu entries, tool-bar buttons and shortcut keys hold the command definition they run:
// the link counts a reference on the definition, and an item of a group always runs a
// definition of that same group.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

// The id of the definition an item holds, as its files name it; empty for none.
CTqString TqUIDefinitionId(const CTqUIItemDefinitionImpl* definition);
// The definition of group that the "MacroRef" of the "MenuItem" below holder (an
// element of a CUI file) names; null without a group, a reference or that definition.
CTqUIItemDefinitionImpl* TqUIMenuItemMacro(CTqUIGroupImpl* group, const QDomElement& holder);

// Points link at definition (taking a reference, dropping the old one), then keeps it in group.
void TqUISetDefinitionLink(CTqUIItemDefinitionImpl*& link, CTqUIItemDefinitionImpl* definition,
                           CTqUIGroup* group);
// A definition without a group joins the item's group; one of another group is replaced by
// the group's definition of that id, or by a copy of it put into the group.
void TqUIKeepDefinitionInGroup(CTqUIItemDefinitionImpl*& link, CTqUIGroup* group);
