#pragma once
// The document's C-level API object as add-on applications and the LISP engine meet
// it: the interface object plus the undo step that changes made from outside a
// command share, and the filter test the selection sets run on every candidate. The
// document owns one; the editor reactor marks the start and end of each LISP
// evaluation on it.

#include "documents/TqAPIImpl.h"

class OdDbObject;

class CKSXWrapper : public CTqAPIImpl
{
public:
    // Puts the filter test in front of the selection sets of the render base, which
    // find the API object of a candidate's drawing among the live ones.
    CKSXWrapper();
    ~CKSXWrapper() override;
    CKSXWrapper(const CKSXWrapper&) = delete;
    CKSXWrapper& operator=(const CKSXWrapper&) = delete;

    // Opens one undo record for changes made from outside a command: nothing while a
    // command runs (its own record covers them) and nothing when this evaluation
    // opened one already.
    void StartUndo() override;
    // A LISP evaluation starts or ends: the next change opens a record of its own.
    void BeginLISP() override { m_undoStarted = false; }
    void EndLISP() override { m_undoStarted = false; }
    bool IsUndoStarted() const { return m_undoStarted; }

    // Selection filters (VIREOQT/api/TqAPISelectionFilter.cpp). Whether the named
    // entity passes filter (1) or not (0); a null filter passes everything, every
    // failure is 0 with ERRNO set.
    int CheckFilter(const unsigned long* name, const ksx_resbufW* filter) override;
    // One level of the filter from cursor on, of group kind (0 AND, 1 OR, 2 XOR,
    // 3 NOT). At the top level 0 passes, 1 does not, -1 is an error (ERRNO set), -2
    // nesting too deep; inside a group its value when the closing operator is
    // reached, with cursor left on that operator.
    short Check_Filter(const ksx_resbufW*& cursor, const ksx_resbufW* entity, int kind,
                       const OdDbObject* object);
    // A test value folded into a group value by the group's kind; counter is the
    // operand count of the innermost XOR or NOT group.
    static short Solve_Mode(int kind, short value, short test, short counter);

    // Depth of the running test and the operand counters of the innermost XOR and
    // NOT groups, shared by every API object: the evaluator is not re-entrant.
    static short nRekursionen;
    static short nXor;
    static short nNot;

private:
    bool m_undoStarted = false;
};

// Whether op is a per-coordinate operator ("<,>,*"): three fields, each one of the
// relational operators in relationalOperators (" * = != ... ").
bool Check_Tripple_Code(const char* op, const char* relationalOperators);
