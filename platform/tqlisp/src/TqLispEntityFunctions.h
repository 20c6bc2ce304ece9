#pragma once
// The LISP functions over drawing objects, tables and dictionaries: entget entmake
// entmod entdel entnext entlast handent, tblnext tblsearch tblobjname, namedobjdict
// dictsearch dictnext. They reach the drawing through the document's interface object
// and turn its result-buffer lists into association lists and back. Stateless; the
// evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispEntityFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
