#pragma once
// A command-log entry for a command, a LISP expression or an unrecognised name
// (empty names, flags -1).

#include <Tq/CTqHistoryObject.h>
#include <Tq/CTqString.h>

class VOVUVOZI_EXPORT CTqHistoryCommand : public CTqHistoryObject
{
public:
    static CTqHistoryCommand* Create(const CTqString& localName, const CTqString& globalName,
                                     int flags);

    const CTqString& GetLocalName() const { return m_localName; }
    const CTqString& GetGlobalName() const { return m_globalName; }
    int GetFlags() const { return m_flags; }

private:
    CTqHistoryCommand(const CTqString& localName, const CTqString& globalName, int flags);

    CTqString m_localName;
    CTqString m_globalName;
    int m_flags;
};
