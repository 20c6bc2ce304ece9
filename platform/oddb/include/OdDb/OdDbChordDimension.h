#pragma once
// What the radius and diameter dimensions share: a chord point (15) and a leader
// length (40) in world coordinates under the class's own section marker. Setting the
// chord point also writes the class's type number.
//
// A C++ base only, not a class of the run-time class tree: both dimensions stay
// direct children of OdDbDimension there, and neither is a kind of the other.

#include <OdDb/OdDbDimension.h>

class OdDbChordDimension : public OdDbDimension
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    OdGePoint3d chordPoint() const;
    void setChordPoint(const OdGePoint3d& point);
    double leaderLength() const;
    void setLeaderLength(double value);

protected:
    // marker: the class's section; type: its number in 70.
    OdDbChordDimension(const OdChar* marker, int type);
    std::vector<int> ownPointCodes() const override { return {15}; }
    const OdChar* ownMarker() const override { return m_marker; }

private:
    const OdChar* m_marker;
    int m_type;
};
