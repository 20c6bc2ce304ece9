#pragma once
// What an OdError carries: its result code and the text that describes it. The
// default text is the system services' message for the code (formatMessage).
// Reference counted and shared by every copy of the error.

#include <OdRoot/OdResult.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdErrorContext : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdErrorContext);

public:
    virtual OdString description() const = 0;
    virtual OdResult code() const = 0;
};

using OdErrorContextPtr = OdSmartPtr<OdErrorContext>;

// The message of the CAD library for a code: odSystemServices()->formatMessage, or
// the root library's own short text when no services are set.
OdString odrxFormatMessage(unsigned int code);
