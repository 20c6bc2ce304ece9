#pragma once
// The string functions of the LISP engine (strcat substr strlen strcase itoa atoi
// rtos atof ascii chr). Stateless; the evaluator defines them when it is made.

class CTqLispEvaluator;

#include <string>

class CTqLispStringFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
    // angtos's text in angular mode (-1: the drawing's AUNITS) as DIMZIN has it.
    static std::wstring angleWithDimensionZeros(CTqLispEvaluator& lisp, const std::wstring& text,
                                                int mode);
};
