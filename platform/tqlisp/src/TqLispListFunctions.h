#pragma once
// The list functions of the LISP engine (list car cdr cons append length nth
// reverse assoc member last ...). Stateless; the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispListFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
