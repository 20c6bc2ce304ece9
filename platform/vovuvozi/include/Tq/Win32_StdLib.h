#pragma once
// Bounded C-string helpers that the program and the command modules use under
// their Windows names. Copies always terminate the destination and never write
// past its size; they answer 0, or EINVAL for a null pointer or zero size, or
// ERANGE when the text was cut to fit.

#include <Tq/TqExport.h>

#include <cstddef>

class VOVUVOZI_EXPORT CWin32_StdLib
{
public:
    // Case-insensitive comparison (0 when equal).
    static int _wcsicmp(const wchar_t* a, const wchar_t* b);
    static int wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src);
    // Copies at most count characters of src.
    static int wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count);
    static int strncpy_s(char* dest, std::size_t size, const char* src, std::size_t count);
    // Leading blanks, an optional sign and the decimal digits that follow; 0 when
    // there are none; cut to the int range.
    static int _wtoi(const wchar_t* text);
};
