#include <Tq/CTqAuditInfo.h>

#include <OdRoot/OdRxClass.h>

namespace
{
CTqString joinParts(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue)
{
    CTqString line(name);
    line += CTqString(L": ");
    line += CTqString(value);
    for (const OdString* part : {&validation, &defaultValue})
    {
        if (!part->isEmpty())
        {
            line += L' ';
            line += CTqString(*part);
        }
    }
    return line;
}
} // namespace

void CTqAuditInfo::printError(const OdString& name, const OdString& value,
                              const OdString& validation, const OdString& defaultValue)
{
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    outputString(joinParts(name, value, validation, defaultValue));
}

void CTqAuditInfo::printError(const OdRxObject* pObject, const OdString& value,
                              const OdString& validation, const OdString& defaultValue)
{
    const OdString name = pObject && pObject->isA() ? pObject->isA()->name() : OdString();
    printError(name, value, validation, defaultValue);
}

void CTqAuditInfo::printInfo(const OdString& info)
{
    OdDbAuditInfo::printInfo(info);
    outputString(CTqString(info));
}

void CTqAuditInfo::outputString(const CTqString&) {}
