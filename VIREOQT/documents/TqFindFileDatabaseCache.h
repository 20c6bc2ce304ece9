#pragma once
// The drawing's "FINDFILEDATA" history stack: the file-search results of one drawing,
// a one-element stack that undo and redo never change. Created by the drawing's
// history container; the services object's file search reads and fills it.

#include <Tq/CTqHistoryStack.h>
#include <TqCommandsBase/CTqFindFileDatabaseData.h>

class CTqFindFileDatabaseCache : public CTqHistoryStack
{
public:
    CTqFindFileDatabaseCache();
    ~CTqFindFileDatabaseCache() override;

    bool IsEmpty() override;
    // The one data object held.
    CTqHistoryItem* Top() override;
    void Pop() override;
    void Push(CTqHistoryItem& item) override;
    int GetStackDepth() override;

private:
    CTqFindFileDatabaseData* m_data;
};
