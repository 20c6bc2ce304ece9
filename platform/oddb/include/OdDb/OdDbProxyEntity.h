#pragma once
// ACAD_PROXY_ENTITY: stands for an entity of an application that is not present.
// Its data stays as read ("AcDbProxyEntity" section); this library makes none.

#include <OdDb/OdDbEntity.h>

class OdDbProxyEntity : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbProxyEntity);

public:
    static constexpr const OdChar* kMarker = L"AcDbProxyEntity";
    OdDbProxyEntity();
};

using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;
