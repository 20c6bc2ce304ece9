#pragma once
// Reads LISP text into values: numbers, strings with escapes, symbols (upper-cased),
// quote, lists and dotted pairs, comments from ";" to the end of the line and from
// ";|" to "|;". Used by
// the evaluator for typed expressions and loaded files.

#include "TqLispValue.h"

#include <string>
#include <string_view>
#include <vector>

class CTqLispReader
{
public:
    // Every expression of text; a syntax error raises a LISP error and nothing is
    // returned. When text lies in source, a long string without escapes that takes
    // most of it shares source's buffer instead of a copy of its own.
    static std::vector<CTqLispValue> readAll(std::wstring_view text, const OdString* source = nullptr);
    // readAll for the text of the file fileName: a syntax error's message names the
    // file and the line on which the expression it breaks begins.
    static std::vector<CTqLispValue> readFile(std::wstring_view text, const std::wstring& fileName);
    // The first expression of text; nil when there is none.
    static CTqLispValue readFirst(std::wstring_view text);
    // The decimal real at the start of [first, last), a leading minus included, as the
    // reader and atof read it: one beyond the range of a real is infinity (zero when it
    // is too small), one not there at all is 0. The end of what was read.
    static const char* readReal(const char* first, const char* last, double& value);

private:
    explicit CTqLispReader(std::wstring_view text, const OdString* source = nullptr);

    // False at the end of the text.
    bool skipBlanks();
    CTqLispValue read();
    CTqLispValue readList();
    CTqLispValue readString();
    CTqLispValue readAtom();
    static CTqLispValue parseAtom(const std::wstring& token);

    std::wstring_view m_text;
    std::size_t m_pos = 0;
    // Where the text that could not be read begins: a string's opening quote, a list's
    // opening parenthesis, a stray closing one. npos while nothing failed.
    std::size_t m_failedAt = std::size_t(-1);
    const OdString* m_source = nullptr; // the buffer m_text lies in, when shared
};
