#pragma once
// A tracker of a view: it follows the cursor and draws while an input request waits
// or while no request runs (the document's main tracker). The commands create their
// trackers; the input-point manager lists, but never owns, them. Trackers are told
// apart by GetName.

#include <Tq/CTqString.h>

class CTqTracker
{
public:
    virtual ~CTqTracker() = default;

    virtual CTqString GetName() const = 0;
};
