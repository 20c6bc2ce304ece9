#pragma once
// The LISP functions that talk to the user through the document's interface object:
// initget, the prompts (getpoint getcorner getdist getangle getorient getint getreal
// getstring getkword), alert, getfiled, findfile and wcmatch. Stateless; the
// evaluator defines them when it is made.

#include <optional>
#include <string>

class CTqAPI;
class CTqLispEvaluator;

class CTqLispUserInputFunctions
{
public:
    static void define(CTqLispEvaluator& lisp);
    // The text typed at the last prompt, however long; none when the interface has none.
    static std::optional<std::wstring> typedText(CTqAPI& api);
    // Called by every input function before it asks: without an (initget) of its own
    // the prompt offers no keywords and takes no flags, not even those of the prompt
    // the expression was typed at.
    static void ownInitget(CTqLispEvaluator& lisp, CTqAPI& api);
};
