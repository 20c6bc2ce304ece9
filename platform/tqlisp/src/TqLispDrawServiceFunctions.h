#pragma once
// The LISP functions over the drawing services and curve questions of the interface:
// regapp and xdsize, the vlax-curve family on entity names, polylines fitted to curves
// and back, and the image libraries. Stateless; the evaluator defines them when it
// is made.

class CTqLispEvaluator;

class CTqLispDrawServiceFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
