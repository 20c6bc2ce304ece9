// Value input of the user input object: strings, keywords, reals, integers,
// angles, orientations and directions.

#include "input/TqUserIOImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqUserIOLineTracker.h>
#include <TqCommandsBase/CTqUserIOTracker.h>

#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGeMatrix3d.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace
{

CTqString userIOValuesIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

CTqString trimmed(const CTqString& text, bool blanks = true)
{
    CTqString result = text;
    if (blanks)
        result.trimRight(L" ");
    result.trimRight(L"\n");
    return result;
}

bool userIOValuesIsCancel(int code)
{
    return code == tqres::kCancel || code == 5019;
}

bool isNumber(int code)
{
    return code == OdResBuf::kRtDouble || code == 5003 || code == tqres::kRtLong;
}

bool isPoint(int code)
{
    return code == 5002 || code == tqres::kRtPoint3d;
}

double numberOf(const OdResBufPtr& answer)
{
    return answer->restype() == OdResBuf::kRtDouble ? answer->getDouble()
                                                    : double(answer->getInt64());
}

// What an empty or unreadable text answers: -5005, the default (5100), or 0 to ask again.
int textOutcome(const CTqString& text, bool hasDefault, int flags)
{
    if (!text.empty())
        return (flags & CTqUserIOImpl::kAnyText) != 0 ? tqres::kKeyword : 0;
    if (hasDefault)
        return tqres::kOk;
    return ((flags & CTqUserIOImpl::kAnyText) != 0 || (flags & CTqUserIOImpl::kNoEmpty) == 0)
               ? tqres::kKeyword
               : 0;
}
} // namespace

OdResBufPtr CTqUserIOImpl::WaitForValue(const CTqString& prompt, bool points, bool spaces,
                                        bool trimBlanks, CTqTracker* tracker,
                                        std::vector<CTqTracker*>* trackers,
                                        const std::function<bool(const CTqString&)>& isValue)
{
    m_userInput = CTqString(L"");
    OdResBufPtr answer = WaitForAnswer(prompt, points, false, spaces, tracker, trackers);
    if (answer->restype() != OdResBuf::kRtString)
        return answer;
    const CTqString text = trimmed(CTqString(answer->getString()), trimBlanks);
    if (isValue && isValue(text))
    {
        m_userInput = text;
        return OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
    }
    return ProcessKeywords(text, tracker, trackers, points);
}

bool CTqUserIOImpl::EndsValueInput(const OdResBufPtr& answer, int& code)
{
    const int kind = answer->restype();
    if (kind == tqres::kKeyword)
    {
        PrintParameter(answer);
        code = tqres::kKeyword;
        return true;
    }
    if (userIOValuesIsCancel(kind) || kind == tqres::kFailed)
    {
        PrintParameter(userIOValuesIsCancel(kind) ? OdResBuf::newRb(tqres::kCancel) : answer);
        code = userIOValuesIsCancel(kind) ? tqres::kCancel : tqres::kFailed;
        return true;
    }
    return false;
}

namespace
{
// A value prompt's level: snapping and object tracking are off while it waits and
// come back as they were, also when the wait throws.
struct ValueLevel
{
    CTqUserIOImpl* io;
    bool osnap;
    bool otrack;
    // Opened after the switches are read, closed after they are put back.
    CTqInputLevel level;
    explicit ValueLevel(CTqUserIOImpl* self)
        : io(self), osnap(self->IsOsnapCalculationEnabled()),
          otrack(self->IsOtrackCalculationEnabled()), level(self)
    {
        io->EnableOsnapCalculation(false);
        io->EnableOtrackCalculation(false);
    }
    ~ValueLevel()
    {
        io->EnableOsnapCalculation(osnap);
        io->EnableOtrackCalculation(otrack);
    }
};
} // namespace

template <class Take>
int CTqUserIOImpl::TextInput(const CTqString& prompt, bool spaces, int keywordCode,
                             CTqString& value, CTqEdInputTracker* inputTracker,
                             std::vector<CTqTracker*>* trackers, Take take)
{
    int code = tqres::kFailed;
    for (bool done = false; !done;)
    {
        CTqUserIOTracker tracker(inputTracker);
        OdResBufPtr answer = WaitForValue(prompt, false, spaces, !spaces, &tracker, trackers);
        done = true;
        if (answer->restype() == tqres::kKeyword)
        {
            PrintParameter(answer);
            value = m_userInput;
            code = keywordCode;
        }
        else if (!EndsValueInput(answer, code))
            done = take(answer, code);
    }
    return code;
}

