#pragma once
// What the vertices with a world position share (those of 3D polylines, polygon
// meshes and polyface mesh corners): the position (10) under the class's own section
// marker, moved by transforms. The class's flags (70) are its kind's default.
//
// A C++ base only, not a class of the run-time class tree: each vertex class stays a
// direct child of OdDbVertex there.

#include <OdDb/OdDbVertex.h>

class OdDbWorldVertex : public OdDbVertex
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    explicit OdDbWorldVertex(const OdChar* marker);

private:
    const OdChar* m_marker;
};
