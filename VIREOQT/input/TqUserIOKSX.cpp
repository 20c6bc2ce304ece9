// The C-level interface's own input: a raw read of one key, pick or pointer
// movement (grread) and a general input that tells what kind of answer came.

#include "input/TqUserIOImpl.h"

#include "api/KSXWrapper.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"
#include "input/TqKSXGrReadTracker.h"
#include "input/TqKSXInputTracker.h"

#include <Tq/CTqAPI.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryObject.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

namespace
{
// ERRNO: the caller's arguments or the answer list are not usable.
const int s_userIOKSXBadArgument = 52;

// The kinds of a general input's answer (its first record).
enum UserIOKSXKind
{
    kUserIOKSXError = 0,
    kUserIOKSXCancel = 1,
    kUserIOKSXNumber = 2,
    kUserIOKSXPoint = 4,
    kUserIOKSXText = 8,
    kUserIOKSXKeyword = 512
};

// Both record types count as points, because an answer may carry either a flat or a spatial one.
bool userIOKSXIsPoint(int kind)
{
    return kind == OdResBuf::kRtPoint || kind == OdResBuf::kRt3dPoint;
}

// Call this only for an answer that passed userIOKSXIsPoint. A flat point gets z = 0, so (3, 4)
// becomes (3, 4, 0).
OdGePoint3d userIOKSXPointOf(const OdResBufPtr& answer)
{
    if (answer->restype() == OdResBuf::kRtPoint)
    {
        const OdGePoint2d flat = answer->getPoint2d();
        return OdGePoint3d(flat.x, flat.y, 0.0);
    }
    return answer->getPoint3d();
}

// The text of an answer that is neither point nor text, as the command line shows it.
CTqString userIOKSXTextOf(const OdResBufPtr& answer, const CTqUnitsFormatter* formatter)
{
    if (answer->restype() == OdResBuf::kRtString)
        return CTqString(answer->getString());
    // A failed conversion yields empty text instead of an error, so callers go on as if nothing
    // had been typed.
    CTqString text;
    if (CTqUtils::ConvertToString(text, answer.get(), formatter) != tqres::kOk)
        return CTqString(L"");
    return text;
}
} // namespace

// Waits for one event and fills result from it, starting over only when a point fails the limits
// check. The type becomes 2 for a key or text, 3 for a point and 5 for a movement. On cancel or a
// failed answer, result is left untouched.
int CTqUserIOImpl::GetGrReadKSX(int flags, int* type, ksx_resbufW* result, bool track)
{
    CTqInputLevel level(this);
    CTqAPIImpl* api = m_document->GetTqAPIImpl();
    if (api != nullptr)
        api->setERRNO(0);
    // Checked before any waiting, since both pointers are written through further down without
    // another test. ERRNO is cleared first so that the code set here survives.
    if (result == nullptr || type == nullptr)
    {
        if (api != nullptr)
            api->setERRNO(s_userIOKSXBadArgument);
        return tqres::kFailed;
    }
    CTqUnitsFormatter* units = GetUnitsFormatter();
    for (;;)
    {
        m_userInput = CTqString(L"");
        bool moved = false;
        bool key = false;
        CTqAnswerWait how;
        how.queued = CTqAnswerWait::Queued::kEveryPass;
        // Captures by reference, so moved and key must outlive the wait. If an answer arrives
        // without this callback running, both stay false and a point is reported as type 3.
        how.wait = [&](OdResBufPtr& answer, bool noQueuedToken)
        {
            CTqKSXGrReadTracker tracker(flags, track, type);
            MessageLoop(true, false, false, &tracker, answer, nullptr, noQueuedToken);
            // The tracker lives only as long as this callback, so its findings are copied out
            // before it goes.
            moved = tracker.IsMoved();
            key = tracker.IsKey();
            // The event's own values answer, not what its token became on the way.
            if (moved)
                answer = OdResBuf::newRb(OdResBuf::kRt3dPoint, GetRubberLinePoint());
            else if (key)
                answer = OdResBuf::newRb(OdResBuf::kRtString, OdString(tracker.GetKeyText()));
        };
        const OdResBufPtr answer = WaitForOneAnswer(how);

        const int kind = answer->restype();
        // A nil answer counts as a cancel too.
        if (kind == tqres::kCancel || kind == OdResBuf::kRtNil)
            return tqres::kCancel;
        if (kind == tqres::kFailed)
        {
            PrintParameter(answer);
            return tqres::kFailed;
        }
        OdGePoint3d point;
        bool isPoint = userIOKSXIsPoint(kind);
        CTqString text(L"");
        if (isPoint)
            point = userIOKSXPointOf(answer);
        else
        {
            text = userIOKSXTextOf(answer, units);
            // Text that reads as a point is treated like a pick. A pressed key is kept out of
            // this, so that it is always reported as a character.
            isPoint = !key && units->StringToPoint(point, text, nullptr, nullptr) == tqres::kOk;
        }
        text.trimRight(L" \n");
        m_userInput = text;
        // Limits are tested on the point as read, before WorldToUcs changes it. A rejected point
        // starts a fresh pass with moved and key reset.
        if (isPoint && !CheckLimits(point))
        {
            ExactWrite(GetInitGetErrorPrompt(kPoint));
            continue;
        }
        if (!isPoint)
        {
            *type = 2;
            if (key)
            {
                result->restype = OdResBuf::kRtShort;
                // Only the first character's code is returned, so the key A gives 65.
                result->resval.rint = static_cast<short>(text.empty() ? 0 : text.wide_str()[0]);
                return tqres::kOk;
            }
            CKSXWrapper* wrapper = m_document->GetKSXWrapper();
            result->restype = OdResBuf::kRtString;
            // The text is a local, so result needs a copy that outlives this call. With no wrapper
            // there is no copy and the call fails.
            result->resval.rstring =
                wrapper != nullptr ? wrapper->string_duplicateW(text.wide_str()) : nullptr;
            return result->resval.rstring != nullptr ? tqres::kOk : tqres::kFailed;
        }
        units->WorldToUcs(point);
        *type = moved ? 5 : 3;
        return CTqAPI::GetPointKSX(result, point);
    }
}

