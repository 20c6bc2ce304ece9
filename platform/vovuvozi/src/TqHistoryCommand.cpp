#include <Tq/CTqHistoryCommand.h>

CTqHistoryCommand::CTqHistoryCommand(const CTqString& localName, const CTqString& globalName,
                                     int flags)
    : m_localName(localName), m_globalName(globalName), m_flags(flags)
{
}

CTqHistoryCommand* CTqHistoryCommand::Create(const CTqString& localName,
                                             const CTqString& globalName, int flags)
{
    return new CTqHistoryCommand(localName, globalName, flags);
}
