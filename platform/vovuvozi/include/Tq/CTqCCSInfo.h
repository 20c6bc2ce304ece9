#pragma once
// One user coordinate system as the UCS history keeps it: origin, axes, the named
// UCS it came from (null for an unnamed one) and the orthographic-view value. The
// program's service hook fills it from a drawing with Init and pushes it.

#include <Tq/CTqHistoryItem.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

class OdDbDatabase;

class VOVUVOZI_EXPORT CTqCCSInfo : public CTqHistoryItem
{
public:
    CTqCCSInfo() = default;
    CTqCCSInfo(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
               const OdDbObjectId& namedCCS = OdDbObjectId(), short orthoView = 0);

    // The current UCS of the drawing's current space (model or paper).
    void Init(const OdDbDatabase* database);
    // Forgets a named UCS that has been erased, keeping the coordinate system itself.
    void Validate();

    const OdGePoint3d& GetOrigin() const { return m_origin; }
    const OdGeVector3d& GetXAxis() const { return m_xAxis; }
    const OdGeVector3d& GetYAxis() const { return m_yAxis; }
    const OdDbObjectId& GetNamedCCS() const { return m_namedCCS; }
    short GetOrthoView() const { return m_orthoView; }

    bool operator==(const CTqCCSInfo& other) const;
    bool operator!=(const CTqCCSInfo& other) const { return !(*this == other); }

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis{1.0, 0.0, 0.0};
    OdGeVector3d m_yAxis{0.0, 1.0, 0.0};
    OdDbObjectId m_namedCCS;
    short m_orthoView = 0;
};
