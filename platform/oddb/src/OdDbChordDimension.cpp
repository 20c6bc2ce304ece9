#include <OdDb/OdDbChordDimension.h>
#include <OdDb/OdDbDiametricDimension.h>
#include <OdDb/OdDbRadialDimension.h>

namespace
{
OdDbFieldDef chordPointField(const OdChar* marker)
{
    return {marker, 15, 0.0, 0.0, 0.0};
}

OdDbFieldDef leaderLengthField(const OdChar* marker)
{
    return {marker, 40, 0.0};
}

const OdDbFieldTable s_radialDimensionFields(OdDbRadialDimension::kMarker,
                                             {chordPointField(OdDbRadialDimension::kMarker),
                                              leaderLengthField(OdDbRadialDimension::kMarker)});
const OdDbFieldTable
    s_diametricDimensionFields(OdDbDiametricDimension::kMarker,
                               {chordPointField(OdDbDiametricDimension::kMarker),
                                leaderLengthField(OdDbDiametricDimension::kMarker)});
} // namespace

OdDbChordDimension::OdDbChordDimension(const OdChar* marker, int type)
    : m_marker(marker), m_type(type)
{
    appendSubclassMarker(marker);
}

OdGePoint3d OdDbChordDimension::chordPoint() const
{
    return fieldPoint(chordPointField(m_marker));
}

void OdDbChordDimension::setChordPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(m_type);
    setFieldPoint(chordPointField(m_marker), point);
}

double OdDbChordDimension::leaderLength() const
{
    return fieldReal(leaderLengthField(m_marker));
}

void OdDbChordDimension::setLeaderLength(double value)
{
    setFieldReal(leaderLengthField(m_marker), value);
}
