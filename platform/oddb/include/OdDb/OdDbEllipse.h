#pragma once
// ELLIPSE entity ("AcDbEllipse" section: 10 centre and 11 major axis vector in world
// coordinates, 210 normal, 40 minor/major ratio, 41 and 42 start and end
// parameters in radians). Parameters t give centre + cos t major + sin t minor.
// Angles (startAngle, endAngle) are geometric angles from the major axis.

#include <OdDb/OdDbCurve.h>

class OdDbEllipse : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbEllipse);

public:
    static constexpr const OdChar* kMarker = L"AcDbEllipse";
    OdDbEllipse();

    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& center);
    OdGeVector3d normal() const override;
    OdGeVector3d majorAxis() const;
    OdGeVector3d minorAxis() const;
    double radiusRatio() const;
    void setRadiusRatio(double ratio);
    double startParam() const;
    double endParam() const;
    void setStartParam(double param);
    void setEndParam(double param);
    double startAngle() const;
    double endAngle() const;
    void setStartAngle(double angle);
    void setEndAngle(double angle);
    // A major axis not perpendicular to the normal, a ratio outside 0 < r <= 1 or a
    // zero vector gives eInvalidInput and changes nothing.
    OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                 const OdGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                 double endAngle = 6.283185307179586);
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    bool isClosed() const override;
    bool isPeriodic() const override { return isClosed(); }
    ODDB_DECLARE_CURVE_PARAMETERS;
    // Whole ellipse: pi a b; an arc: the area between it and its chord.
    OdResult getArea(double& area) const override;

    // A matrix that does not keep shapes gives eInvalidInput.
    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    ODDB_DECLARE_ENTITY_OSNAPS;
    ODDB_DECLARE_ENTITY_PLANE;
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
