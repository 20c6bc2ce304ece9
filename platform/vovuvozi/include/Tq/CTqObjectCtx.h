#pragma once
// What the kernel's object manager keeps for one entity: a state word (bit 0: the
// geometry data are present) and the data record with two extents boxes. Owned by
// CTqObjectManager; the extents requests of the database hook read and fill it.

#include <Tq/TqExport.h>

#include <OdGe/OdGeExtents3d.h>

#include <cstdint>

class VOVUVOZI_EXPORT CTqObjectCtx
{
public:
    enum StateBits : unsigned
    {
        kGeometryPresent = 1u
    };
    // Box 1 and box 2; flags bit 0: box 1 valid, bit 1: box 2 valid.
    struct Data
    {
        OdGeExtents3d box1;
        OdGeExtents3d box2;
        std::uint8_t flags = 0;
    };

    virtual ~CTqObjectCtx() = default;

    unsigned GetState() const { return m_state; }
    void SetState(unsigned state) { m_state = state; }
    Data& GetData() { return m_data; }
    const Data& GetData() const { return m_data; }

private:
    unsigned m_state = 0;
    Data m_data;
};

// The kinds of context the extents requests ask for; they keep the same record.
using CTqCircleCtx = CTqObjectCtx;
using CTqArcCtx = CTqObjectCtx;
using CTqEllipseCtx = CTqObjectCtx;
using CTqSplineCtx = CTqObjectCtx;
using CTqPolylineCtx = CTqObjectCtx;