int CTqUserIOImpl::GetString(bool spaces, const CTqString& prompt, const CTqString& defaultText,
                             CTqString* out, CTqEdInputTracker* inputTracker,
                             std::vector<CTqTracker*>* trackers)
{
    ValueLevel level(this);
    m_prompt = prompt;
    Fire_BeginGetString();
    // An answer in parentheses is text here, not a LISP expression.
    struct ParserSwitches
    {
        CTqExpressionParser* parser;
        bool whiteSpace = false;
        bool lisp = false;
        bool macroSymbols = false;
        ~ParserSwitches() { Restore(); }
        void Restore()
        {
            if (parser == nullptr)
                return;
            parser->SetIgnoreWhiteSpace(whiteSpace);
            parser->SetIgnoreLISP(lisp);
            parser->SetIgnoreMacroSymbols(macroSymbols);
        }
    } switches{GetParameterParser()};
    if (switches.parser != nullptr)
    {
        switches.whiteSpace = switches.parser->IsWhiteSpaceIgnored();
        switches.lisp = switches.parser->IsLISPIgnored();
        switches.macroSymbols = switches.parser->IsMacroSymbolsIgnored();
        switches.parser->SetIgnoreWhiteSpace(spaces);
        switches.parser->SetIgnoreLISP(true);
    }

    CTqString value(L"");
    auto take = [&](const OdResBufPtr& answer, int& code)
    {
        switch (answer->restype())
        {
        case OdResBuf::kRtString:
        {
            PrintParameter(answer);
            const CTqString text(answer->getString());
            if (!text.empty())
                value = text, code = tqres::kOk;
            else if (!defaultText.empty())
                value = defaultText, code = tqres::kOk;
            else
            {
                m_userInput = CTqString(L"");
                code = tqres::kKeyword;
            }
            return true;
        }
        case 5003:
            PrintParameter(answer);
            value = CTqString(QString::number(answer->getInt16()));
            code = tqres::kOk;
            return true;
        case 5010:
            PrintParameter(answer);
            value = CTqString(QString::number(answer->getInt32()));
            code = tqres::kOk;
            return true;
        // A real that a program hands in (a variable's new value) is its shortest text
        // that reads back as the same number.
        case 5001:
            PrintParameter(answer);
            value = CTqString(
                QString::number(answer->getDouble(), 'g', QLocale::FloatingPointShortest));
            code = tqres::kOk;
            return true;
        default:
            ExactWrite(userIOValuesIoTr("\nInvalid string value."));
            return false;
        }
    };
    const int code = TextInput(prompt, spaces, tqres::kKeyword, value, inputTracker, trackers, take);
    if (out != nullptr && (code == tqres::kOk || code == tqres::kKeyword))
        *out = value;
    switches.Restore();
    Fire_EndGetString(code, value);
    return code;
}

int CTqUserIOImpl::GetKeyword(const CTqString& prompt, const CTqString& defaultKeyword,
                              CTqString* out, CTqEdInputTracker* inputTracker,
                              std::vector<CTqTracker*>* trackers)
{
    ValueLevel level(this);
    m_prompt = prompt;
    Fire_BeginGetKeyword();
    const int flags = InitgetFlags();
    CTqString value(L"");
    auto take = [&](const OdResBufPtr& answer, int& code)
    {
        bool done = true;
        if (answer->restype() == OdResBuf::kRtString)
        {
            const CTqString text(answer->getString());
            if (!text.empty() && (flags & kAnyText) != 0)
            {
                PrintParameter(answer);
                value = text;
                code = tqres::kOk;
            }
            else if (text.empty() && !defaultKeyword.empty())
            {
                PrintParameter(answer);
                value = defaultKeyword;
                value.makeUpper();
                m_userInput = value;
                code = tqres::kOk;
            }
            else if (text.empty() && ((flags & kAnyText) != 0 || (flags & kNoEmpty) == 0))
            {
                PrintParameter(answer);
                code = tqres::kKeyword;
            }
            else
                done = false;
        }
        else
            done = false;
        if (!done)
            ExactWrite(userIOValuesIoTr("\nInvalid option keyword."));
        return done;
    };
    struct DefaultScope
    {
        bool& flag;
        bool saved;
        DefaultScope(bool& f, bool on) : flag(f), saved(f) { flag = on; }
        ~DefaultScope() { flag = saved; }
    } defaultScope(m_enterTakesDefault, !defaultKeyword.empty());
    const int code = TextInput(prompt, false, tqres::kOk, value, inputTracker, trackers, take);
    if (out != nullptr && (code == tqres::kOk || code == tqres::kKeyword))
        *out = value;
    Fire_EndGetKeyword(code, value);
    return code;
}

