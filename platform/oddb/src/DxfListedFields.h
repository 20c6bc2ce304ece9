#pragma once
// The groups an entity's list always carries, as a drawing file holds them, even
// when the entity was made without them: the extrusion of planar entities, an
// INSERT's scales and rotation, a text's height and style... Read by the DXF output
// of objects when it writes to a bag filer (entget lists); files keep what is stored.

#include <OdDb/OdDbFieldDef.h>

#include <vector>

struct OdDbListedField
{
    // The group, with the value an object without it has.
    OdDbFieldDef field;
    // The group it follows: kAfterMarker right after the subclass marker, kAtEnd at
    // the end of the section; when that group is not there either, at the end.
    int after;

    static constexpr int kAfterMarker = 100;
    static constexpr int kAtEnd = 0;
};

// The rows of one subclass marker, in the order a drawing file writes them (empty
// when the marker has none).
const std::vector<OdDbListedField>& oddbListedFieldsOf(const OdChar* marker);
