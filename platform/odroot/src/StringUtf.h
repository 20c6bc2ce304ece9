#pragma once
// Private helpers of the string classes: UTF-8 <-> wide conversion and the
// wide printf that takes "%s"/"%c" as wide arguments.

#include <cstdarg>
#include <string>

namespace odroot
{

std::wstring utf8ToWide(const char* text);
std::string wideToUtf8(const wchar_t* text);

// Rewrites a printf format so that %s, %c, %S, %C take wide arguments.
std::wstring wideFormat(const wchar_t* fmt);

// vswprintf into a buffer that grows until the text fits.
std::wstring formatWide(const wchar_t* fmt, va_list args);

// a + b as a new string of type S, through S's operator+=; the free operator+
// of both string classes.
template <class S, class A, class B> S concatenate(const A& a, const B& b)
{
    S result(a);
    result += b;
    return result;
}

} // namespace odroot
