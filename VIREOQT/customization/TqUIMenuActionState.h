#pragma once
// The enabled and visible state of a menu entry whose command only makes sense in some
// states of the drawing: undo and redo, in-place block and reference editing, quick
// groups. Command definitions apply it to each menu action they make; the state is read
// once, when the action is made.

#include <Tq/CTqString.h>

class QAction;

class CTqUIMenuActionState
{
public:
    // What the rules look at.
    struct Inputs
    {
        bool document = false;  // an active drawing with its database
        bool quiescent = false; // no command runs in it
        bool hasUndo = false;
        bool hasRedo = false;
        CTqString refEditName;      // REFEDITNAME
        CTqString blockEditName;    // BEDITNAME
        bool topEditIsXref = false; // the innermost in-place edit is of an external reference
        bool canGroup = false;
        bool canUngroup = false;
    };

    // The inputs of the active drawing now; the group handler is asked only with a drawing.
    static Inputs Current();
    // Sets the action's state for the id (letter case ignored); other ids leave it as made.
    static void Apply(QAction* action, const CTqString& id, const Inputs& inputs);
};
