// A recorded command and its nested records.

#include "macros/TqUserCommandImpl.h"

#include "macros/TqActionChain.h"

#include <OdRoot/OdString.h>

#include <QDomElement>

namespace
{
OdSmartPtr<OdResBuf> textNode(const CTqString& text)
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
}

// The default constructor leaves both name nodes null; reading them as empty text here spares
// clone and SaveXML a check of their own.
CTqString userCommandImplTextOf(const OdSmartPtr<OdResBuf>& node)
{
    return node.isNull() ? CTqString(L"") : CTqString(node->getString());
}
} // namespace

CTqUserCommandImpl::CTqUserCommandImpl() = default;

CTqUserCommandImpl::CTqUserCommandImpl(const CTqString& globalName, const CTqString& localName,
                                       bool actionMacro)
    : m_globalName(textNode(globalName)), m_localName(textNode(localName)),
      m_actionMacro(actionMacro)
{
}

CTqUserCommandImpl::~CTqUserCommandImpl() = default;

OdRxObjectPtr CTqUserCommandImpl::clone() const
{
    // A record made without names (only the file reader does that) copies as empty
    // names rather than failing.
    auto* copy = new CTqUserCommandImpl(userCommandImplTextOf(m_globalName), userCommandImplTextOf(m_localName), m_actionMacro);
    // The flag is not a constructor argument, so it has to be carried over separately.
    copy->m_restoreSelection = m_restoreSelection;
    return OdRxObjectPtr(copy, kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CTqUserCommandImpl::GetExecutableData() const
{
    OdSmartPtr<OdResBuf> chain;
    // A macro being played is not sent by name: only what its nested records send.
    if (!m_actionMacro)
        TqAppendChain(chain, TqCopyResBuf(m_globalName));
    // Order matters, because playback sends the nodes as they are chained. A command LINE with a
    // point, a property change and a second point gives LINE, point, point, since a property
    // change is not executable. A nested command adds its own name and nested data through this
    // same method.
    for (const OdSmartPtr<CTqActionRecord>& record : m_nestedActions)
    {
        if (!record.isNull() && record->IsExecutable())
            TqAppendChain(chain, record->GetExecutableData());
    }
    return chain;
}

bool CTqUserCommandImpl::SaveXML(QDomElement& element)
{
    element.setAttribute(QStringLiteral("type"), QStringLiteral("command"));
    // Only the global name is written; on loading it also serves as the local name.
    element.setAttribute(QStringLiteral("name"), userCommandImplTextOf(m_globalName).toQString());
    // Both flags are written only when set, so a missing attribute stands for false in a fresh
    // record.
    if (m_actionMacro)
        element.setAttribute(QStringLiteral("action_macro"), qlonglong(1));
    if (m_restoreSelection)
        element.setAttribute(QStringLiteral("restore_selection"), qlonglong(1));
    TqSaveActionElements(element, m_nestedActions);
    return true;
}

bool CTqUserCommandImpl::LoadXML(QDomElement& element)
{
    // A missing attribute gives a null string, which becomes empty text below, so both name nodes
    // exist after loading.
    const CTqString name(element.attribute(QStringLiteral("name"), QString()));
    // Two separate nodes, as a recorded command has.
    m_globalName = textNode(name.isNull() ? CTqString(L"") : name);
    m_localName = textNode(name.isNull() ? CTqString(L"") : name);
    // Presence alone decides here, whatever the value. The next flag is read as a number, where 0
    // or unreadable text gives false.
    m_actionMacro = element.hasAttribute(QStringLiteral("action_macro"));
    if (element.hasAttribute(QStringLiteral("restore_selection")))
        m_restoreSelection =
            element.attribute(QStringLiteral("restore_selection")).toInt(nullptr, 10) != 0;
    TqLoadActionElements(element, m_nestedActions);
    return true;
}
