#include "DxfErrorContext.h"

#include <OdRoot/OdRxObjectImpl.h>

OdErrorContextPtr DxfErrorContext::create(OdResult code, int line, const OdString& detail)
{
    auto* context = new OdRxObjectImpl<DxfErrorContext, OdErrorContext>();
    context->m_code = code;
    context->m_line = line;
    context->m_detail = detail;
    return OdErrorContextPtr(context, kOdRxObjAttach);
}

OdString DxfErrorContext::description() const
{
    OdString text = odrxFormatMessage(m_code);
    if (m_line > 0)
    {
        OdString where;
        where.format(L" (line %d)", m_line);
        text += where;
    }
    if (!m_detail.isEmpty())
    {
        text += L": ";
        text += m_detail;
    }
    return text;
}

const OdChar* DxfErrorContext::dwgText()
{
    return L"DWG files can be neither read nor written in this build; save the drawing as DXF";
}
