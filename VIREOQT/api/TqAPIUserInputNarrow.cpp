// Narrow forms of the prompts, messages, file search and file dialog. The ones that
// only convert call their wide twin through the table; the text prompts, the typed
// input, the file search and the file dialog hand back narrow text of their own.

#include "api/KsxNarrowForward.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUserIO.h>
#include <Tq/ksx_resbuf.h>
#include <Tq/TqResultCodes.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kNarrowPathRoom = 260;
constexpr int kNarrowSearchedRoom = 516;

QByteArray narrowInputBytes(const CTqString& text)
{
    return text.toQString().toLocal8Bit();
}

// At most count - 1 bytes and a terminator, never ending inside a character.
bool narrowInputCopy(const QByteArray& bytes, char* buffer, int count)
{
    if (buffer == nullptr || count < 1)
        return false;
    int length = std::min(static_cast<int>(bytes.size()), count - 1);
    if (length < bytes.size())
        while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(length));
    buffer[length] = 0;
    return true;
}

// A narrow text request of the drawing's user input: the prompt made wide and
// decorated (a new line for none), ask puts the question and gives the request's code,
// and the answer is copied into the caller's buffer as far as it fits.
template <class Ask>
int narrowInputText(CTqAPIImpl& api, const char* prompt, char* buffer, int count, Ask ask)
{
    api.ResetZVERRNO();
    CTqUserIO* io = api.GetTqDatabase() != nullptr ? api.GetUserIO() : nullptr;
    if (io == nullptr || buffer == nullptr || count < 1)
        return tqres::kFailed;
    const CTqString wide(CTqAPIImpl::Conv(prompt));
    const CTqString text =
        api.PreprocessPromptAndDecorate(wide.empty() ? L"\n" : wide.wide_str());
    CTqString answer(L"");
    const int result = ask(io, text, answer);
    narrowInputCopy(narrowInputBytes(answer), buffer, count);
    return result;
}
} // namespace

int CTqAPIImpl::ksx_initgetA(int flags, const char* keywords)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_initgetW, flags, keywords);
}

int CTqAPIImpl::ksx_getpointA(const double* base, const char* prompt, double* point)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getpointW, base, prompt, point);
}

int CTqAPIImpl::ksx_getcornerA(const double* base, const char* prompt, double* point)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getcornerW, base, prompt, point);
}

int CTqAPIImpl::ksx_getdistA(const double* base, const char* prompt, double* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getdistW, base, prompt, value);
}

int CTqAPIImpl::ksx_getangleA(const double* base, const char* prompt, double* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getangleW, base, prompt, value);
}

int CTqAPIImpl::ksx_getorientA(const double* base, const char* prompt, double* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getorientW, base, prompt, value);
}

int CTqAPIImpl::ksx_getintA(const char* prompt, int* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getintW, prompt, value);
}

int CTqAPIImpl::ksx_getrealA(const char* prompt, double* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getrealW, prompt, value);
}

int CTqAPIImpl::ksx_failA(const char* text)
{
    if (text == nullptr)
        return ksx_failW(nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_failW, text);
}

int CTqAPIImpl::ksx_wcmatchA(const char* string, const char* pattern)
{
    if (string == nullptr || pattern == nullptr)
        return ksx_wcmatchW(nullptr, nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_wcmatchW, string, pattern);
}

int CTqAPIImpl::ksx_getstringA(int spaces, const char* prompt, char* buffer, int count)
{
    return narrowInputText(*this, prompt, buffer, count,
                           [spaces](CTqUserIO* io, const CTqString& text, CTqString& answer)
                           {
                               const int result =
                                   io->GetString(spaces != 0, text, CTqString(L""), &answer);
                               return result == tqres::kKeyword && answer.empty()
                                          ? tqres::kOk
                                          : result;
                           });
}

int CTqAPIImpl::ksx_getkwordA(const char* prompt, char* buffer, int count)
{
    return narrowInputText(*this, prompt, buffer, count,
                           [](CTqUserIO* io, const CTqString& text, CTqString& keyword)
                           {
                               const int result = io->GetKeyword(text, CTqString(L""), &keyword);
                               if (result != tqres::kKeyword)
                                   return result;
                               return keyword.empty() ? tqres::kRtNone : tqres::kOk;
                           });
}

int CTqAPIImpl::ksx_getinputA(char* buffer, int count)
{
    ResetZVERRNO();
    CTqUserIO* io = GetUserIO();
    if (io == nullptr)
        return tqres::kFailed;
    CTqString typed(L"");
    const int result = io->GetUserInput(&typed);
    if (!narrowInputCopy(narrowInputBytes(typed), buffer, count))
        return tqres::kFailed;
    return result;
}

int CTqAPIImpl::ksx_findfileA(const char* name, char* result)
{
    if (result == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    wchar_t found[kNarrowPathRoom] = {};
    const int status = ksx_findfileW(Conv(name).wide_str(), found);
    if (status == tqres::kOk)
        narrowInputCopy(narrowInputBytes(CTqString(found)), result, kNarrowPathRoom);
    return status;
}

int CTqAPIImpl::ksx_getfiledA(const char* title, const char* defaultName, const char* extensions,
                              int flags, ksx_resbufA* result)
{
    const bool searched = (flags & 8) != 0;
    // The wide form writes a searched path into storage the node holds: give it some.
    wchar_t room[kNarrowSearchedRoom] = {};
    ksx_resbufW wide{};
    wide.resval.rstring = searched ? room : nullptr;
    const int status = ksx_getfiledW(Conv(title).wide_str(), Conv(defaultName).wide_str(),
                                     Conv(extensions).wide_str(), flags, result != nullptr ? &wide : nullptr);
    if (status != tqres::kOk)
        return status;
    const QByteArray bytes = narrowInputBytes(CTqString(wide.resval.rstring));
    if (!searched)
        ksx_strfreeW(wide.resval.rstring);
    if (searched && result->resval.rstring != nullptr)
        narrowInputCopy(bytes, result->resval.rstring, kNarrowSearchedRoom);
    else if ((result->resval.rstring = string_duplicateA(bytes.constData())) == nullptr)
        return tqres::kFailed;
    result->restype = wide.restype;
    return tqres::kOk;
}
