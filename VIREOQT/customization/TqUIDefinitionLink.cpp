/*
 * Keeps the counted link between an item and its command definition, and keeps that definition in
 * the item's group. TqUISetDefinitionLink and TqUIKeepDefinitionInGroup call each other: the first
 * swaps the pointer, the second may ask for another swap.
 */
#include "customization/TqUIDefinitionLink.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDomElement>

CTqString TqUIDefinitionId(const CTqUIItemDefinitionImpl* definition)
{
    return definition ? definition->GetId() : CTqString(L"");
}

CTqUIItemDefinitionImpl* TqUIMenuItemMacro(CTqUIGroupImpl* group, const QDomElement& holder)
{
    const QString id = CTqUIXmlFile::FirstBelow(
                           CTqUIXmlFile::FirstBelow(holder, QStringLiteral("MenuItem")),
                           QStringLiteral("MacroRef"))
                           .attribute(QStringLiteral("MenuMacroID"));
    return group && !id.isEmpty() ? group->FindItemDefinition(CTqString(id)) : nullptr;
}

void TqUISetDefinitionLink(CTqUIItemDefinitionImpl*& link, CTqUIItemDefinitionImpl* definition,
                           CTqUIGroup* group)
{
    // The new reference is taken before the old one is dropped; setting the same definition again
    // could otherwise release its last reference.
    if (definition)
        definition->AddRef();
    if (link)
        link->DelRef();
    link = definition;
    TqUIKeepDefinitionInGroup(link, group);
}

void TqUIKeepDefinitionInGroup(CTqUIItemDefinitionImpl*& link, CTqUIGroup* group)
{
    if (!link || !group)
        return;
    if (!link->GetOwnerGroup())
    {
        link->SetOwnerGroup(group);
        return;
    }
    if (link->GetOwnerGroup() == group)
        return;
    auto* groupImpl = dynamic_cast<CTqUIGroupImpl*>(group);
    if (!groupImpl)
        return;
    // The call back into TqUISetDefinitionLink moves the reference too. It goes no deeper, because
    // the new definition belongs to the group and the check above then returns.
    if (CTqUIItemDefinitionImpl* own = groupImpl->DefinitionFor(link))
        TqUISetDefinitionLink(link, own, group);
}