template <class T, class Parse, class Convert, class Read, class InRange>
int CTqUserIOImpl::NumberInput(const CTqString& prompt, int flags, eCalledFunction request,
                               const T* defaultValue, T& value, CTqEdInputTracker* inputTracker,
                               std::vector<CTqTracker*>* trackers, Parse parse, Convert convert,
                               Read read, InRange inRange)
{
    int code = tqres::kFailed;
    for (bool done = false; !done;)
    {
        CTqUserIOTracker tracker(inputTracker);
        OdResBufPtr answer =
            WaitForValue(prompt, false, false, true, &tracker, trackers, [&](const CTqString& text)
                         {
                             OdResBufPtr read;
                             return parse(text, read);
                         });
        done = true;
        if (EndsValueInput(answer, code))
            break;
        if (answer->restype() == OdResBuf::kRtString)
        {
            const CTqString text(answer->getString());
            const int outcome =
                parse(text, answer) ? 0 : textOutcome(text, defaultValue != nullptr, flags);
            if (outcome != 0)
            {
                PrintParameter(answer);
                if (outcome == tqres::kOk)
                    value = *defaultValue;
                code = outcome;
                break;
            }
        }
        else if (const int final = convert(answer); final != 0)
        {
            code = final;
            break;
        }

        CTqUtils::ConvertToString(m_userInput, answer.get());
        done = false;
        T number{};
        if (!read(answer, number))
            continue;
        value = number;
        if ((number == 0 && (flags & kNoZero) != 0) || (number < 0 && (flags & kNoNegative) != 0))
        {
            ExactWrite(GetInitGetErrorPrompt(request));
            continue;
        }
        if (!inRange(number))
            continue;
        PrintParameter(answer);
        code = tqres::kOk;
        done = true;
    }
    return code;
}

int CTqUserIOImpl::GetDouble(const CTqString& prompt, const double* defaultValue, double* out,
                             CTqUserIO::CTqRange<double>* range, CTqEdInputTracker* inputTracker,
                             const CTqString& errorText, std::vector<CTqTracker*>* trackers)
{
    ValueLevel level(this);
    if (out != nullptr && out != defaultValue)
        *out = 0;
    m_prompt = prompt;
    Fire_BeginGetReal(defaultValue);
    const int flags = InitgetFlags();
    const bool withKeywords = !m_keywords.GetKeywords().empty();
    double value = out != nullptr ? *out : 0;
    auto parse = [&](const CTqString& text, OdResBufPtr& answer)
    {
        double read = 0;
        if (GetUnitsFormatter()->StringToReal(read, text, true, true) != tqres::kOk)
            return false;
        answer = OdResBuf::newRb(OdResBuf::kRtDouble, read);
        return true;
    };
    auto convert = [&](OdResBufPtr& answer)
    {
        if (isNumber(answer->restype()))
        {
            answer = OdResBuf::newRb(OdResBuf::kRtDouble, numberOf(answer));
            return 0;
        }
        // Any other value is refused below and asked for again, as a typed one is.
        CTqString text;
        if (CTqUtils::ConvertToString(text, answer.get()) == tqres::kOk)
            answer = OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
        return 0;
    };
    auto read = [&](const OdResBufPtr& answer, double& number)
    {
        if (answer->restype() != OdResBuf::kRtDouble)
        {
            ExactWrite(!errorText.isNull() ? errorText
                       : withKeywords      ? userIOValuesIoTr("\nRequires numeric value or option keyword.")
                                           : userIOValuesIoTr("\nRequires numeric value."));
            return false;
        }
        number = answer->getDouble();
        return true;
    };
    auto inRange = [&](double number)
    {
        if (range != nullptr && !range->Contains(number))
        {
            const CTqString message =
                withKeywords ? userIOValuesIoTr("\nRequires an number between %1 and %2, or option keyword.")
                             : userIOValuesIoTr("\nRequires an number between %1 and %2.");
            ExactWrite(CTqString(
                QString(message).arg(range->minimum, 0, 'g', -1).arg(range->maximum, 0, 'g', -1)));
            return false;
        }
        return true;
    };
    const int code = NumberInput(prompt, flags, kReal, defaultValue, value, inputTracker, trackers,
                                 parse, convert, read, inRange);
    if (out != nullptr)
        *out = value;
    Fire_EndGetReal(code, value);
    return code;
}

