#include "documents/TqDocumentImplClass.h"

namespace
{
constexpr int kClassVersion = 31;
}

CTqDocumentImplClass::CTqDocumentImplClass()
    : m_appName(L"TQARX"), m_dxfName(L"CTqDocumentImpl"), m_name(L"CTqDocumentImpl")
{
}

OdDb::DwgVersion CTqDocumentImplClass::getClassVersion(OdDb::MaintReleaseVer*) const
{
    return static_cast<OdDb::DwgVersion>(kClassVersion);
}

OdRxClass* CTqDocumentImplClass::myParent() const
{
    return OdRxObject::desc();
}
