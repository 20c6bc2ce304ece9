#include <Tq/Win32_StdLib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>

namespace
{

// Copies at most count characters of src into dest[size], always terminated.
template <typename Char, typename LengthFn>
int boundedCopy(Char* dest, std::size_t size, const Char* src, std::size_t count, LengthFn length)
{
    if (dest == nullptr || size == 0)
        return EINVAL;
    if (src == nullptr)
    {
        dest[0] = Char(0);
        return EINVAL;
    }
    const std::size_t wanted = std::min(length(src), count);
    const std::size_t copied = std::min(wanted, size - 1);
    std::memcpy(dest, src, copied * sizeof(Char));
    dest[copied] = Char(0);
    return copied < wanted ? ERANGE : 0;
}

} // namespace

int CWin32_StdLib::_wcsicmp(const wchar_t* a, const wchar_t* b)
{
    return ::wcscasecmp(a != nullptr ? a : L"", b != nullptr ? b : L"");
}

int CWin32_StdLib::wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src)
{
    return boundedCopy(dest, size, src, static_cast<std::size_t>(-1),
                       [](const wchar_t* s) { return std::wcslen(s); });
}

int CWin32_StdLib::wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count)
{
    return boundedCopy(dest, size, src, count, [](const wchar_t* s) { return std::wcslen(s); });
}

int CWin32_StdLib::strncpy_s(char* dest, std::size_t size, const char* src, std::size_t count)
{
    return boundedCopy(dest, size, src, count, [](const char* s) { return std::strlen(s); });
}

int CWin32_StdLib::_wtoi(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    errno = 0;
    const long long value = std::wcstoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
