#pragma once
// The drawing's "REFEDITUNDO" stack: in-place edit records set aside so that undoing
// and redoing the opening and closing of an edit can put them back. It watches no
// drawing, so it never follows object changes.

#include "documents/TqRefEditHistory.h"

class CTqRefEditHistoryForUndo : public CTqRefEditHistory
{
public:
    // The drawing is not watched: the base is built with none.
    explicit CTqRefEditHistoryForUndo(CTqDatabase* database);
    ~CTqRefEditHistoryForUndo() override;

    void Pop() override;
    void Push(CTqHistoryItem& item) override;
};
