#pragma once
// ACAD_PROXY_OBJECT: stands for an object of an application that is not present.
// Its data stays as read ("AcDbProxyObject" section); this library makes none.

#include <OdDb/OdDbObject.h>

class OdDbProxyObject : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbProxyObject);

public:
    static constexpr const OdChar* kMarker = L"AcDbProxyObject";
    OdDbProxyObject();
};

using OdDbProxyObjectPtr = OdSmartPtr<OdDbProxyObject>;
