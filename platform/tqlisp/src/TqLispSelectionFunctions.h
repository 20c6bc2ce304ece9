#pragma once
// The LISP functions over named selection sets: ssget ssadd ssdel sslength ssname
// ssmemb. A set travels in LISP as a two-word name like an entity name; the document's
// interface object keeps the set. Stateless; the evaluator defines them when it is made.

class CTqLispEvaluator;

class CTqLispSelectionFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
};
