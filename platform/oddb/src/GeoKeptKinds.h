#pragma once
// Transforms of the entity kinds that have no class here and are kept as read
// (WIPEOUT, MULTILEADER, MESH, TOLERANCE, LIGHT, the underlays, OLE2FRAME, HELIX):
// their items are moved in place. Kinds whose data cannot be moved here (proxy
// graphics, solid-modeller data) are not among them. Called by
// OdDbEntity::transformBy for an entity of a generated class.

#include <OdDb/OdDbEntity.h>

namespace oddbgeo
{

// eNotApplicable for a kind without a transform here; eInvalidInput (nothing
// changed) for a matrix the kind cannot follow.
OdResult transformKeptKind(OdDbEntity& entity, const OdGeMatrix3d& xform);

} // namespace oddbgeo
