// A recorded answer to one prompt.

#include "macros/TqUserInteractionImpl.h"

#include "macros/TqActionChain.h"

#include <Tq/TqResultCodes.h>

#include <OdRoot/OdString.h>

#include <QDomElement>

namespace
{
} // namespace

CTqUserInteractionImpl::CTqUserInteractionImpl() = default;

CTqUserInteractionImpl::CTqUserInteractionImpl(CTqUserInteraction::_Mode mode) : m_mode(mode) {}

CTqUserInteractionImpl::~CTqUserInteractionImpl() = default;

OdRxObjectPtr CTqUserInteractionImpl::clone() const
{
    auto* copy = new CTqUserInteractionImpl(m_mode);
    copy->m_returnStatus = m_returnStatus;
    copy->m_rawInput = m_rawInput;
    // The clone gets its own result node, so the two records do not share one.
    copy->m_result = TqCopyResBuf(m_result);
    return OdRxObjectPtr(copy, kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CTqUserInteractionImpl::GetExecutableData() const
{
    switch (m_returnStatus)
    {
    case tqres::kKeyword:
        // A copy goes out because the caller may link it into a longer chain, which must not
        // involve the stored node.
        return TqCopyResBuf(m_result);
    case tqres::kOk:
        // An angle typed as text is replayed as the same text, so that it is read
        // again under the units in force at playback.
        if (m_mode == kAngle && !m_rawInput.empty())
            return OdResBuf::newRb(OdResBuf::kRtString, OdString(m_rawInput));
        return TqCopyResBuf(m_result);
    default:
        // The status number itself serves as the node type: a prompt that ended with kCancel gives
        // one node of type kCancel.
        return OdResBuf::newRb(m_returnStatus);
    }
}

void CTqUserInteractionImpl::GetKeyWordArrays(std::vector<CTqString>& local,
                                              std::vector<CTqString>& global) const
{
    local = m_localKeywords;
    global = m_globalKeywords;
}

// The caller must also pass the status to SetReturnStatus, since GetExecutableData goes by the
// stored status and not by this argument.
void CTqUserInteractionImpl::SetResult(OdSmartPtr<OdResBuf> result, int status)
{
    // The node is kept as it is, not copied, so the record shares it with any other holder.
    m_result = std::move(result);
    // The mode is only ever switched to keyword here; a later result with another status does not
    // switch it back.
    if (status == tqres::kKeyword)
        m_mode = kKeyword;
}

// Both lists are copied and the caller's own are left unchanged, although they come in as
// non-const references.
void CTqUserInteractionImpl::SetKeywordArrays(std::vector<CTqString>& local,
                                              std::vector<CTqString>& global)
{
    m_localKeywords = local;
    m_globalKeywords = global;
}

// The keyword lists and the active prompt are not written, so a loaded record lacks them.
bool CTqUserInteractionImpl::SaveXML(QDomElement& element)
{
    element.setAttribute(QStringLiteral("type"), QStringLiteral("input"));
    element.setAttribute(QStringLiteral("mode"), qlonglong(m_mode));
    element.setAttribute(QStringLiteral("return_status"), qlonglong(m_returnStatus));
    // Raw text and result are left out when empty or null; LoadXML tests for each attribute before
    // reading it.
    if (!m_rawInput.empty())
        element.setAttribute(QStringLiteral("raw_input"), m_rawInput.toQString());
    if (!m_result.isNull())
        element.setAttribute(QStringLiteral("result"), ToText(ResBuf2ByteArray(m_result)));
    return true;
}

bool CTqUserInteractionImpl::LoadXML(QDomElement& element)
{
    // A missing or unreadable mode or status reads as 0, because toInt gives 0 on failure.
    m_mode = _Mode(element.attribute(QStringLiteral("mode")).toInt(nullptr, 10));
    m_returnStatus = element.attribute(QStringLiteral("return_status")).toInt(nullptr, 10);
    if (element.hasAttribute(QStringLiteral("raw_input")))
        m_rawInput = CTqString(element.attribute(QStringLiteral("raw_input")));
    if (element.hasAttribute(QStringLiteral("result")))
    {
        QByteArray bytes = FromText(element.attribute(QStringLiteral("result")));
        // A result that cannot be decoded is passed over and loading goes on with m_result as it
        // was.
        if (OdSmartPtr<OdResBuf> result = ByteArray2ResBuf(bytes); !result.isNull())
            m_result = result;
    }
    return true;
}
