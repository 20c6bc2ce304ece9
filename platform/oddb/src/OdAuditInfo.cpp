/*
 * Holds the state of an audit: the fix flag, running counts of errors and fixes, and the last
 * message. Printing stores the message and adds it to the call log but leaves the counts alone, so
 * callers report those separately.
 */
#include <OdDb/OdAuditInfo.h>

#include <OdRoot/OdAnsiString.h>

#include <StandIn/CallLog.h>

namespace
{
std::string utf8(const OdString& text)
{
    // The characters are copied into the returned string before the temporary OdAnsiString is
    // destroyed.
    return OdAnsiString(text).c_str();
}
} // namespace

OdAuditInfo::OdAuditInfo() = default;
OdAuditInfo::~OdAuditInfo() = default;

bool OdAuditInfo::fixErrors() const
{
    return m_fixErrors;
}

void OdAuditInfo::setFixErrors(bool fixErrors)
{
    m_fixErrors = fixErrors;
}

int OdAuditInfo::numErrors() const
{
    return m_numErrors;
}

int OdAuditInfo::numFixes() const
{
    return m_numFixes;
}

void OdAuditInfo::errorsFound(int count)
{
    // Adds to the total, so one call can report several errors.
    m_numErrors += count;
}

void OdAuditInfo::errorsFixed(int count)
{
    m_numFixes += count;
}

void OdAuditInfo::printError(const OdString& name, const OdString& value,
                             const OdString& validation, const OdString& defaultValue)
{
    // The last value marks the message as an error; printInfo stores false.
    m_lastInfo = MsgInfo{name, value, validation, defaultValue, true};
    standin::CallLog::add("oddb", "audit: error " + utf8(name) + " | " + utf8(value) + " | " +
                                      utf8(validation) + " | " + utf8(defaultValue));
}

void OdAuditInfo::printInfo(const OdString& info)
{
    m_lastInfo = MsgInfo{info, OdString(), OdString(), OdString(), false};
    standin::CallLog::add("oddb", "audit: info " + utf8(info));
}

const OdAuditInfo::MsgInfo& OdAuditInfo::getLastInfo()
{
    // Refers to the member itself, so its contents change when the next message is stored.
    return m_lastInfo;
}

void OdAuditInfo::setLastInfo(MsgInfo& lastInfo)
{
    m_lastInfo = lastInfo;
}
