// A customisation group filled from a foreign CUI element: name, macros and the input
// items of its interface roots.

#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDomElement>
#include <QDomNodeList>

namespace
{
// The first four "ButtonGroup" elements below root (any depth) fill the four
// collections in order; further ones are ignored.
void uIGroupCUIButtonGroups(const QDomElement& root, CTqUIButtonsCollectionImpl* const (&to)[4],
                            CTqUIGroupImpl* group)
{
    if (root.isNull())
        return;
    const QDomNodeList groups = root.elementsByTagName(QStringLiteral("ButtonGroup"));
    for (int i = 0; i < groups.size() && i < 4; ++i)
        to[i]->LoadCUI(groups.at(i).toElement(), group);
}
} // namespace

bool CTqUIGroupImpl::LoadCUI(const QDomElement& element)
{
    const QString menuGroup = QStringLiteral("MenuGroup");
    const QString nameAttribute = QStringLiteral("Name");
    QDomElement named = element;
    if (element.localName() != menuGroup && element.tagName() != menuGroup)
        named = CTqUIXmlFile::FirstBelow(element, menuGroup);
    if (!named.isNull() && named.hasAttribute(nameAttribute))
        SetName(CTqString(named.attribute(nameAttribute)));

    // Every macro first: the items of the interface roots name them.
    const QDomNodeList macros = element.elementsByTagName(QStringLiteral("MacroGroup"));
    for (int i = 0; i < macros.size(); ++i)
        GetUIItemDefinitionsImpl()->LoadCUI(macros.at(i).toElement());

    const QDomNodeList roots = element.elementsByTagName(QStringLiteral("MenuRoot"));
    if (roots.isEmpty())
        LoadCUISubGroup(element);
    for (int i = 0; i < roots.size(); ++i)
        LoadCUISubGroup(roots.at(i).toElement());
    return true;
}

void CTqUIGroupImpl::LoadCUISubGroup(const QDomElement& root)
{
    auto part = [&root](const char* tag)
    { return CTqUIXmlFile::FirstBelow(root, QLatin1String(tag)); };
    if (const QDomElement keys = part("AcceleratorRoot"); !keys.isNull())
        GetAccelerators()->LoadCUI(keys, this);
    if (const QDomElement overrides = part("OverrideRoot"); !overrides.isNull())
        GetTempOverrideKeys()->LoadCUI(overrides, this);
    uIGroupCUIButtonGroups(part("MouseButtonRoot"),
                           {GetMouseClicks(), GetMouseShiftClicks(), GetMouseCtrlClicks(),
                            GetMouseCtrlShiftClicks()},
                           this);
    uIGroupCUIButtonGroups(part("DigitizerButtonRoot"),
                           {GetTabletClicks(), GetTabletShiftClicks(), GetTabletCtrlClicks(),
                            GetTabletCtrlShiftClicks()},
                           this);
    if (const QDomElement actions = part("DoubleClickRoot"); !actions.isNull())
        GetDoubleClickActions()->LoadCUI(actions, this);
}
