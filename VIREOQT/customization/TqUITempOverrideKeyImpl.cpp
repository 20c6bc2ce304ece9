#include "customization/TqUITempOverrideKeyImpl.h"

#include <QDomDocument>
#include <QDomElement>

namespace
{
QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

// The text fields of a key, in the order files and patches write them.
struct UITempOverrideKeyImplTextField
{
    const char* attribute;
    const CTqString& (CTqUITempOverrideKeyImpl::*get)() const;
    void (CTqUITempOverrideKeyImpl::*set)(const CTqString&);
};
const UITempOverrideKeyImplTextField kNameFields[] = {
    {"name", &CTqUITempOverrideKeyImpl::GetName, &CTqUITempOverrideKeyImpl::SetName},
    {"description", &CTqUITempOverrideKeyImpl::GetDescription,
     &CTqUITempOverrideKeyImpl::SetDescription}};
const UITempOverrideKeyImplTextField kMacroFields[] = {{"macrodown", &CTqUITempOverrideKeyImpl::GetKeyDownMacro,
                                   &CTqUITempOverrideKeyImpl::SetKeyDownMacro},
                                  {"macroup", &CTqUITempOverrideKeyImpl::GetKeyUpMacro,
                                   &CTqUITempOverrideKeyImpl::SetKeyUpMacro}};
} // namespace

bool CTqUITempOverrideKeyImpl::LoadXML(const QDomElement& element)
{
    m_uid = CTqString(element.attribute(QStringLiteral("uid")));
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        (this->*field.set)(CTqString(element.attribute(QLatin1String(field.attribute))));
    SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator"))));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        (this->*field.set)(CTqString(element.attribute(QLatin1String(field.attribute))));
    const QString obsolete = QStringLiteral("obsolete");
    SetObsolete(element.hasAttribute(obsolete) &&
                element.attribute(obsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) ==
                    0);
    return true;
}

bool CTqUITempOverrideKeyImpl::SaveXML(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("key"));
    element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        element.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
    element.setAttribute(QStringLiteral("accelerator"), portable(m_keys));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        element.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
    if (m_obsolete)
        element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
    parent.appendChild(element);
    return true;
}

bool CTqUITempOverrideKeyImpl::CreateDiff(QDomElement& entry,
                                          const CTqUITempOverrideKeyImpl* reference) const
{
    if (!reference)
        return false;
    bool written = false;
    auto differs = [&](const UITempOverrideKeyImplTextField& field)
    {
        if ((this->*field.get)() == (reference->*field.get)())
            return;
        entry.setAttribute(QLatin1String(field.attribute), (this->*field.get)().toQString());
        written = true;
    };
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        differs(field);
    if (portable(m_keys) != portable(reference->m_keys))
    {
        entry.setAttribute(QStringLiteral("accelerator"), portable(m_keys));
        written = true;
    }
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        differs(field);
    return written;
}

void CTqUITempOverrideKeyImpl::ApplyDiff(const QDomElement& entry)
{
    auto apply = [&](const UITempOverrideKeyImplTextField& field)
    {
        const QString attribute = QLatin1String(field.attribute);
        if (entry.hasAttribute(attribute))
            (this->*field.set)(CTqString(entry.attribute(attribute)));
    };
    for (const UITempOverrideKeyImplTextField& field : kNameFields)
        apply(field);
    if (entry.hasAttribute(QStringLiteral("accelerator")))
        SetKeySequence(QKeySequence(entry.attribute(QStringLiteral("accelerator"))));
    for (const UITempOverrideKeyImplTextField& field : kMacroFields)
        apply(field);
}
