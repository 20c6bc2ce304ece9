#include <OdDb/OdDbAbstractViewTableRecord.h>

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord(const OdChar* marker,
                                                         const ViewFields& fields)
    : m_fields(fields)
{
    appendSubclassMarker(marker);
}

// Each value read and written through the record's row: the type handed out, the
// getter, the setter and its argument type, the row, the field accessor's kind.
#define ODDB_VIEW_VALUE(Type, get, set, Arg, row, Kind)                                            \
    Type OdDbAbstractViewTableRecord::get() const                                                  \
    {                                                                                              \
        return field##Kind(m_fields.row);                                                          \
    }                                                                                              \
    void OdDbAbstractViewTableRecord::set(Arg value)                                               \
    {                                                                                              \
        setField##Kind(m_fields.row, value);                                                       \
    }
ODDB_VIEW_VALUE(OdGePoint2d, centerPoint, setCenterPoint, const OdGePoint2d&, center, Point2d)
ODDB_VIEW_VALUE(double, height, setHeight, double, height, Real)
ODDB_VIEW_VALUE(OdGePoint3d, target, setTarget, const OdGePoint3d&, target, Point)
ODDB_VIEW_VALUE(OdGeVector3d, viewDirection, setViewDirection, const OdGeVector3d&, direction,
                Vector)
ODDB_VIEW_VALUE(double, viewTwist, setViewTwist, double, twist, Real)
ODDB_VIEW_VALUE(double, lensLength, setLensLength, double, lens, Real)
#undef ODDB_VIEW_VALUE

double OdDbAbstractViewTableRecord::frontClipDistance() const
{
    return fieldReal(m_fields.front);
}

double OdDbAbstractViewTableRecord::backClipDistance() const
{
    return fieldReal(m_fields.back);
}
