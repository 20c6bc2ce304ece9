#include <OdDb/OdDbUnitsFormatter.h>

#include <OdDb/OdCmColor.h>

#include <string>

OdString OdDbUnitsFormatter::formatColor(const OdCmColor& color)
{
    switch (color.colorMethod())
    {
    case OdCmEntityColor::kByLayer:
        return OdString(L"BYLAYER");
    case OdCmEntityColor::kByBlock:
        return OdString(L"BYBLOCK");
    case OdCmEntityColor::kByColor:
        return OdString((L"RGB:" + std::to_wstring(color.red()) + L"," +
                         std::to_wstring(color.green()) + L"," + std::to_wstring(color.blue()))
                            .c_str());
    default:
        return OdString(std::to_wstring(color.colorIndex()).c_str());
    }
}
