#pragma once
// The LISP functions over the screen: temporary vectors and status texts (grdraw
// grvecs grtext), redraw and regen, text and object extents (textbox boundingbox),
// entity snaps (osnap), the text screen (textscr textpage graphscr), the progress
// meter (acet-ui-progress) and dragging a selection set under a LISP function's
// transformation (draggen). They reach the document through its interface object.
// Stateless but for the drag under way; the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispGraphicsFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
