#include <OdDb/OdDbAuditInfo.h>

#include <OdRoot/OdRxClass.h>

void OdDbAuditInfo::printError(const OdRxObject* pObject, const OdString& value,
                               const OdString& validation, const OdString& defaultValue)
{
    OdString name;
    if (pObject && pObject->isA())
        name = pObject->isA()->name();
    printError(name, value, validation, defaultValue);
}
