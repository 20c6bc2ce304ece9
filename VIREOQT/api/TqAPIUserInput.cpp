// Prompts of add-ons and the LISP engine: the keywords and flags for the next prompt,
// the point, value, text and keyword prompts of the bound document's user input, and
// the prompt text prepared as the user input shows its own prompts.

#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdGe/OdGePoint3d.h>

#include <algorithm>
#include <cwchar>
#include <numbers>
#include <vector>

namespace
{

// An empty prompt is a line feed, which the decoration trims away again.
const wchar_t* userInputPromptOrLineFeed(const wchar_t* prompt)
{
    return prompt == nullptr || *prompt == 0 ? L"\n" : prompt;
}

// At most count - 1 characters and a terminator; false when there is no room at all.
bool userInputCopy(const CTqString& text, wchar_t* buffer, int count)
{
    if (buffer == nullptr || count < 1)
        return false;
    const int length = std::min(text.length(), count - 1);
    std::wmemcpy(buffer, text.wide_str(), static_cast<std::size_t>(length));
    buffer[length] = 0;
    return true;
}

// A keyword answer with nothing typed is the user pressing Enter.
int userInputEnterAsNone(const CTqUserIO& io, int result)
{
    return result == tqres::kKeyword && io.GetUserInput().empty() ? tqres::kRtNone : result;
}

double userInputFullTurn(double angle)
{
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

// The words of a keyword list; a comma counts as a blank.
std::vector<CTqString> userInputWords(const CTqString& text)
{
    std::vector<CTqString> words;
    CTqString word(L"");
    for (int i = 0; i <= text.length(); ++i)
    {
        const wchar_t ch = i < text.length() ? text[i] : L' ';
        if (ch == L' ' || ch == L',' || ch == L'\t')
        {
            if (!word.empty())
                words.push_back(word);
            word = CTqString(L"");
        }
        else
            word += ch;
    }
    return words;
}
} // namespace

CTqString CTqAPIImpl::PreprocessPrompt(const wchar_t* prompt)
{
    return CTqString(prompt != nullptr ? prompt : L"").EncodeHTML();
}

void CTqAPIImpl::SplitPrompt(const CTqString& prompt, CTqString& head, CTqString& lastLine)
{
    CTqString text = prompt;
    text.trim(L"\n");
    const int split = text.reverseFind(L'\n');
    head = split < 0 ? CTqString(L"") : text.left(split);
    lastLine = split < 0 ? text : text.mid(split + 1);
}

CTqString CTqAPIImpl::PreprocessPromptAndDecorate(const wchar_t* prompt) const
{
    CTqString head;
    CTqString lastLine;
    SplitPrompt(PreprocessPrompt(prompt), head, lastLine);
    if (lastLine.empty())
        return head;
    const CTqUserIO* io = GetUserIO();
    return io != nullptr ? head + io->GetPrompt(lastLine) : head + CTqString(L"\n") + lastLine;
}

int CTqAPIImpl::ksx_initgetW(int flags, const wchar_t* keywords)
{
    ResetZVERRNO();
    CTqUserIO* io = GetUserIO();
    if (io == nullptr)
        return tqres::kOk;
    // Words before an underscore are the local keywords, the words after it the global
    // ones; without one the same words serve as both.
    const CTqString text(keywords != nullptr ? keywords : L"");
    const int underscore = text.find(L'_');
    const std::vector<CTqString> locals = userInputWords(underscore < 0 ? text : text.left(underscore));
    const std::vector<CTqString> globals =
        underscore < 0 ? locals : userInputWords(text.mid(underscore + 1));
    io->Initget(flags, globals, locals);
    return tqres::kOk;
}

namespace
{
// The user input of the bound document when it has a drawing; the prompts need both.
CTqUserIO* userInputPromptingIO(const CTqAPIImpl& api)
{
    return api.GetTqDatabase() != nullptr ? api.GetUserIO() : nullptr;
}

// A base point given by the caller, read and made a world point.
int userInputBasePoint(const CTqUserIO& io, const double* values, OdGePoint3d& point)
{
    const int read = CTqAPI::GetPoint3D(point, values);
    if (read != tqres::kOk)
        return read;
    const CTqUnitsFormatter* units = io.GetUnitsFormatter();
    return units != nullptr ? units->UcsToWorld(point) : tqres::kOk;
}

void userInputWritePoint(const CTqUserIO& io, OdGePoint3d point, double* out)
{
    if (const CTqUnitsFormatter* units = io.GetUnitsFormatter())
        units->WorldToUcs(point);
    CTqAPI::GetPointKSX(point, out);
}
} // namespace

int CTqAPIImpl::ksx_getpointW(const double* base, const wchar_t* prompt, double* point)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || point == nullptr)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    // A base point that does not read is no base point here.
    OdGePoint3d basePoint;
    const bool withBase = base != nullptr && userInputBasePoint(*io, base, basePoint) == tqres::kOk;
    OdGePoint3d answer;
    const int result =
        userInputEnterAsNone(*io, io->GetPoint(text, nullptr, withBase ? &basePoint : nullptr, &answer));
    if (result != tqres::kRtNone)
        userInputWritePoint(*io, answer, point);
    return result;
}

