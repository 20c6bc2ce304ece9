#pragma once
// SEQEND entity: closes the list of attributes of a block reference or of vertices
// of an old-style polyline; owned by that entity, no data of its own.

#include <OdDb/OdDbEntity.h>

class OdDbSequenceEnd : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbSequenceEnd);

public:
    OdDbSequenceEnd() = default;
};

using OdDbSequenceEndPtr = OdSmartPtr<OdDbSequenceEnd>;
