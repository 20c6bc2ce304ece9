#pragma once
// Interface of a drawing's named history stacks (UCS history, reference edits, file
// search cache and the command modules' own). The database's history container owns
// them and deletes them through this destructor; commands reach them by name.

#include <Tq/CTqHistoryItem.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqHistoryStack
{
public:
    virtual ~CTqHistoryStack() = default;

    virtual bool IsEmpty() = 0;
    // The newest record, pointing into the stack; callers test IsEmpty first.
    virtual CTqHistoryItem* Top() = 0;
    virtual void Pop() = 0;
    // Stores a copy of the record.
    virtual void Push(CTqHistoryItem& item) = 0;
    virtual int GetStackDepth() = 0;
};
