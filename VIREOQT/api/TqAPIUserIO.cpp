// Talking to the user for add-ons and the LISP engine: text and error lines on the
// command line, wildcard matches, the user break and the search for support files.

#include "api/KsxResBufChain.h"
#include "api/TqAPIImpl.h"

#include "app/TqBatchRun.h"
#include "app/TqSystemServicesImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdWildcard.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int kErrnoNotFound = 57;
// The caller's buffer holds a path of at most this many characters and a terminator.
constexpr int kMaxPath = 259;
} // namespace

int CTqAPIImpl::ksx_promptW(const wchar_t* text)
{
    ResetZVERRNO();
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(text != nullptr ? text : L""), nullptr);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_printfW(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = ksx_printfW(format, arguments);
    va_end(arguments);
    return result;
}

// Unlike a prompt, formatted text is plain: a "<" or "&" in it is shown as it is.
// A LISP error line ("; error: ...", such as one that ended a load) also goes to
// standard error in a batch run, where nobody reads the command line, unless the
// run's transcript already took it there.
namespace
{
// Texts this long and shorter, given in parts, are joined to be written.
constexpr std::size_t kApiUserIOShortText = 1 << 16;

// The length of a "%ls" or "%.*ls" conversion at at; 0 for any other.
std::size_t apiUserIOTextConversion(const wchar_t* at)
{
    if (at[1] == L'l' && at[2] == L's')
        return 3;
    if (at[1] == L'.' && at[2] == L'*' && at[3] == L'l' && at[4] == L's')
        return 5;
    return 0;
}

// The parts of a format of plain text and "%ls" or "%.*ls" conversions only, with its
// texts; false for any other format.
bool apiUserIOPlainParts(const wchar_t* format, va_list arguments,
                         std::vector<std::wstring_view>& parts)
{
    if (format == nullptr)
        return false;
    for (const wchar_t* at = format; *at != L'\0'; ++at)
    {
        if (*at != L'%')
            continue;
        const std::size_t conversion = apiUserIOTextConversion(at);
        if (conversion == 0)
            return false;
        at += conversion - 1;
    }
    va_list texts;
    va_copy(texts, arguments);
    const wchar_t* plain = format;
    for (const wchar_t* at = format; *at != L'\0'; ++at)
    {
        if (*at != L'%')
            continue;
        if (at > plain)
            parts.emplace_back(plain, std::size_t(at - plain));
        const std::size_t conversion = apiUserIOTextConversion(at);
        // A precision bounds the text, which need not end within it; a negative one
        // is none.
        const int precision = conversion == 5 ? va_arg(texts, int) : -1;
        const wchar_t* put = va_arg(texts, const wchar_t*);
        if (put == nullptr)
            parts.emplace_back(L"(null)");
        else if (precision >= 0)
            parts.emplace_back(put, ::wcsnlen(put, std::size_t(precision)));
        else
            parts.emplace_back(put);
        at += conversion - 1;
        plain = at + 1;
    }
    va_end(texts);
    const std::size_t rest = std::wcslen(plain);
    if (rest > 0 || parts.empty())
        parts.emplace_back(plain, rest);
    return true;
}
} // namespace

// Whether a format asks for no argument ("%%" aside): all a null argument list (a
// literal 0 after the format chooses that form) can serve.
template <class Char> bool apiUserIONeedsNoArgument(const Char* format)
{
    for (const Char* at = format; at != nullptr && *at != 0; ++at)
    {
        if (*at != Char('%'))
            continue;
        if (at[1] != Char('%'))
            return false;
        ++at;
    }
    return format != nullptr;
}

