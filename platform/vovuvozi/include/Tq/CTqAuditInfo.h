#pragma once
// The kernel's audit information: every audit or recovery message becomes one line
// ("<name>: <value> <validation> <default>") handed to outputString, which a derived
// class sends where the lines belong. Made by whoever runs an audit or a recovery.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbAuditInfo.h>

class VOVUVOZI_EXPORT CTqAuditInfo : public OdDbAuditInfo
{
public:
    ~CTqAuditInfo() override = default;

    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override;
    void printError(const OdRxObject* pObject, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override;
    void printInfo(const OdString& info) override;

protected:
    // One formatted line; this class drops it.
    virtual void outputString(const CTqString& line);
};
