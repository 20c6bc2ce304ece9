#pragma once
// Interface of a drawing's container of named history stacks. It has no virtual
// destructor: the drawing database deletes the container through its own class.

#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqDatabaseHistory
{
public:
    // The stack held under the name, or null.
    virtual CTqHistoryStack* Get(const CTqString& name) = 0;
    // Enters the stack under the name; the container owns it from then on.
    virtual void Add(const CTqString& name, CTqHistoryStack* stack) = 0;

protected:
    ~CTqDatabaseHistory() = default;
};
