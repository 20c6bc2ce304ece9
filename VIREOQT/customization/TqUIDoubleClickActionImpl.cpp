/*
 * Stores which command definition answers a double click on a class of object, and moves that
 * record through group files, group patches and CUI files. Files hold the definition's id, while
 * the action holds a counted pointer, so the load and patch paths look the id up in a group and
 * pass the result to SetDefinition. After construction, the pointer changes only there, which
 * keeps the count balanced with the destructor.
 */
#include "customization/TqUIDoubleClickActionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIXmlFile.h"

#include <QDomDocument>
#include <QDomElement>

CTqUIDoubleClickActionImpl::CTqUIDoubleClickActionImpl(const CTqString& className, const CTqString&)
{
    if (!className.empty())
        m_className = className;
}

// The action gives back the use it holds: it took it in SetDefinition.
CTqUIDoubleClickActionImpl::~CTqUIDoubleClickActionImpl()
{
    if (m_definition)
        m_definition->DelRef();
}

CTqUIDoubleClickActionImpl&
CTqUIDoubleClickActionImpl::operator=(const CTqUIDoubleClickActionImpl& other)
{
    if (this != &other)
    {
        // Goes through SetDefinition so that this action takes a use of its own; copying the bare
        // pointer would make two destructors give back one use.
        SetDefinition(other.m_definition);
        m_name = other.m_name;
        m_className = other.m_className;
    }
    return *this;
}

void CTqUIDoubleClickActionImpl::SetDefinition(CTqUIItemDefinitionImpl* definition)
{
    // The new use is taken before the old one is given back, so setting the definition already
    // held cannot release it in between. Null simply clears the link.
    if (definition)
        definition->AddRef();
    if (m_definition)
        m_definition->DelRef();
    m_definition = definition;
}

bool CTqUIDoubleClickActionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    // Every field read here is overwritten: a missing attribute gives an empty text, not the
    // earlier value.
    m_uid = CTqString(element.attribute(QStringLiteral("uid"), QStringLiteral("")));
    m_name = CTqString(element.attribute(QStringLiteral("name"), QStringLiteral("")));
    m_className = CTqString(element.attribute(QStringLiteral("class"), QStringLiteral("")));
    const CTqString id(element.attribute(QStringLiteral("definition_ref"), QStringLiteral("")));
    // The lookup needs the group's definitions to be there already, since the id is resolved now
    // and not kept for later.
    SetDefinition(group ? group->FindItemDefinition(id) : nullptr);
    const QString obsolete = QStringLiteral("obsolete");
    // A missing attribute means not obsolete, which is why SaveXML writes it just for a set flag.
    m_obsolete =
        element.hasAttribute(obsolete) && CTqUIXmlFile::IsTrue(element.attribute(obsolete));
    return true;
}

bool CTqUIDoubleClickActionImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("action"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("class"), m_className.toQString());
    // An action without a definition writes an empty reference.
    element.setAttribute(QStringLiteral("definition_ref"), TqUIDefinitionId(m_definition).toQString());
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    return true;
}

bool CTqUIDoubleClickActionImpl::CreateDiff(QDomElement& entry,
                                            const CTqUIDoubleClickActionImpl* reference) const
{
    bool differs = false;
    // Compares one field and, when it differs, writes this action's value. The reference action
    // must not be null, as its fields are read unchecked.
    const auto differ = [&](const char* attribute, const CTqString& mine, const CTqString& other)
    {
        if (mine == other)
            return;
        entry.setAttribute(QLatin1String(attribute), mine.toQString());
        differs = true;
    };
    differ("name", m_name, reference->m_name);
    differ("class", m_className, reference->m_className);
    // Definitions are compared by id and not by pointer: actions of two groups can hold separate
    // definition objects that stand for the same command.
    differ("definition_ref", TqUIDefinitionId(m_definition), TqUIDefinitionId(reference->m_definition));
    return differs;
}

void CTqUIDoubleClickActionImpl::ApplyDiff(const QDomElement& entry)
{
    if (entry.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(entry.attribute(QStringLiteral("name")));
    if (entry.hasAttribute(QStringLiteral("class")))
        m_className = CTqString(entry.attribute(QStringLiteral("class")));
    // A present attribute replaces the link, while an absent one leaves it alone. The id is looked
    // up in the action's own group, so the owner group must be set before a patch is applied;
    // without it the link is cleared.
    if (entry.hasAttribute(QStringLiteral("definition_ref")))
    {
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        SetDefinition(group ? group->FindItemDefinition(
                                  CTqString(entry.attribute(QStringLiteral("definition_ref"))))
                            : nullptr);
    }
}

bool CTqUIDoubleClickActionImpl::LoadCUI(const QDomElement& element, CTqUIGroupImpl* group)
{
    m_name = CTqString(element.firstChildElement(QStringLiteral("Name")).text());
    // Each missing level gives a null element, and a null element gives an empty attribute, so an
    // incomplete entry ends as an empty id and no definition.
    const QString id = element.firstChildElement(QStringLiteral("MenuItem"))
                           .firstChildElement(QStringLiteral("MacroRef"))
                           .attribute(QStringLiteral("MenuMacroID"));
    SetDefinition(group && !id.isEmpty() ? group->FindItemDefinition(CTqString(id)) : nullptr);
    return true;
}

bool CTqUIDoubleClickActionImpl::SaveCUI(QDomElement&) const
{
    return false;
}