int CTqAPIImpl::ksx_printfW(const wchar_t* format, va_list arguments)
{
    ResetZVERRNO();
    if (ksxi_chain::vaListIsNull(arguments))
    {
        if (!apiUserIONeedsNoArgument(format))
            return tqres::kFailed;
        std::wstring plain;
        for (const wchar_t* at = format; *at != 0; ++at)
        {
            if (at[0] == L'%' && at[1] == L'%')
                ++at;
            plain += *at;
        }
        return ksx_printfW(L"%ls", plain.c_str());
    }
    CTqString formatted;
    std::wstring_view text;
    // Texts put in as they are ("%ls" between plain text, as LISP prints a value):
    // taken whole, as long as they are, without the formatting's passes and its bound
    // on the length, and without a copy.
    std::vector<std::wstring_view> parts;
    bool inParts = false;
    if (apiUserIOPlainParts(format, arguments, parts))
    {
        std::size_t total = 0;
        for (const std::wstring_view part : parts)
            total += part.size();
        if (parts.size() == 1)
            text = parts.front();
        else if (total <= kApiUserIOShortText)
        {
            std::wstring joined;
            for (const std::wstring_view part : parts)
                joined.append(part);
            formatted = CTqString(std::move(joined));
            text = formatted.view();
        }
        else
            inParts = true;
    }
    else
    {
        formatted.vformat(format, arguments);
        text = formatted.view();
    }
    bool transcribed = false;
    if (CTqSystemServices* services = GetTqSystemServices())
    {
        auto* impl = dynamic_cast<CTqSystemServicesImpl*>(services);
        if (impl != nullptr && inParts)
            transcribed = impl->WritePlainParts(parts, nullptr);
        else if (impl != nullptr)
            transcribed = impl->WritePlain(text, nullptr);
        else
        {
            std::wstring whole(text);
            if (inParts)
                for (const std::wstring_view part : parts)
                    whole.append(part);
            services->Write(CTqString(whole).EncodeHTML(), nullptr);
        }
    }
    // A long text in parts is no error line; the check below reads the text.
    if (inParts)
        return tqres::kOk;
    if (!transcribed && CTqBatchRun::IsBatchRun())
    {
        static constexpr std::wstring_view kLispError = L"; error: ";
        std::size_t first = 0;
        while (first < text.size() && QChar::isSpace(char32_t(text[first])))
            ++first;
        if (text.substr(first, kLispError.size()) == kLispError)
        {
            const QString line = QString::fromWCharArray(text.data() + first,
                                                         qsizetype(text.size() - first))
                                     .trimmed();
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        }
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_printfA(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = ksx_printfA(format, arguments);
    va_end(arguments);
    return result;
}

// Formatted narrow, as the caller's arguments are, then made wide like every narrow text.
int CTqAPIImpl::ksx_printfA(const char* format, va_list arguments)
{
    if (ksxi_chain::vaListIsNull(arguments))
    {
        if (!apiUserIONeedsNoArgument(format))
            return tqres::kFailed;
        std::string plain;
        for (const char* at = format; *at != 0; ++at)
        {
            if (at[0] == '%' && at[1] == '%')
                ++at;
            plain += *at;
        }
        return ksx_printfA("%s", plain.c_str());
    }
    std::string text;
    if (format != nullptr)
    {
        va_list measure;
        va_copy(measure, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0)
        {
            text.resize(std::size_t(length) + 1);
            std::vsnprintf(text.data(), text.size(), format, arguments);
            text.resize(std::size_t(length));
        }
    }
    return ksx_printfW(L"%ls", Conv(text.c_str()).wide_str());
}

int CTqAPIImpl::ksx_findfileW(const wchar_t* name, wchar_t* result)
{
    ResetZVERRNO();
    if (result == nullptr)
        return tqres::kFailed;
    CTqSystemServices* services = GetTqSystemServices();
    CTqString found(L"");
    if (services != nullptr && name != nullptr && *name != 0)
    {
        // Add-ons ask for what is on disk now, not for what an earlier search found.
        struct CacheSwitchedOff
        {
            CTqSystemServicesImpl* services;
            ~CacheSwitchedOff()
            {
                if (services != nullptr)
                    services->SetFileNameCacheEnabled(true);
            }
        } switchedOff{dynamic_cast<CTqSystemServicesImpl*>(services)};
        if (switchedOff.services != nullptr)
            switchedOff.services->SetFileNameCacheEnabled(false);
        found = services->FindFile(CTqString(name), false, GetTqDatabase(), 0);
    }
    if (found.empty())
    {
        setERRNO(kErrnoNotFound);
        return tqres::kFailed;
    }
    const int length = std::min(found.length(), kMaxPath);
    std::wmemcpy(result, found.wide_str(), static_cast<std::size_t>(length));
    result[length] = 0;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_failW(const wchar_t* text)
{
    ResetZVERRNO();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
    const CTqString error(QCoreApplication::translate("CTqAPIImpl", "ERROR"));
    if (text == nullptr)
        return ksx_printfW(L"***** %ls *****\n", error.wide_str());
    return ksx_printfW(L"***** %ls: %ls *****\n", error.wide_str(), text);
}

int CTqAPIImpl::ksx_wcmatchW(const wchar_t* string, const wchar_t* pattern)
{
    ResetZVERRNO();
    if (string == nullptr || pattern == nullptr)
        return tqres::kFailed;
    return odutWcMatch(OdString(string), OdString(pattern)) ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_usrbrk()
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr && services->userBreak() ? 1 : 0;
}
