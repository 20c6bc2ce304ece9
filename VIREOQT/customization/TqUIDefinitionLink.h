#pragma once
// How menu entries, tool-bar buttons and shortcut keys hold the command definition they run:
// the link counts a reference on the definition, and an item of a group always runs a
// definition of that same group.

class CTqUIGroup;
class CTqUIItemDefinitionImpl;

// Points link at definition (taking a reference, dropping the old one), then keeps it in group.
void TqUISetDefinitionLink(CTqUIItemDefinitionImpl*& link, CTqUIItemDefinitionImpl* definition,
                           CTqUIGroup* group);
// A definition without a group joins the item's group; one of another group is replaced by
// the group's definition of that id, or by a copy of it put into the group.
void TqUIKeepDefinitionInGroup(CTqUIItemDefinitionImpl*& link, CTqUIGroup* group);
