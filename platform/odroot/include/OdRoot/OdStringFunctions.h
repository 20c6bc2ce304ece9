#pragma once
// C-level text helpers of the CAD library used by the program for in-place
// upper-casing and wide printf/scanf with a va_list.

#include <cstdarg>
#include <cstddef>

using OdChar = wchar_t;

// Upper-cases the ASCII letters of str in place and returns str.
char* Od_strupr(char* str);

// vswprintf where "%s" and "%c" take wide arguments; returns the characters written
// or -1 when buffer is too small.
int Od_vswprintfV(OdChar* buffer, std::size_t count, const OdChar* format, va_list args);

// vswscanf where "%s" and "%c" store wide characters; returns the fields assigned.
int Od_vswscanfV(const OdChar* buffer, const OdChar* format, va_list args);