int CTqUserIOImpl::GetInt(const CTqString& prompt, const int* defaultValue, int* out,
                          CTqUserIO::CTqRange<int>* range, CTqEdInputTracker* inputTracker,
                          const CTqString& errorText, std::vector<CTqTracker*>* trackers)
{
    ValueLevel level(this);
    const int fallback = defaultValue != nullptr ? *defaultValue : 0;
    m_prompt = prompt;
    Fire_BeginGetInteger(defaultValue);
    const int flags = InitgetFlags();
    const bool withKeywords = !m_keywords.GetKeywords().empty();
    int value = out != nullptr ? *out : 0;
    auto parse = [&](const CTqString& text, OdResBufPtr& answer)
    {
        int read = 0;
        if (GetUnitsFormatter()->StringToInt(read, text) != tqres::kOk)
            return false;
        answer = OdResBuf::newRb(tqres::kRtLong, read);
        return true;
    };
    auto convert = [&](OdResBufPtr& answer)
    {
        const int kind = answer->restype();
        if (kind == OdResBuf::kRtDouble)
        {
            CTqUtils::ConvertToString(m_userInput, answer.get());
            const double read = answer->getDouble();
            // A number that is no integer is treated as the same number typed: text
            // where any text is taken, else refused below and asked for again.
            if (std::trunc(read) != read || read < std::numeric_limits<int>::min() ||
                read > std::numeric_limits<int>::max())
                return (flags & kAnyText) != 0 ? tqres::kKeyword : 0;
            answer = OdResBuf::newRb(tqres::kRtLong, int(read));
        }
        else if (kind == 5003)
            answer = OdResBuf::newRb(tqres::kRtLong, int(answer->getInt16()));
        else if (kind != tqres::kRtLong)
        {
            // A point or another value handed over by the parser is passed on as text;
            // one without a text form is refused below and asked for again.
            return CTqUtils::ConvertToString(m_userInput, answer.get()) == tqres::kOk ? tqres::kKeyword
                                                                                 : 0;
        }
        return 0;
    };
    auto read = [&](const OdResBufPtr& answer, int& number)
    {
        if (answer->restype() != tqres::kRtLong)
        {
            if (!errorText.isNull())
                ExactWrite(errorText);
            else if (range == nullptr)
                ExactWrite(withKeywords ? userIOValuesIoTr("\nRequires an integer value or option keyword.")
                                        : userIOValuesIoTr("\nRequires an integer value."));
            else
                ExactWrite(CTqString(
                    QString(
                        withKeywords
                            ? userIOValuesIoTr("\nRequires an integer between %1 and %2, or option keyword.")
                            : userIOValuesIoTr("\nRequires an integer between %1 and %2."))
                        .arg(range->minimum)
                        .arg(range->maximum)));
            return false;
        }
        number = answer->getInt32();
        return true;
    };
    auto inRange = [&](int number)
    {
        if (range != nullptr && !range->Contains(number))
        {
            const bool pair = std::int64_t(range->maximum) - range->minimum == 1;
            const CTqString message =
                pair ? (withKeywords ? userIOValuesIoTr("\nRequires %1 or %2 only, or option keyword.")
                                     : userIOValuesIoTr("\nRequires %1 or %2 only."))
                     : (withKeywords
                            ? userIOValuesIoTr("\nRequires an integer between %1 and %2, or option keyword.")
                            : userIOValuesIoTr("\nRequires an integer between %1 and %2."));
            ExactWrite(CTqString(QString(message).arg(range->minimum).arg(range->maximum)));
            return false;
        }
        return true;
    };
    const int code =
        NumberInput(prompt, flags, kInteger, defaultValue != nullptr ? &fallback : nullptr, value,
                    inputTracker, trackers, parse, convert, read, inRange);
    if (out != nullptr)
        *out = value;
    Fire_EndGetInteger(code, value);
    return code;
}

