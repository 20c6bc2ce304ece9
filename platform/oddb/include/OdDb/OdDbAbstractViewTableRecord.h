#pragma once
// What the named view and the model-space viewport records share: the view's centre,
// height, target, direction, twist, lens and clip distances. The two records keep
// them under their own group codes; each hands its rows to this base.
//
// A C++ base only, not a class of the run-time class tree: both records stay direct
// children of OdDbSymbolTableRecord there.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    // The record's rows of the shared values.
    struct ViewFields
    {
        OdDbFieldDef center;
        OdDbFieldDef height;
        OdDbFieldDef target;
        OdDbFieldDef direction;
        OdDbFieldDef twist;
        OdDbFieldDef lens;
        OdDbFieldDef front;
        OdDbFieldDef back;
    };

    OdGePoint2d centerPoint() const;
    void setCenterPoint(const OdGePoint2d& point);
    double height() const;
    void setHeight(double height);
    OdGePoint3d target() const;
    void setTarget(const OdGePoint3d& target);
    OdGeVector3d viewDirection() const;
    void setViewDirection(const OdGeVector3d& direction);
    double viewTwist() const;
    void setViewTwist(double angle);
    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    double backClipDistance() const;

protected:
    // marker: the record's section; fields: rows that outlive every record.
    OdDbAbstractViewTableRecord(const OdChar* marker, const ViewFields& fields);

private:
    const ViewFields& m_fields;
};
