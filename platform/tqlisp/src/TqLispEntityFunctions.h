#pragma once
// The LISP functions over drawing objects, tables and dictionaries: entget entmake
// entmod entdel entnext entlast handent entupd entpos entcheck nentsel, snvalid
// tblnext tblsearch tblobjname tblmod tblset tblren tbldel tblpurge tblcheckref (entmake
// of a table list makes a record), namedobjdict dictsearch dictnext dictadd dictremove
// dictrename. They reach the drawing through the document's interface object
// and turn its result-buffer lists into association lists and back. Stateless; the
// evaluator defines them when it is made.

class CTqAPI;
class CTqLispEvaluator;
class CTqLispKsxChain;
class CTqLispValue;

class CTqLispEntityFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
    // An association list appended to chain as the interface's nodes (extended data
    // after a -3 node), as entmake hands it over. False when a value cannot be held by
    // its group: the list is not to be handed over.
    static bool appendList(CTqAPI& api, CTqLispKsxChain& chain, const CTqLispValue& list);
};
