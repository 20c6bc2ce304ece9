#pragma once
// The common language that LISP programs are written in, beyond the core forms:
// numbers (trigonometry, powers, bits), lists and functions over them (mapcar, apply,
// the vl- list functions, every c[ad]r), strings (the vl-string functions, read,
// vl-string-mismatch), symbols and evaluation (eval, set, type, defun-q), errors
// (vl-catch-all-apply, exit), files (open, read-line, write-line ...), autoload, and
// entmakex, vports and layoutlist. Stateless tables; the evaluator defines them when
// it is made.

#include <string>

class CTqLispEvaluator;
class CTqLispValue;

class CTqLispLanguageFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);

    static void defineNumbers(CTqLispEvaluator& lisp);
    static void defineLists(CTqLispEvaluator& lisp);
    static void defineTexts(CTqLispEvaluator& lisp);
    static void defineSymbols(CTqLispEvaluator& lisp);
    static void defineFiles(CTqLispEvaluator& lisp);
    static void defineDrawingLists(CTqLispEvaluator& lisp);

    // Writes text to an open output file, or to the command line when file is nil
    // (princ, prin1, print); another value is an error.
    static void print(CTqLispEvaluator& lisp, const CTqLispValue& file, const std::wstring& text);
};
