#pragma once
// The arithmetic, comparison and type-test functions of the LISP engine
// (+ - * / rem min max = < eq equal numberp ...). Stateless; the evaluator defines
// them when it is made.

class CTqLispEvaluator;

class CTqLispMathFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
