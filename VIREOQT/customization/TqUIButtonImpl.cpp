/*
 * Binds one numbered device button to a command definition and carries that binding through XML
 * and patches, and in from a foreign menu file. The definition is held as a counted use: the
 * constructor takes one, SetDefinition swaps it and the destructor gives it back. The owner group
 * matters to each change of definition, since the link helpers get it along with the definition,
 * so it should be set before anything is loaded.
 */
#include "customization/TqUIButtonImpl.h"

#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDomDocument>
#include <QDomElement>

CTqUIButtonImpl::CTqUIButtonImpl(CTqUIItemDefinitionImpl* definition, int buttonNumber,
                                 const CTqString&)
    : m_buttonNumber(buttonNumber)
{
    // m_definition is inherited, so it is assigned here and not in the initializer list, and its
    // use is counted by hand.
    m_definition = definition;
    if (m_definition)
        m_definition->AddRef();
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

CTqUIButtonImpl::~CTqUIButtonImpl()
{
    if (m_definition)
        m_definition->DelRef();
}

void CTqUIButtonImpl::SetOwnerGroup(CTqUIGroup* group)
{
    // Stored first, because the next call moves the definition to the group held in m_group.
    m_group = group;
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

void CTqUIButtonImpl::SetDefinition(CTqUIItemDefinitionImpl* definition)
{
    TqUISetDefinitionLink(m_definition, definition, m_group);
}

bool CTqUIButtonImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    m_uid = CTqString(element.attribute(QStringLiteral("UID"), QStringLiteral("")));
    m_name = CTqString(element.attribute(QStringLiteral("name"), QStringLiteral("")));
    const CTqString id(element.attribute(QStringLiteral("definition_ref"), QStringLiteral("")));
    // The id is looked up in the group passed in, but the link is made for m_group. With no group
    // the entry loads without a definition.
    SetDefinition(group ? group->FindItemDefinition(id) : nullptr);
    // A missing or unreadable number becomes 0, which is what toInt returns on failure.
    m_buttonNumber = element.attribute(QStringLiteral("button_num")).toInt();
    const QString obsolete = QStringLiteral("obsolete");
    m_obsolete =
        element.hasAttribute(obsolete) && CTqUIXmlFile::IsTrue(element.attribute(obsolete));
    return true;
}

bool CTqUIButtonImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("click"));
    parent.appendChild(element);
    // An entry without a UID writes no attribute; LoadXML reads the absence back as an empty UID.
    if (!m_uid.empty())
        element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("definition_ref"), TqUIDefinitionId(m_definition).toQString());
    element.setAttribute(QStringLiteral("button_num"), m_buttonNumber);
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    return true;
}

bool CTqUIButtonImpl::CreateDiff(QDomElement& entry, const CTqUIButtonImpl* reference) const
{
    bool differs = false;
    // The reference is used unchecked, so callers must pass a real entry.
    if (m_buttonNumber != reference->m_buttonNumber)
    {
        entry.setAttribute(QStringLiteral("button_num"), m_buttonNumber);
        differs = true;
    }
    if (m_name != reference->m_name)
    {
        entry.setAttribute(QStringLiteral("name"), m_name.toQString());
        differs = true;
    }
    // Compared by id, because the two entries may hold separate definition objects that stand for
    // the same command.
    if (TqUIDefinitionId(m_definition) != TqUIDefinitionId(reference->m_definition))
    {
        entry.setAttribute(QStringLiteral("definition_ref"),
                           TqUIDefinitionId(m_definition).toQString());
        differs = true;
    }
    return differs;
}

void CTqUIButtonImpl::ApplyDiff(const QDomElement& entry)
{
    if (entry.hasAttribute(QStringLiteral("button_num")))
        m_buttonNumber = entry.attribute(QStringLiteral("button_num")).toInt();
    if (entry.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(entry.attribute(QStringLiteral("name")));
    // An absent attribute keeps the present definition, while a present one replaces it, with null
    // when the owner group is missing or of another class.
    if (entry.hasAttribute(QStringLiteral("definition_ref")))
    {
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        SetDefinition(group ? group->FindItemDefinition(
                                  CTqString(entry.attribute(QStringLiteral("definition_ref"))))
                            : nullptr);
    }
}

bool CTqUIButtonImpl::LoadCUI(const QDomElement& element, CTqUIGroupImpl* group,
                              int buttonNumber)
{
    m_buttonNumber = buttonNumber;
    CTqUIItemDefinitionImpl* definition = TqUIMenuItemMacro(group, element);
    if (!definition)
        return false;
    // The menu entry's own name is not read; the button takes the name of its definition.
    m_name = definition->GetName();
    SetDefinition(definition);
    return true;
}

bool CTqUIButtonImpl::SaveCUI(QDomElement&) const
{
    return false;
}