int CTqAPIImpl::ksx_getcornerW(const double* base, const wchar_t* prompt, double* point)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || point == nullptr)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    OdGePoint3d firstCorner;
    const int read = userInputBasePoint(*io, base, firstCorner);
    if (read != tqres::kOk)
        return read;
    OdGePoint3d answer;
    const int result = io->GetCorner(text, nullptr, &firstCorner, &answer);
    userInputWritePoint(*io, answer, point);
    return result;
}

// The distance and the two angle prompts differ only in the request and in how the
// value is written back.
namespace
{
enum class UserInputValueKind
{
    Distance,
    Angle,
    Orient
};

int userInputValuePrompt(const CTqAPIImpl& api, UserInputValueKind kind, const double* base,
                                const wchar_t* prompt, double* value)
{
    CTqUserIO* io = userInputPromptingIO(api);
    if (io == nullptr || value == nullptr)
        return tqres::kFailed;
    const CTqString text = api.PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    OdGePoint3d basePoint;
    if (base != nullptr)
    {
        const int read = userInputBasePoint(*io, base, basePoint);
        if (read != tqres::kOk)
            return read;
    }
    const OdGePoint3d* from = base != nullptr ? &basePoint : nullptr;
    double answer = *value;
    int result = tqres::kFailed;
    switch (kind)
    {
    case UserInputValueKind::Distance:
        result = io->GetDist(text, nullptr, from, &answer);
        break;
    case UserInputValueKind::Angle:
        result = io->GetAngle(text, nullptr, from, &answer);
        break;
    case UserInputValueKind::Orient:
        result = io->GetOrient(text, nullptr, from, &answer);
        break;
    }
    result = userInputEnterAsNone(*io, result);
    *value = kind == UserInputValueKind::Distance ? answer : userInputFullTurn(answer);
    return result;
}
} // namespace

int CTqAPIImpl::ksx_getdistW(const double* base, const wchar_t* prompt, double* value)
{
    ResetZVERRNO();
    return userInputValuePrompt(*this, UserInputValueKind::Distance, base, prompt, value);
}

int CTqAPIImpl::ksx_getangleW(const double* base, const wchar_t* prompt, double* value)
{
    ResetZVERRNO();
    return userInputValuePrompt(*this, UserInputValueKind::Angle, base, prompt, value);
}

int CTqAPIImpl::ksx_getorientW(const double* base, const wchar_t* prompt, double* value)
{
    ResetZVERRNO();
    return userInputValuePrompt(*this, UserInputValueKind::Orient, base, prompt, value);
}

int CTqAPIImpl::ksx_getintW(const wchar_t* prompt, int* value)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || value == nullptr)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    return userInputEnterAsNone(*io, io->GetInt(text, nullptr, value));
}

int CTqAPIImpl::ksx_getrealW(const wchar_t* prompt, double* value)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || value == nullptr)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    double answer = *value;
    const int result = userInputEnterAsNone(*io, io->GetDouble(text, nullptr, &answer));
    if (result != tqres::kRtNone)
        *value = answer;
    return result;
}

int CTqAPIImpl::ksx_getstringW(int spaces, const wchar_t* prompt, wchar_t* buffer, int count)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || buffer == nullptr || count < 1)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    CTqString answer(L"");
    int result = io->GetString(spaces != 0, text, CTqString(L""), &answer);
    // An empty answer is a valid, empty string.
    if (result == tqres::kKeyword && answer.empty())
        result = tqres::kOk;
    userInputCopy(answer, buffer, count);
    return result;
}

int CTqAPIImpl::ksx_getkwordW(const wchar_t* prompt, wchar_t* buffer, int count)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr || buffer == nullptr || count < 1)
        return tqres::kFailed;
    const CTqString text = PreprocessPromptAndDecorate(userInputPromptOrLineFeed(prompt));
    CTqString keyword(L"");
    int result = io->GetKeyword(text, CTqString(L""), &keyword);
    if (result == tqres::kKeyword || result == tqres::kOk)
        result = keyword.empty() ? tqres::kRtNone : tqres::kOk;
    userInputCopy(keyword, buffer, count);
    return result;
}

int CTqAPIImpl::ksx_getinputW(wchar_t* buffer, int count)
{
    ResetZVERRNO();
    CTqUserIO* io = userInputPromptingIO(*this);
    if (io == nullptr)
        return tqres::kFailed;
    CTqString typed(L"");
    const int result = io->GetUserInput(&typed);
    if (typed.empty() || !userInputCopy(typed, buffer, count))
        return tqres::kFailed;
    return result;
}

int CTqAPIImpl::ksx_setosnapinactive()
{
    ResetZVERRNO();
    return tqres::kOk;
}
