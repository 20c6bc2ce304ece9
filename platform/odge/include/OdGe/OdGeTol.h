#pragma once
// Tolerance pair used by every geometric comparison: one distance for points, one
// for vectors. Values are passed by the caller; the process-wide defaults live in
// OdGeContext.

class OdGeTol
{
public:
    constexpr explicit OdGeTol(double t = 1e-10) : m_equalPoint(t), m_equalVector(t) {}
    constexpr OdGeTol(double tPoint, double tVector) : m_equalPoint(tPoint), m_equalVector(tVector)
    {
    }

    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double t) { m_equalPoint = t; }
    void setEqualVector(double t) { m_equalVector = t; }

private:
    double m_equalPoint;
    double m_equalVector;
};
