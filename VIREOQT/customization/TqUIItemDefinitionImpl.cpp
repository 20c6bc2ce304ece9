#include "customization/TqUIItemDefinitionImpl.h"

#include "customization/TqUIImpl.h"

#include <QString>

#include <array>

namespace
{
// Commands that make sense with no drawing open.
constexpr std::array<const wchar_t*, 9> kWithoutDocument = {
    L"ID_OPEN",    L"ID_NEW",   L"ID_RNEW", L"ID_RECOVER",  L"ID_HELP",
    L"ID_TOOLBAR", L"ID_ABOUT", L"ID_QUIT", L"ID_REPORTBUG"};
} // namespace

CTqUIItemDefinitionImpl::CTqUIItemDefinitionImpl(const CTqString& id) : m_id(id) {}

void CTqUIItemDefinitionImpl::SetCommand(const CTqString& command)
{
    QString text = command.toQString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    m_command = CTqString(text);
}

bool CTqUIItemDefinitionImpl::IsDocumentRequired() const
{
    for (const wchar_t* id : kWithoutDocument)
        if (m_id == CTqString(id))
            return false;
    return m_group == nullptr || m_group != GetTqUIImpl()->GetStartUpGroup();
}
