#pragma once
// The entities of the oldest DXF format (R12) that stand for an entity it does not
// have: a spline or ellipse as a 3D polyline along its curve, a leader or
// multileader as its lines, arrow and text, multi-line text as a text per line, a
// table as the insert of its block. Used by the DXF file writer when it writes that
// format.

#include <OdDb/OdDbDxfItem.h>
#include <OdRoot/OdString.h>

#include <vector>

class OdDbEntity;

struct DxfLegacyEntity
{
    OdString type;
    OdDbDxfItems items;
};

// Whether the oldest format has entities of this DXF type.
bool dxfLegacyHasType(const OdString& type);
// A viewport: the oldest format keeps its view in application data, not in groups.
bool dxfLegacyViewportNeedsForm(const OdDbEntity* pEntity);

// The entities that stand for pEntity in the oldest format, in order (a polyline's
// vertices and end follow it); false when it has no form there and is left out.
bool dxfLegacyForm(const OdDbEntity* pEntity, std::vector<DxfLegacyEntity>& out);
