#pragma once
// The LISP functions that reach the add-on applications and the command stack
// through the document's interface object: xload xunload ads arx (applications),
// getcname (command names), initdia (dialog mode of the next command) and
// setfunhelp (help of a LISP command). Stateless; the evaluator defines them.

class CTqLispEvaluator;

class CTqLispAppFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
