#pragma once
// Turns the value of an evaluation into the CAD library's result-buffer chain that
// the engine hands back when the program wants the result.

#include "TqLispValue.h"

#include <OdRoot/OdResBuf.h>

class CTqLispResultChain
{
public:
    // Integers 5003 (16 bits) or 5010, reals 5001, strings 5005, nil 5019, T 5021,
    // lists of 3 or 2 numbers 5009 or 5002, other lists 5016 .. 5017 (a dotted
    // pair's tail after 5018); symbols and functions as the text of their name.
    static OdResBufPtr make(const CTqLispValue& value);

private:
    static void append(const CTqLispValue& value, OdResBufPtr& tail);
};
