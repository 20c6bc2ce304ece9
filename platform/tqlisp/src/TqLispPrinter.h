#pragma once
// Writes LISP values as text: prin1 form (strings quoted and escaped, as the reader
// reads them back) and princ form (strings as they are). Used by the output
// functions, the engine's echo and the error messages.

#include "TqLispValue.h"

#include <string>

class CTqLispPrinter
{
public:
    static std::wstring prin1(const CTqLispValue& value);
    static std::wstring princ(const CTqLispValue& value);
    // prin1 form appended to out.
    static void prin1To(const CTqLispValue& value, std::wstring& out) { print(value, true, out); }
    // A real with up to 6 significant digits, always with a decimal point or an
    // exponent: 2.0, 3.33333, 1.0e+20.
    static std::wstring real(double value);

private:
    static void print(const CTqLispValue& value, bool quoted, std::wstring& out);
    static void printString(const std::wstring& text, std::wstring& out);
};
