#include "customization/TqUIImageItemImpl.h"

#include "customization/TqUIDefinitionLink.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"

#include <QDomElement>

CTqUIImageItemImpl::CTqUIImageItemImpl(const CTqString& name, const CTqString& uid)
    : m_uid(uid), m_children(std::make_unique<CTqUIImageItemCollectionImpl>()), m_name(name)
{
}

CTqUIImageItemImpl::~CTqUIImageItemImpl()
{
    m_children.reset();
    if (m_definition)
        m_definition->DelRef();
}

void CTqUIImageItemImpl::SetOwnerGroup(CTqUIGroup* group)
{
    m_group = group;
    m_children->SetOwnerGroup(group);
    TqUIKeepDefinitionInGroup(m_definition, m_group);
}

void CTqUIImageItemImpl::SetDefinition(CTqUIItemDefinitionImpl* definition)
{
    TqUISetDefinitionLink(m_definition, definition, m_group);
}

void CTqUIImageItemImpl::SetToSeparator()
{
    m_separator = true;
    SetDefinition(nullptr);
    m_name = CTqString(L"");
}

bool CTqUIImageItemImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    // Only the exact text marks a separator.
    if (element.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
    {
        SetToSeparator();
        return true;
    }
    const auto text = [&](const char* attribute)
    { return CTqString(element.attribute(QLatin1String(attribute), QStringLiteral(""))); };
    m_uid = text("UID");
    m_name = text("name");
    const CTqString id = text("definition_ref");
    if (!id.empty())
    {
        SetDefinition(group ? group->FindItemDefinition(id) : nullptr);
        m_imageLibFile = text("imagelib");
        m_imageName = text("image");
    }
    else
    {
        SetDefinition(nullptr);
        m_title = text("dialog_title_name");
    }
    m_children->LoadXML(element, group);
    return true;
}

bool CTqUIImageItemImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("imagemenu"));
    parent.appendChild(element);
    if (m_separator)
    {
        element.setAttribute(QStringLiteral("IsSeparator"), QStringLiteral("true"));
        return true;
    }
    if (!m_uid.empty())
        element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("definition_ref"),
                         m_definition ? m_definition->GetId().toQString() : QString());
    if (m_definition)
    {
        element.setAttribute(QStringLiteral("imagelib"), m_imageLibFile.toQString());
        element.setAttribute(QStringLiteral("image"), m_imageName.toQString());
    }
    else
        element.setAttribute(QStringLiteral("dialog_title_name"), m_title.toQString());
    m_children->SaveXML(element);
    return true;
}

bool CTqUIImageItemImpl::CreateDiff(QDomElement& changed, const CTqUIImageItemImpl* reference) const
{
    if (!reference)
        return false;
    struct Field
    {
        const char* attribute;
        CTqString mine;
        CTqString other;
    };
    const Field fields[] = {
        {"name", m_name, reference->m_name},
        {"definition_ref", TqUIDefinitionId(m_definition),
         TqUIDefinitionId(reference->m_definition)},
        {"dialog_title_name", m_title, reference->m_title},
        {"image", m_imageName, reference->m_imageName},
        {"imagelib", m_imageLibFile, reference->m_imageLibFile},
    };
    bool written = false;
    for (const Field& field : fields)
        if (field.mine != field.other)
        {
            changed.setAttribute(QLatin1String(field.attribute), field.mine.toQString());
            written = true;
        }
    if (m_children->GetCount() != 0 && m_children->CreateDiff(changed, reference->m_children.get()))
        written = true;
    return written;
}

void CTqUIImageItemImpl::ApplyDiff(const QDomElement& changed)
{
    const auto has = [&](const char* attribute)
    { return changed.hasAttribute(QLatin1String(attribute)); };
    const auto text = [&](const char* attribute)
    { return CTqString(changed.attribute(QLatin1String(attribute))); };
    if (has("name"))
        SetName(text("name"));
    if (has("definition_ref"))
    {
        const CTqString id = text("definition_ref");
        auto* group = dynamic_cast<CTqUIGroupImpl*>(m_group);
        CTqUIItemDefinitionImpl* found = group ? group->FindItemDefinition(id) : nullptr;
        SetDefinition(found ? found : CTqUIGroupImpl::FindInRegisteredGroups(id));
    }
    if (has("dialog_title_name"))
        m_title = text("dialog_title_name");
    if (has("image"))
        m_imageName = text("image");
    if (has("imagelib"))
        m_imageLibFile = text("imagelib");
    m_children->ApplyDiff(changed);
}