int CTqUserIOImpl::AngleInput(bool orient, const CTqString& prompt, const double* defaultValue,
                              const OdGePoint3d* basePoint, double* out,
                              CTqEdInputTracker* inputTracker, const CTqString& errorText,
                              std::vector<CTqTracker*>* trackers)
{
    const OdGePoint3d saved = GetLastPoint();
    if (basePoint != nullptr)
        SetLastPoint(*basePoint);
    CTqString keyword;
    int code = tqres::kFailed;
    try
    {
        code = GetAngleInternal(orient, prompt, defaultValue, basePoint, out, inputTracker,
                                errorText, trackers, keyword);
    }
    catch (...)
    {
        if (basePoint != nullptr)
            SetLastPoint(saved);
        throw;
    }
    if (basePoint != nullptr && code != tqres::kOk)
        SetLastPoint(saved);
    return code;
}

int CTqUserIOImpl::GetAngle(const CTqString& prompt, const double* defaultValue,
                            const OdGePoint3d* basePoint, double* out, CTqUserIO::CTqRange<double>*,
                            CTqEdInputTracker* inputTracker, const CTqString& errorText, bool,
                            std::vector<CTqTracker*>* trackers, const OdGePlane* plane)
{
    CTqInputLevel level(this);
    if (plane != nullptr)
        SetWorkingPlane(*plane);
    double value = 0;
    Fire_BeginGetAngle();
    const int code =
        AngleInput(false, prompt, defaultValue, basePoint, &value, inputTracker, errorText, trackers);
    if (code == tqres::kOk && out != nullptr)
        *out = value;
    Fire_EndGetAngle(code, value);
    return code;
}

int CTqUserIOImpl::GetOrient(const CTqString& prompt, const double* defaultValue,
                             const OdGePoint3d* basePoint, double* out,
                             CTqUserIO::CTqRange<double>*, CTqEdInputTracker* inputTracker,
                             const CTqString& errorText, bool, std::vector<CTqTracker*>* trackers,
                             const OdGePlane* plane)
{
    CTqInputLevel level(this);
    if (plane != nullptr)
        SetWorkingPlane(*plane);
    Fire_BeginGetOrientation();
    double scratch = 0;
    double* value = out != nullptr ? out : &scratch;
    const int code =
        AngleInput(true, prompt, defaultValue, basePoint, value, inputTracker, errorText, trackers);
    Fire_EndGetOrientation(code, *value);
    return code;
}

