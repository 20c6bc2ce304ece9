#pragma once
// SPLINE entity ("AcDbSpline" section: 210 normal, 70 flags 1 closed / 2 periodic /
// 4 rational / 8 planar, 71 degree, 72-74 counts, 40 knots, 41 weights, 10 control
// points, 11 fit points). It is drawn and measured on a chain of points: its fit
// points when it has two or more, else a clamped uniform B-spline of its degree over
// its control points (knots and weights are kept but not used). Parameters run from 0
// to the number of chain points less one.

#include <OdDb/OdDbCurve.h>

#include <vector>

class OdDbSpline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbSpline);

public:
    static constexpr const OdChar* kMarker = L"AcDbSpline";
    OdDbSpline();

    int degree() const;
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isRational() const;
    int numFitPoints() const;
    // Index out of range raises OdError(eInvalidIndex).
    OdGePoint3d fitPointAt(int index) const;
    int numControlPoints() const;
    OdGePoint3d controlPointAt(int index) const;
    // Replaces the fit points (and their count).
    void setFitPoints(const std::vector<OdGePoint3d>& points);
    // Replaces the control points (and their count) and the degree.
    void setControlPoints(int degree, const std::vector<OdGePoint3d>& points);
    // The chain it is drawn and measured on.
    std::vector<OdGePoint3d> chain() const;

    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
    OdResult getDistAtParam(double param, double& dist) const override;
    OdResult getParamAtDist(double dist, double& param) const override;
    OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
    OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                               bool extend = false) const override;
    using OdDbCurve::getClosestPointTo;
    using OdDbCurve::getFirstDeriv;

    ODDB_DECLARE_ENTITY_GEOMETRY;
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
