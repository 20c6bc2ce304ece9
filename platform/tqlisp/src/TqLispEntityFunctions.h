#pragma once
// The LISP functions over drawing objects, tables and dictionaries: entget entmake
// entmod entdel entnext entlast handent entupd entpos entcheck nentsel, snvalid
// tblnext tblsearch tblobjname tblmod tblset tblren tbldel tblpurge tblcheckref (entmake
// of a table list makes a record), namedobjdict dictsearch dictnext dictadd dictremove
// dictrename. They reach the drawing through the document's interface object
// and turn its result-buffer lists into association lists and back. Stateless; the
// evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispEntityFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
