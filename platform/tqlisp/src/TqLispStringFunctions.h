#pragma once
// The string functions of the LISP engine (strcat substr strlen strcase itoa atoi
// rtos atof ascii chr). Stateless; the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispStringFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
