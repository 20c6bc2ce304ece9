#pragma once
// The document's C-level API object as add-on applications and the LISP engine meet
// it: the interface object plus the undo step that changes made from outside a
// command share. The document owns one; the editor reactor marks the start and end
// of each LISP evaluation on it.

#include "documents/TqAPIImpl.h"

class CKSXWrapper : public CTqAPIImpl
{
public:
    // Opens one undo record for changes made from outside a command: nothing while a
    // command runs (its own record covers them) and nothing when this evaluation
    // opened one already.
    void StartUndo() override;
    // A LISP evaluation starts or ends: the next change opens a record of its own.
    void BeginLISP() override { m_undoStarted = false; }
    void EndLISP() override { m_undoStarted = false; }
    bool IsUndoStarted() const { return m_undoStarted; }

private:
    bool m_undoStarted = false;
};
