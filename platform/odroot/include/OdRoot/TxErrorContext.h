#pragma once
// Error context of a failing add-on application (code 447, "Tx application error"):
// which kind of failure and which application. Raised as OdError(context).

#include <OdRoot/OdErrorContext.h>

class TxErrorContext : public OdErrorContext
{
public:
    TxErrorContext(int kind, const OdString& appName);

    static OdSmartPtr<TxErrorContext> createObject(int kind, const OdString& appName);

    OdString description() const override;
    OdResult code() const override;

    int kind() const { return m_kind; }
    const OdString& appName() const { return m_appName; }

private:
    int m_kind;
    OdString m_appName;
};
