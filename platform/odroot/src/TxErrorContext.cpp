/*
 * Error context that stores a kind and an application name, yet reports code 447 and the message
 * for 447 whatever values it was built with.
 */
#include <OdRoot/TxErrorContext.h>

#include <OdRoot/OdRxObjectImpl.h>

TxErrorContext::TxErrorContext(int kind, const OdString& appName) : m_kind(kind), m_appName(appName)
{
}

OdSmartPtr<TxErrorContext> TxErrorContext::createObject(int kind, const OdString& appName)
{
    return OdSmartPtr<TxErrorContext>(new OdRxObjectImpl<TxErrorContext>(kind, appName),
                                      kOdRxObjAttach);
}

OdString TxErrorContext::description() const
{
    return odrxFormatMessage(447);
}

OdResult TxErrorContext::code() const
{
    return OdResult(447);
}
