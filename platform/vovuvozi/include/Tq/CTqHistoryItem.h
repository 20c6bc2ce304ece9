#pragma once
// One record of a drawing's named history stack (a UCS, an in-place edit, a file
// search result). Stacks keep copies of the records pushed onto them and hand out
// pointers into their own storage.

#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqHistoryItem
{
public:
    virtual ~CTqHistoryItem() = default;
};
