#pragma once
// The groups an entity's list always carries, as a drawing file holds them, even
// when the entity was made without them: the extrusion of planar entities, an
// INSERT's scales and rotation, a text's height and style... Read by the DXF output
// of objects when it writes to a bag filer (entget lists); files keep what is stored.

#include <OdDb/OdDbFieldDef.h>

#include <vector>

class OdDbObject;

struct OdDbListedField
{
    // The group, with the value an object without it has.
    OdDbFieldDef field;
    // The group it follows: kAfterMarker right after the subclass marker, kAtEnd at
    // the end of the section; when that group is not there either, at the end.
    int after;
    // The value when it follows from the object's other data (the actual width of a
    // multi-line text, the measurement of a dimension); false: the default above.
    bool (*computed)(const OdDbObject& object, double value[3]) = nullptr;
    // In the second section under the same marker (a text's vertical alignment), and
    // only when the object has one.
    bool secondSection = false;

    static constexpr int kAfterMarker = 100;
    static constexpr int kAtEnd = 0;
};

// The rows of one subclass marker, in the order a drawing file writes them (empty
// when the marker has none).
const std::vector<OdDbListedField>& oddbListedFieldsOf(const OdChar* marker);

// The groups that each vertex of a marker's section carries right after its lead
// group, zeros included (a light polyline's widths and bulge after each 10).
struct OdDbListedVertex
{
    int lead;
    // The groups, with their defaults, in the order a drawing file writes them.
    std::vector<OdDbFieldDef> groups;
    // Further groups of a vertex, listed only when stored (a vertex identifier).
    std::vector<int> others;
};

// The vertex rows of the marker; null when its vertices carry no listed groups.
const OdDbListedVertex* oddbListedVertexOf(const OdChar* marker);