// Repeats the prompt until an answer can be classified, then returns a list that starts with its
// kind. A cancel or an error also gives a list, so callers must read the first record. Null means
// there was no API object or the list could not be built.
ksx_resbufW* CTqUserIOImpl::GetInputKSX(const wchar_t* prompt, int flags)
{
    CTqInputLevel level(this);
    CTqAPIImpl* api = m_document->GetTqAPIImpl();
    CTqUnitsFormatter* units = GetUnitsFormatter();
    const CTqString promptText(prompt != nullptr ? prompt : L"");
    CTqString typed(L"");
    CTqString keyword(L"");
    OdGePoint3d point;
    double number = 0.0;
    int answerKind = kUserIOKSXError;
    for (bool answered = false; !answered;)
    {
        SetCurrentPrompt(promptText);
        m_userInput = CTqString(L"");
        CTqAnswerWait how;
        how.queued = CTqAnswerWait::Queued::kEveryPass;
        how.echo = CTqAnswerWait::Echo::kQueuedAnswer;
        // Only the address is stored, so promptText has to outlive the wait.
        how.prompt = &promptText;
        how.wait = [&](OdResBufPtr& answer, bool noQueuedToken)
        {
            CTqKSXInputTracker tracker(flags);
            MessageLoop(true, false, false, &tracker, answer, nullptr, noQueuedToken);
        };
        const OdResBufPtr answer = WaitForOneAnswer(how);

        const int kind = answer->restype();
        // Only a string answer supplies typed text. A picked point leaves it empty, and its list
        // then carries an empty string.
        typed = kind == OdResBuf::kRtString ? CTqString(answer->getString()) : CTqString(L"");
        typed.trimRight(L" \n");
        m_userInput = typed;

        bool isPoint = false;
        if (kind == tqres::kCancel || kind == OdResBuf::kRtNil)
        {
            PrintParameter(answer);
            answerKind = kUserIOKSXCancel;
            answered = true;
        }
        else if (kind == tqres::kFailed)
        {
            PrintParameter(answer);
            answerKind = kUserIOKSXError;
            answered = true;
        }
        else if (userIOKSXIsPoint(kind))
        {
            // Not marked as answered yet: picked and typed points share the limits check below.
            point = userIOKSXPointOf(answer);
            isPoint = true;
        }
        else if (kind == tqres::kKeyword)
        {
            // A keyword the parser resolved itself: answered as text (the keyword).
            PrintParameter(answer);
            keyword = answer->getString().isEmpty() ? m_userInput : CTqString(answer->getString());
            m_userInput = keyword;
            typed = keyword;
            answerKind = kUserIOKSXText;
            answered = true;
        }
        else
        {
            if (kind == OdResBuf::kRtString)
                PrintParameter(answer);
            else
            {
                // An answer of another type is turned into text here and then classified as if it
                // had been typed.
                typed = userIOKSXTextOf(answer, units);
                typed.trimRight(L" \n");
                m_userInput = typed;
            }
            // The order of the tests decides the kind: point, empty text, keyword, number, then
            // plain text. Empty text is settled before the keyword search and is a valid answer.
            if (units->StringToPoint(point, typed, nullptr, nullptr) == tqres::kOk)
                isPoint = true;
            else if (typed.empty())
            {
                answerKind = kUserIOKSXText;
                answered = true;
            }
            else
            {
                // If the result is neither a keyword nor a string, answered stays false and the
                // prompt is shown again.
                const OdResBufPtr matched = ProcessKeywords(typed, nullptr, nullptr, true);
                if (matched->restype() == tqres::kKeyword)
                {
                    // The matched keyword is read from m_userInput, so it must be saved before the
                    // typed text is put back there.
                    keyword = m_userInput;
                    m_userInput = typed;
                    answerKind = kUserIOKSXKeyword;
                    answered = true;
                }
                else if (matched->restype() == OdResBuf::kRtString)
                {
                    // Numbers are tried only after keywords, so an input "2" that matches a
                    // keyword is reported as kind 512, not 2.
                    answerKind = units->StringToReal(number, typed, true, true) == tqres::kOk
                                     ? kUserIOKSXNumber
                                     : kUserIOKSXText;
                    answered = true;
                }
            }
        }
        if (isPoint)
        {
            if (!CheckLimits(point))
            {
                ExactWrite(GetInitGetErrorPrompt(kPoint));
                continue;
            }
            answerKind = kUserIOKSXPoint;
            answered = true;
        }
    }

    if (api == nullptr)
        return nullptr;
    // Cleared only after the input is over, so a 52 seen afterwards comes from building the list.
    api->setERRNO(0);
    ksx_resbufW* list = nullptr;
    switch (answerKind)
    {
    case kUserIOKSXNumber:
        // The arguments are pairs of type code and value, closed by 0, and each value's C type
        // must fit its code. Typing 2.5 gives 2, 2.5, "2.5", 2.
        list = api->ksx_buildlistW(OdResBuf::kRtShort, answerKind, OdResBuf::kRtDouble, number,
                                   OdResBuf::kRtString, typed.wide_str(), OdResBuf::kRtShort, 2, 0);
        break;
    case kUserIOKSXPoint:
    {
        // Converts a copy, because the list reports the point twice: first as read, then after
        // WorldToUcs.
        OdGePoint3d converted = point;
        units->WorldToUcs(converted);
        // Plain arrays are used because a point travels through the variable argument list as a
        // pointer to its doubles.
        const double read[3] = {point.x, point.y, point.z};
        const double handed[3] = {converted.x, converted.y, converted.z};
        list = api->ksx_buildlistW(OdResBuf::kRtShort, answerKind, OdResBuf::kRt3dPoint, read,
                                   OdResBuf::kRt3dPoint, handed, OdResBuf::kRtString,
                                   typed.wide_str(), OdResBuf::kRtShort, 3, 0);
        break;
    }
    case kUserIOKSXText:
        // A keyword the parser resolved itself also ends here, with typed holding that keyword.
        list = api->ksx_buildlistW(OdResBuf::kRtShort, answerKind, OdResBuf::kRtString,
                                   typed.wide_str(), OdResBuf::kRtShort, 2, 0);
        break;
    case kUserIOKSXKeyword:
        // Typing L for a keyword Line gives 512, "L", "Line", 1, 2.
        list = api->ksx_buildlistW(OdResBuf::kRtShort, answerKind, OdResBuf::kRtString,
                                   typed.wide_str(), OdResBuf::kRtString, keyword.wide_str(),
                                   OdResBuf::kRtShort, 1, OdResBuf::kRtShort, 2, 0);
        break;
    default:
        // Cancel and error produce a single record, 1 or 0.
        list = api->ksx_buildlistW(OdResBuf::kRtShort, answerKind, 0);
        break;
    }
    if (list == nullptr)
        api->setERRNO(s_userIOKSXBadArgument);
    return list;
}
