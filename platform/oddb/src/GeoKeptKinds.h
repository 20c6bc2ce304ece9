#pragma once
// Transforms of the entity kinds that have no class here and are kept as read
// (WIPEOUT, MULTILEADER, MESH, TOLERANCE, LIGHT, the underlays, OLE2FRAME, HELIX):
// their items are moved in place. Kinds whose data cannot be moved here (proxy
// graphics, solid-modeller data) are not among them. Called by
// OdDbEntity::transformBy for an entity of a generated class.

#include <OdDb/OdDbEntity.h>

#include <cstddef>
#include <functional>

namespace oddbgeo
{

// eNotApplicable for a kind without a transform here; eInvalidInput (nothing
// changed) for a matrix the kind cannot follow.
OdResult transformKeptKind(OdDbEntity& entity, const OdGeMatrix3d& xform);

// The parts of a multileader's section, where one code means different values: its
// own items, the context data, a leader and a leader line.
enum class MLeaderPart
{
    kOwn,
    kContext,
    kLeader,
    kLeaderLine,
};

// Walks the items [begin, end) of a multileader's section: opened(part) as a part
// opens, visit(i, part) for every other item. Only the first context data counts,
// and a bracket that does not close the open part is an item like any other.
void walkMLeaderSection(const OdDbDxfItems& items, size_t begin, size_t end,
                        const std::function<void(MLeaderPart)>& opened,
                        const std::function<void(size_t, MLeaderPart)>& visit);

} // namespace oddbgeo
