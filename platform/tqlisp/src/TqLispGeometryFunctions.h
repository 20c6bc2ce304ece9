#pragma once
// The LISP functions of points, numbers in the drawing's units and units of the
// units file: distance angle polar inters trans angtos distof angtof cvunit. Each
// calls the document's interface object; without one they answer nil. Stateless;
// the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispGeometryFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
