/*
 * Checks block names for length and forbidden characters, and external reference names also for
 * spaces at either end.
 */
#include <Tq/CTqUtils.h>

#include <cwchar>

namespace
{
constexpr int kUtilsNamesMaxLength = 255;
const wchar_t* const kUtilsNamesForbidden = L"<>/\\\":;?*|,=`";
} // namespace

bool CTqUtils::IsValidBlockName(const CTqString& name)
{
    const wchar_t* text = name.wide_str();
    const std::size_t length = std::wcslen(text);
    if (length == 0 || length > std::size_t(kUtilsNamesMaxLength))
        return false;
    return std::wcspbrk(text, kUtilsNamesForbidden) == nullptr;
}

bool CTqUtils::IsValidXRefName(const CTqString& name)
{
    // This also rules out the empty name, which keeps length - 1 below a valid index. Inner spaces
    // are fine: "a b" passes, " a" does not.
    if (!IsValidBlockName(name))
        return false;
    const wchar_t* text = name.wide_str();
    const std::size_t length = std::wcslen(text);
    return text[0] != L' ' && text[length - 1] != L' ';
}
