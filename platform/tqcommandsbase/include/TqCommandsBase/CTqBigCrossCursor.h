#pragma once
// The cursor of a corner or vertex prompt: a cross through the whole view at the
// cursor point. The selection prompt lists one while it asks for a corner or vertex.

#include <Tq/CTqTracker.h>

class CTqBigCrossCursor : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqBigCrossCursor"); }
};
