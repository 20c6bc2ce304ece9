#include "app/TqActionMacroImpl.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace
{
const char* const kContext = "CTqActionMacroImpl";

// The kinds of action a macro file stores; elements of any other type are skipped.
const char16_t* const kStoredTypes[] = {u"command", u"input", u"selection", u"property"};

bool isStoredType(const QString& type)
{
    for (const char16_t* stored : kStoredTypes)
    {
        if (type == QStringView(stored))
            return true;
    }
    return false;
}

// The children of element named name: the first such element below it in document
// order, then that element's following siblings of the same name.
QList<QDomElement> children(const QDomElement& element, const QString& name)
{
    QList<QDomElement> result;
    for (QDomElement child = element.elementsByTagName(name).item(0).toElement(); !child.isNull();
         child = child.nextSiblingElement(name))
        result.append(child);
    return result;
}
} // namespace

void CTqActionMacroImpl::SetName(const CTqString& name, const CTqString& localName)
{
    m_name = name;
    m_localName = localName;
}

const OdString CTqActionMacroImpl::groupName() const
{
    return OdString(CTqActionMacro::GroupName());
}

const OdString CTqActionMacroImpl::globalName() const
{
    return OdString(m_name);
}

const OdString CTqActionMacroImpl::localName() const
{
    return OdString(m_localName);
}

void CTqActionMacroImpl::execute(OdEdCommandContext*)
{
    // Recorded answers are kept in the file only; replaying them is not available.
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(CTqString(
            QCoreApplication::translate(kContext, "Playing back action macro \"%1\" is not "
                                                  "available.")
                .arg(m_name.toQString())));
}

bool CTqActionMacroImpl::Load(const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!document.setContent(&file, true))
        return false;
    return LoadXML(document.documentElement());
}

bool CTqActionMacroImpl::LoadXML(const QDomElement& root)
{
    const CTqString name(root.attribute(QStringLiteral("name")));
    SetName(name, name);
    for (const QDomElement& action : children(root, QStringLiteral("action")))
    {
        const QString type = action.attribute(QStringLiteral("type"));
        if (!isStoredType(type))
            continue;
        ++m_actionCount;
        if (type == QLatin1String("command"))
            m_commandNames.append(action.attribute(QStringLiteral("name")));
    }
    return true;
}