int CTqUserIOImpl::GetAngleInternal(bool orient, const CTqString& prompt,
                                    const double* defaultValue, const OdGePoint3d* basePoint,
                                    double* out, CTqEdInputTracker* inputTracker,
                                    const CTqString& errorText, std::vector<CTqTracker*>* trackers,
                                    CTqString& keyword)
{
    const int flags = InitgetFlags();
    m_prompt = prompt;
    m_userInput = CTqString(L"");
    keyword = CTqString(L"");
    // LASTPOINT and the base point of an interrupted prompt come back on every way out.
    struct LastPoint
    {
        CTqUserIOImpl* io;
        OdGePoint3d saved;
        std::optional<OdGePoint3d> savedBase;
        ~LastPoint()
        {
            io->SetLastPoint(saved);
            io->SetBasePoint(savedBase ? &*savedBase : nullptr);
        }
    } lastPoint{this, GetLastPoint(),
                GetBasePoint() != nullptr ? std::optional<OdGePoint3d>(*GetBasePoint())
                                          : std::nullopt};

    const OdDbDatabase* database = m_document->GetDatabase();
    const int aunits = database != nullptr ? database->getAUNITS() : 0;
    const bool withKeywords = !m_keywords.GetKeywords().empty();
    CTqUnitsFormatter* units = GetUnitsFormatter();
    auto finish = [&](double angle)
    {
        if (orient || database == nullptr)
            *out = angle;
        else
            *out = CTqUtils::getRemAngleOf(angle, database->getANGDIR(), database->getANGBASE());
        return tqres::kOk;
    };
    // A typed angle is measured from ANGBASE in the ANGDIR sense, for both prompts: read
    // as the direction it names, the angle prompt then answers it counter-clockwise from
    // the base.
    auto readAngle = [&](const CTqString& text, double& angle)
    {
        auto read = [&](int units_) { return units->StringToOrient(angle, text, units_); };
        return read(aunits) == tqres::kOk || read(-1) == tqres::kOk;
    };
    // A number a program passes (LISP's command) is read as the same number typed, so
    // that the geometry does not depend on which of the two gave it.
    auto passedAngle = [&](double number, double& angle)
    {
        if (CTqUtils::ConvertAngle(angle, number, aunits) != tqres::kOk)
            return false;
        angle = units->TypedToOrient(angle);
        return true;
    };
    auto textAnswer = [&](const CTqString& text) -> int
    {
        const int outcome = textOutcome(text, defaultValue != nullptr, flags);
        if (outcome == tqres::kOk)
            *out = *defaultValue;
        return outcome;
    };
    // An entity name or the like queued by the parser: passed on as text; 0 for a
    // value without a text form, which is refused and asked for again.
    auto passOn = [&](const OdResBufPtr& answer)
    {
        if (CTqUtils::ConvertToString(m_userInput, answer.get()) != tqres::kOk)
            return 0;
        keyword = m_userInput;
        return int(tqres::kKeyword);
    };
    // A typed answer has been echoed as typed; an angle that came otherwise (a program's
    // number) is echoed as the person would type it, in the drawing's angle units.
    auto echoAngle = [&](double angle)
    {
        CTqString shown;
        if (units->AngleToString(shown, angle, true) == tqres::kOk && !shown.empty())
            PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, shown));
    };
    // Keywords, cancel and errors end the input; a keyword is handed back.
    auto ends = [&](const OdResBufPtr& answer, int& code)
    {
        if (!EndsValueInput(answer, code))
            return false;
        if (code == tqres::kKeyword)
            keyword = m_userInput;
        return true;
    };

    OdGePoint3d first;
    if (basePoint == nullptr)
    {
        for (;;)
        {
            CTqUserIOTracker tracker(inputTracker);
            OdResBufPtr answer = WaitForValue(prompt, true, false, true, &tracker, trackers,
                                              [&](const CTqString& text)
                                              {
                                                  double angle = 0;
                                                  return readAngle(text, angle);
                                              });
            if (int code = tqres::kFailed; ends(answer, code))
                return code;
            const int kind = answer->restype();
            const bool typedText = kind == OdResBuf::kRtString;
            if (typedText)
            {
                PrintParameter(answer);
                const CTqString text(answer->getString());
                OdGePoint3d typed;
                double angle = 0;
                if (units->StringToPoint(typed, text, nullptr, nullptr) == tqres::kOk)
                    answer = OdResBuf::newRb(tqres::kRtPoint3d, typed);
                else if (readAngle(text, angle))
                    answer = OdResBuf::newRb(tqres::kRtAngle, angle);
                else if (const int outcome = textAnswer(text); outcome != 0)
                    return outcome;
            }
            else if (isNumber(kind))
            {
                double angle = 0;
                if (passedAngle(numberOf(answer), angle))
                    answer = OdResBuf::newRb(tqres::kRtAngle, angle);
            }
            else if (!isPoint(kind) && kind != tqres::kRtAngle)
            {
                if (const int passed = passOn(answer); passed != 0)
                    return passed;
            }
            if (m_userInput.empty())
                CTqUtils::ConvertToString(m_userInput, answer.get());
            if (answer->restype() == tqres::kRtAngle)
            {
                if (!typedText)
                    echoAngle(answer->getDouble());
                return finish(answer->getDouble());
            }
            if (isPoint(answer->restype()))
            {
                first = answer->getPoint3d();
                break;
            }
            ExactWrite(
                !errorText.isNull() ? errorText
                : withKeywords
                    ? userIOValuesIoTr("\nRequires valid numeric angle or two points, or option keyword.")
                    : userIOValuesIoTr("\nRequires valid numeric angle or two points."));
        }
    }
    else
        first = *basePoint;

    SetLastPoint(first);
    SetBasePoint(&first);
    const CTqString secondPrompt =
        basePoint != nullptr
            ? prompt
            : CTqString(L"<b>") + userIOValuesIoTr("Specify second point") + CTqString(L"</b>&raquo;");
    for (;;)
    {
        CTqUserIOLineTracker tracker(inputTracker, first, (flags & kDashedLine) != 0, false);
        OdResBufPtr answer = WaitForValue(secondPrompt, true, false, true, &tracker, trackers);
        bool typedNumber = false;
        if (int code = tqres::kFailed; ends(answer, code))
            return code;
        const int kind = answer->restype();
        const bool typedText = kind == OdResBuf::kRtString;
        if (typedText)
        {
            PrintParameter(answer);
            const CTqString text(answer->getString());
            OdGePoint3d typed;
            double number = 0;
            if (units->StringToPoint(typed, text, nullptr, &first) == tqres::kOk)
                answer = OdResBuf::newRb(tqres::kRtPoint3d, typed);
            else if (basePoint == nullptr &&
                     (units->StringToReal(number, text, false, false) == tqres::kOk ||
                      units->StringToReal(number, text, true, true) == tqres::kOk))
            {
                answer = OdResBuf::newRb(OdResBuf::kRtDouble, number);
                typedNumber = true;
            }
            else if (basePoint != nullptr && readAngle(text, number))
                answer = OdResBuf::newRb(tqres::kRtAngle, number);
            else if (const int outcome = textAnswer(text); outcome != 0)
                return outcome;
        }
        else if (kind == OdResBuf::kRtDouble || (basePoint != nullptr && isNumber(kind)))
        {
            double angle = 0;
            if (passedAngle(numberOf(answer), angle))
                answer = OdResBuf::newRb(tqres::kRtAngle, angle);
        }
        else if (isNumber(kind))
        {
            answer = OdResBuf::newRb(OdResBuf::kRtDouble, numberOf(answer));
            typedNumber = true;
        }
        else if (!isPoint(kind) && kind != tqres::kRtAngle)
        {
            if (const int passed = passOn(answer); passed != 0)
                return passed;
        }
        if (m_userInput.empty())
            CTqUtils::ConvertToString(m_userInput, answer.get());

        OdGePoint3d second;
        if (typedNumber && answer->restype() == OdResBuf::kRtDouble)
        {
            // A number after the first point is a distance along the rubber line.
            const OdGePoint3d base = GetBasePoint() != nullptr ? *GetBasePoint() : GetLastPoint();
            const OdGeVector3d direction = GetRubberLinePoint() - base;
            second = direction.length() > OdGeContext::gTol.equalPoint()
                         ? base + direction.normal() * answer->getDouble()
                         : base;
        }
        else if (answer->restype() == tqres::kRtAngle)
        {
            if (!typedText)
                echoAngle(answer->getDouble());
            return finish(answer->getDouble());
        }
        else if (isPoint(answer->restype()))
            second = answer->getPoint3d();
        else
        {
            ExactWrite(
                !errorText.isNull() ? errorText
                : withKeywords
                    ? userIOValuesIoTr("\nRequires valid numeric angle or second point, or option keyword.")
                    : userIOValuesIoTr("\nRequires valid numeric angle or second point."));
            continue;
        }
        const OdGeMatrix3d toPlane = WorldToWorkingPlaneMatrix();
        OdGePoint3d from = toPlane * first;
        OdGePoint3d to = toPlane * second;
        from.z = 0;
        to.z = 0;
        return finish(OdGeVector3d::kXAxis.angleTo(to - from, OdGeVector3d::kZAxis));
    }
}

