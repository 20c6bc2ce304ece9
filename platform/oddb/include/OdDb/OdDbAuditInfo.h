#pragma once
// Audit information of a drawing database: adds the per-object report that the
// database's audit and the recovering DXF read call. Base of the program's audit
// classes.

#include <OdDb/OdAuditInfo.h>

class OdRxObject;

class OdDbAuditInfo : public OdAuditInfo
{
public:
    using OdAuditInfo::printError;
    // Reports against an object: the name is the object's class name ("" for null).
    virtual void printError(const OdRxObject* pObject, const OdString& value,
                            const OdString& validation = OdString::kEmpty,
                            const OdString& defaultValue = OdString::kEmpty);
};
