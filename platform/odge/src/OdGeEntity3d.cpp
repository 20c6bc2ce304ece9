/*
 * Ends the isKindOf chain by matching the entity's own type.
 */
#include <OdGe/OdGeEntity3d.h>

OdGeEntity3d::~OdGeEntity3d() = default;

bool OdGeEntity3d::isKindOf(OdGe::EntityId kind) const
{
    return kind == OdGe::kEntity3d || kind == type();
}