int CTqUserIOImpl::GetDirection(const CTqString& prompt, const double* defaultValue,
                                const OdGePoint3d* basePoint, double* out,
                                CTqUserIO::CTqRange<double>* range, CTqEdInputTracker* inputTracker,
                                const CTqString& errorText, bool flag,
                                std::vector<CTqTracker*>* trackers, const OdGePlane* plane)
{
    const OdGePlane working = plane != nullptr ? *plane : GetWorkingPlane();
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    working.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d normal = xAxis.crossProduct(yAxis).normal();

    double planeDefault = 0;
    if (defaultValue != nullptr)
    {
        OdGeVector3d direction = OdGeVector3d::kXAxis;
        direction.transformBy(OdGeMatrix3d().setToRotation(*defaultValue, OdGeVector3d::kZAxis));
        direction.transformBy(OdGeMatrix3d::planeToWorld(normal));
        planeDefault = xAxis.angleTo(direction, normal);
    }
    double angle = 0;
    const int code = GetAngle(prompt, defaultValue != nullptr ? &planeDefault : nullptr, basePoint,
                              &angle, range, inputTracker, errorText, flag, trackers, plane);
    if (code != tqres::kOk)
        return code;
    OdGeVector3d direction = xAxis;
    direction.transformBy(OdGeMatrix3d().setToRotation(angle, normal));
    direction.transformBy(OdGeMatrix3d::worldToPlane(normal));
    if (out != nullptr)
        *out = OdGeVector3d::kXAxis.angleTo(direction, OdGeVector3d::kZAxis);
    return code;
}
