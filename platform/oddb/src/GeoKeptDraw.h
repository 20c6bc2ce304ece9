#pragma once
// Drawing of the entity kinds that have no class here and are kept as read: what
// their items say is drawn through the same geometry the classed entities use.
// Called by OdDbEntity::subWorldDraw for an entity of a generated class.

#include <OdDb/OdDbEntity.h>
#include <OdGi/OdGiWorldDraw.h>

namespace oddbgeo
{

// Draws the kind when it has a drawing here (MULTILEADER, the frame of an OLE2FRAME);
// nothing otherwise. What
// cannot be read is left out; nothing is thrown.
void drawKeptKind(const OdDbEntity& entity, OdGiWorldDraw* pWd);

} // namespace oddbgeo
