#pragma once
// Collects what an audit or a recovering read finds: error and fix counts, the last
// message, and whether errors are to be fixed. Owned by whoever runs the audit; the
// program derives its audit-to-file classes from OdDbAuditInfo.

#include <OdRoot/OdString.h>

class OdAuditInfo
{
public:
    // One reported line: the object's name, the wrong value, what it was checked
    // against and the value it was (or would be) set to.
    struct MsgInfo
    {
        OdString strName;
        OdString strValue;
        OdString strValidation;
        OdString strDefaultValue;
        bool bIsError = false;
    };

    OdAuditInfo();
    virtual ~OdAuditInfo();

    virtual bool fixErrors() const;
    virtual void setFixErrors(bool fixErrors);
    virtual int numErrors() const;
    virtual int numFixes() const;
    // Add to the counts.
    virtual void errorsFound(int count);
    virtual void errorsFixed(int count);
    // Stores the message as the last one and logs it ("oddb" call log).
    virtual void printError(const OdString& name, const OdString& value,
                            const OdString& validation = OdString::kEmpty,
                            const OdString& defaultValue = OdString::kEmpty);
    virtual void printInfo(const OdString& info);
    virtual const MsgInfo& getLastInfo();
    virtual void setLastInfo(MsgInfo& lastInfo);

private:
    bool m_fixErrors = false;
    int m_numErrors = 0;
    int m_numFixes = 0;
    MsgInfo m_lastInfo;
};
