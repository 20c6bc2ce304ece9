#pragma once
// The text of files a LISP program reads and writes: program source and data files are
// UTF-8, or, where they are not valid UTF-8, in the code page the program uses for
// drawings (the system code page), both decoded the same way so that a program's strings
// and the text it reads compare equal.

#include <cstddef>
#include <string>

// Whether the bytes are UTF-8 throughout (no sequence cut short at the end).
bool TqLispIsUtf8(const char* bytes, std::size_t count);

// The system code page's text to Unicode and back.
std::wstring TqLispFromCodePage(const std::string& bytes);
std::string TqLispToCodePage(const std::wstring& text);

// A whole file's bytes (after any byte-order mark): UTF-8 when they are, else the system
// code page's.
std::wstring TqLispFileText(const std::string& bytes);
