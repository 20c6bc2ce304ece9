#pragma once
// The LISP functions that reach the program through the document's interface
// object: output (princ prin1 print prompt terpri), system variables (getvar
// setvar), commands (command), menu strings and groups (menucmd menugroup) and
// loading files (load).
// Stateless; the evaluator defines them when it is made.

#include "TqLispValue.h"

#include <string>

class CTqLispEvaluator;

class CTqLispHostFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
    // A system variable's value; nil when it is unknown or there is no interface object.
    static CTqLispValue variable(CTqLispEvaluator& lisp, const std::wstring& name);
};
