#pragma once
// Error context of a DXF file that could not be read: the result code and the line
// where reading failed. Raised by the DXF text reader, shown by whoever catches it.

#include <OdRoot/OdErrorContext.h>

class DxfErrorContext : public OdErrorContext
{
public:
    DxfErrorContext() = default;

    static OdErrorContextPtr create(OdResult code, int line, const OdString& detail);
    // Text of the error raised for DWG files, read or write.
    static const OdChar* dwgText();

    OdString description() const override;
    OdResult code() const override { return m_code; }
    int line() const { return m_line; }

private:
    OdResult m_code = eOk;
    int m_line = 0;
    OdString m_detail;
};
