#include <Tq/CTqCCSInfo.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>

CTqCCSInfo::CTqCCSInfo(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                       const OdGeVector3d& yAxis, const OdDbObjectId& namedCCS, short orthoView)
    : m_origin(origin), m_xAxis(xAxis), m_yAxis(yAxis), m_namedCCS(namedCCS), m_orthoView(orthoView)
{
}

void CTqCCSInfo::Init(const OdDbDatabase* database)
{
    if (!database)
        return;
    if (CTqUtils::IsModelModeActive(database))
    {
        *this = CTqCCSInfo(database->getUCSORG(), database->getUCSXDIR(), database->getUCSYDIR(),
                           database->getUCSNAME(), database->getUCSORTHOVIEW());
        return;
    }
    *this = CTqCCSInfo(database->getPUCSORG(), database->getPUCSXDIR(), database->getPUCSYDIR(),
                       database->getPUCSNAME(), 0);
}

void CTqCCSInfo::Validate()
{
    if (!m_namedCCS.isNull() && m_namedCCS.isErased())
        m_namedCCS = OdDbObjectId();
}

bool CTqCCSInfo::operator==(const CTqCCSInfo& other) const
{
    return m_origin == other.m_origin && m_xAxis == other.m_xAxis && m_yAxis == other.m_yAxis &&
           m_namedCCS == other.m_namedCCS && m_orthoView == other.m_orthoView;
}
