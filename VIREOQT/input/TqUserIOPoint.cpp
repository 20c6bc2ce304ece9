// Point input of the user input object: the point prompt, the loop that turns one
// answer into a point, the meaning of typed text and the drawing-limits check.

#include "input/TqUserIOImpl.h"

#include "app/TqAccess.h"
#include "commands/TqCommandWindow.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"
#include "input/TqUserIORecorder.h"
#include <TqRenderBase/CTqGetPointModifier.h>
#include "sysvars/TqDatabaseVariables.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqEdInputTracker.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqUserIOLineTracker.h>
#include <TqCommandsBase/CTqUserIOTracker.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdDxfCode.h>

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace
{

CTqString userIOPointIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

// Point modifiers offered for a typed text of at least minLength characters
// (every "_" removed).
struct Modifier
{
    int minLength;
    const wchar_t* global;
    const char* local;
};

const Modifier s_modifiers[] = {
    {2, L"_.X,.X", ".X,.X"},
    {2, L"_.Y,.Y", ".Y,.Y"},
    {2, L"_.Z,.Z", ".Z,.Z"},
    {2, L"_TT", "TT"},
    {2, L"_TK", "TK"},
    {3, L"_.XY,.XY", ".XY,.XY"},
    {3, L"_.XZ,.XZ", ".XZ,.XZ"},
    {3, L"_.YZ,.YZ", ".YZ,.YZ"},
    {3, L"_FROm", "FROm"},
    {3, L"_MTP", "MTP"},
    {3, L"_M2P,M2P", "M2P,M2P"},
    {3, L"_TRAcking", "TRAcking"},
    {3, L"_ENDpoint", "ENDpoint"},
    {3, L"_MIDpoint", "MIDpoint"},
    {3, L"_INTersection", "INTersection"},
    {3, L"_EXTension", "EXTension"},
    {3, L"_APPint", "APPint"},
    {3, L"_CENter", "CENter"},
    {3, L"_NODe", "NODe"},
    {3, L"_QUAdrant", "QUAdrant"},
    {3, L"_INSert", "INSert"},
    {3, L"_PERpend", "PERpend"},
    {3, L"_TANgent", "TANgent"},
    {3, L"_NEArest", "NEArest"},
    {3, L"_PARallel", "PARallel"},
    {3, L"_NONe", "NONe"},
    {4, L"_.XYZ,.XYZ", ".XYZ,.XYZ"},
};

bool isDrag(const CTqString& text)
{
    return text.equalNoCase(userIOPointIoTr("drag")) || text.equalNoCase(CTqString(L"_drag")) ||
           text.equalNoCase(CTqString(L"drag"));
}

// The distance-reading flag: read in the drawing's units for engineering and
// architectural units, and for decimal units unless feet or inches are typed.
bool inDrawingUnits(int lunits, const CTqString& text)
{
    if (lunits == 3 || lunits == 4)
        return true;
    if (lunits == 2)
        return text.find(L'\'') < 0 && text.find(L'"') < 0;
    return false;
}
} // namespace

OdGePoint3d CTqUserIOImpl::GetLastPoint() const
{
    if (const auto* drawing = dynamic_cast<const CTqDatabase*>(m_document->GetDatabase()))
        return drawing->getLASTPOINT();
    return OdGePoint3d();
}

void CTqUserIOImpl::SetLastPoint(const OdGePoint3d& point)
{
    if (auto* drawing = dynamic_cast<CTqDatabaseVariables*>(m_document->GetDatabase()))
        drawing->setLASTPOINTImpl(point);
}

int CTqUserIOImpl::GetPoint(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                            const OdGePoint3d* basePoint, OdGePoint3d* result,
                            CTqEdInputTracker* inputTracker, const CTqString& errorText,
                            bool lineTrackerFlag, std::vector<CTqTracker*>* trackers,
                            const OdGePlane* workingPlane)
{
    CTqInputLevel inputLevel(this);
    // LASTPOINT is settled also when the wait throws; the base point of the prompt
    // this one interrupted comes back, so that none outlives its prompt (ortho and
    // the coordinates refer to it).
    struct Level
    {
        CTqUserIOImpl* self;
        std::optional<OdGePoint3d> savedBase;
        bool restore = false;
        OdGePoint3d saved;
        ~Level()
        {
            self->SetBasePoint(savedBase ? &*savedBase : nullptr);
            if (restore)
                self->SetLastPoint(saved);
        }
    } level{this, GetBasePoint() != nullptr ? std::optional<OdGePoint3d>(*GetBasePoint())
                                            : std::nullopt};
    Fire_BeginGetPoint();
    // A deferred tangent waits only for the prompt that starts from it.
    if (m_deferredTangent &&
        (basePoint == nullptr || !basePoint->isEqualTo(m_deferredTangent->point)))
        m_deferredTangent.reset();
    SetBasePoint(basePoint);
    if (workingPlane != nullptr)
        SetWorkingPlane(*workingPlane);
    if (m_document->GetDatabase() == nullptr)
        return tqres::kFailed;

    std::unique_ptr<CTqUserIOTracker> tracker;
    if (basePoint != nullptr)
        tracker = std::make_unique<CTqUserIOLineTracker>(
            inputTracker, *basePoint, (InitgetFlags() & kDashedLine) != 0, lineTrackerFlag);
    else
        tracker = std::make_unique<CTqUserIOTracker>(inputTracker);

    level.saved = GetLastPoint();
    level.restore = true;
    if (basePoint != nullptr)
        SetLastPoint(*basePoint);

    bool pickDrag = false;
    if (trackers != nullptr)
        for (CTqTracker* extra : *trackers)
            if (extra != nullptr && extra->GetName() == L"CTqPickDragEnablerTracker")
            {
                pickDrag = true;
                break;
            }

    OdGePoint3d point = result != nullptr ? *result : OdGePoint3d();
    const int code = GetPointInternal(pickDrag, prompt, defaultPoint, &point, tracker.get(),
                                      errorText, trackers);
    if (code == tqres::kOk)
    {
        level.saved = point;
        // Temporary tracking points serve the point they helped to place.
        ClearPlacedOtrackBasePoints();
        if (inputTracker != nullptr)
            inputTracker->setValueFinal(point);
        if (result != nullptr)
            *result = point;
    }
    SetLastPoint(level.saved);
    level.restore = false;
    tracker.reset();
    Fire_EndGetPoint(code, point);
    return code;
}

int CTqUserIOImpl::GetPointInternal(bool pickDrag, const CTqString& prompt,
                                    const OdGePoint3d* defaultPoint, OdGePoint3d* result,
                                    CTqTracker* tracker, const CTqString& errorText,
                                    std::vector<CTqTracker*>* trackers)
{
    m_prompt = prompt;
    const bool numbersRefused = std::exchange(m_nextPointRefusesNumbers, false);
    OdGePoint3d point;
    auto wrongAnswer = [&]
    {
        if (!errorText.isNull())
            ExactWrite(errorText);
        else if (!m_keywords.GetKeywords().empty())
            ExactWrite(userIOPointIoTr("\nPoint or option keyword required."));
        else
            ExactWrite(userIOPointIoTr("\nInvalid point."));
    };
    auto finish = [&](int code)
    {
        if (CTqUserIOContext* context = GetCurrentIOContext())
            context->m_selectionHook = nullptr;
        if (code == tqres::kOk && result != nullptr)
            *result = point;
        if (m_recorder != nullptr && m_recorder->IsRecording())
            m_recorder->OnGetPointInternal(code, this, point);
        return code;
    };

    for (;;)
    {
        // A point modifier's own prompts replace the active prompt while they wait.
        m_prompt = prompt;
        m_userInput = CTqString(L"");
        OdResBufPtr answer = WaitForAnswer(prompt, true, pickDrag, false, tracker, trackers);
        if (answer->restype() == OdResBuf::kRtString)
        {
            CTqString text(answer->getString());
            text.trimRight(L" ");
            text.trimRight(L"\n");
            answer = ProcessKeywords(text, tracker, trackers, true);
        }
        const int flags = InitgetFlags();
        bool fromText = false;
        switch (answer->restype())
        {
        case OdResBuf::kRtNone:
            break;
        case tqres::kKeyword:
            PrintParameter(answer);
            return finish(tqres::kKeyword);
        case OdResBuf::kRtString:
        {
            PrintParameter(answer);
            const CTqString text(answer->getString());
            if (isDrag(text))
            {
                if (tracker != nullptr && tracker->GetName().equalNoCase(L"CTqUserIOTracker"))
                    if (CTqEdInputTracker* user =
                            static_cast<CTqUserIOTracker*>(tracker)->GetUserTracker())
                        user->EnablePreview(true);
                continue;
            }
            CTqUnitsFormatter* units = GetUnitsFormatter();
            CTqUnitsFormatter::_Flags read = CTqUnitsFormatter::kNone;
            OdGePoint3d typed;
            double number = 0;
            if (units->StringToPoint(typed, text, &read, nullptr) == tqres::kOk)
            {
                answer = OdResBuf::newRb(5009, typed);
                fromText = true;
            }
            else if (units->StringToDistance(number, text,
                                             inDrawingUnits(units->GetLUNITS(), text)) == tqres::kOk)
                answer = OdResBuf::newRb(OdResBuf::kRtDouble, number);
            else if (text.empty())
            {
                if (defaultPoint != nullptr)
                {
                    point = *defaultPoint;
                    return finish(tqres::kOk);
                }
                if ((flags & kAnyText) != 0 || (flags & kNoEmpty) == 0)
                    return finish(tqres::kKeyword);
            }
            else if ((flags & kAnyText) != 0)
                return finish(tqres::kKeyword);
            break;
        }
        case tqres::kCancel:
        case 5019:
            PrintParameter(OdResBuf::newRb(tqres::kCancel));
            return finish(tqres::kCancel);
        case tqres::kFailed:
            // A point modifier's own prompt that failed has told so already: the request
            // it ends adds nothing.
            if (m_prompt == prompt)
                PrintParameter(answer);
            return finish(tqres::kFailed);
        case 5002:
        case 5009:
            break;
        case OdResBuf::kRtDouble:
        {
            PrintParameter(answer);
            CTqUtils::ConvertToString(m_userInput, answer.get());
            break;
        }
        case 5003:
        case 5010:
            PrintParameter(answer);
            CTqUtils::ConvertToString(m_userInput, answer.get());
            answer = OdResBuf::newRb(OdResBuf::kRtDouble, double(answer->getInt64()));
            break;
        default:
        {
            CTqUserIOContext* context = GetCurrentIOContext();
            int code = tqres::kFailed;
            if (context != nullptr && context->m_selectionHook != nullptr &&
                context->m_selectionHook(answer, code, this))
                return finish(code);
            // A value without a text form is refused below and asked for again.
            if (CTqUtils::ConvertToString(m_userInput, answer.get()) == tqres::kOk)
                answer = OdResBuf::newRb(OdResBuf::kRtString, OdString(m_userInput));
            break;
        }
        }

        switch (OdDxfCode::_getType(answer->restype()))
        {
        case OdDxfCode::Double:
        {
            if ((flags & kAnyText) != 0)
                return finish(tqres::kKeyword);
            if (numbersRefused)
            {
                wrongAnswer();
                continue;
            }
            OdGePoint3d base = GetLastPoint();
            if (GetOtrackPoint() != nullptr)
            {
                OdGePoint3d tracked;
                std::vector<OtrackCurve> curves;
                GetOtrackPointAndCurves(tracked, curves);
                if (curves.size() == 1)
                    base = curves.front().basePoint;
                else if (GetBasePoint() != nullptr)
                    base = *GetBasePoint();
            }
            else if (GetBasePoint() != nullptr)
                base = *GetBasePoint();
            const OdGeVector3d direction = GetRubberLinePoint() - base;
            point = direction.length() > OdGeContext::gTol.equalPoint()
                        ? base + direction.normal() * answer->getDouble()
                        : base;
            break;
        }
        case OdDxfCode::Point:
        {
            point = answer->getPoint3d();
            CTqExpressionParser* parser = GetParameterParser();
            if (!fromText && parser != nullptr && parser->IsUCS())
                GetUnitsFormatter()->UcsToWorld(point);
            break;
        }
        default:
            wrongAnswer();
            continue;
        }
        if (!CheckLimits(point))
        {
            ExactWrite(GetInitGetErrorPrompt(kPoint));
            continue;
        }
        return finish(tqres::kOk);
    }
}

void CTqUserIOImpl::DeferTangent(const OdGePoint3d& point, const OdGePoint3d& pick,
                                 const OdDbObjectId& curve)
{
    m_deferredTangent = DeferredTangent{point, pick, curve};
}

bool CTqUserIOImpl::SettleDeferredPoint(const OdGePoint3d& point, const OdGePoint3d& from,
                                        OdGePoint3d& settled)
{
    if (!m_deferredTangent || !m_deferredTangent->point.isEqualTo(point))
        return false;
    const DeferredTangent deferred = *std::exchange(m_deferredTangent, std::nullopt);
    OdDbEntityPtr curve = OdDbEntity::cast(deferred.curve.openObject().get());
    OdGePoint3dArray tangents;
    if (curve.isNull() ||
        curve->getOsnapPoints(OdDb::kOsModeTan, 0, deferred.pick, from, OdGeMatrix3d(), tangents) !=
            eOk ||
        tangents.isEmpty())
        return false;
    const auto nearest = std::min_element(
        tangents.begin(), tangents.end(), [&](const OdGePoint3d& a, const OdGePoint3d& b)
        { return a.distanceTo(deferred.pick) < b.distanceTo(deferred.pick); });
    settled = *nearest;
    return true;
}

OdResBufPtr CTqUserIOImpl::RunPointModifier(const CTqString& modifier, CTqTracker* tracker,
                                            std::vector<CTqTracker*>* trackers)
{
    CTqGetPointModifier run(this, tracker, trackers);
    OdGePoint3d point;
    int code = tqres::kFailed;
    const CTqString name = modifier.toQString().toUpper();
    const struct
    {
        const wchar_t* keyword;
        CTqInputContext::InputModifierType type;
        CTqGetPointModifier::_Mode mode;
    } filters[] = {
        {L"_.X", CTqInputContext::kModifierFilterX, CTqGetPointModifier::kX},
        {L"_.Y", CTqInputContext::kModifierFilterY, CTqGetPointModifier::kY},
        {L"_.Z", CTqInputContext::kModifierFilterZ, CTqGetPointModifier::kZ},
        {L"_.XY", CTqInputContext::kModifierFilterXY, CTqGetPointModifier::kXY},
        {L"_.XZ", CTqInputContext::kModifierFilterXZ, CTqGetPointModifier::kXZ},
        {L"_.YZ", CTqInputContext::kModifierFilterYZ, CTqGetPointModifier::kYZ},
        {L"_.XYZ", CTqInputContext::kModifierFilterXYZ, CTqGetPointModifier::kXYZ},
    };
    const auto filter = std::find_if(std::begin(filters), std::end(filters),
                                     [&](const auto& entry) { return name == entry.keyword; });
    // A list (the modifiers' own comma parts are gone by now) names several snaps.
    if (run.IsOsnapMode(name, nullptr) || name.find(L',') >= 0)
        code = run.DoOsnap(name, &point);
    else if (filter != std::end(filters))
        code = run.DoGetPoint(filter->type, filter->mode, &point);
    else if (name == L"_FROM")
        code = run.DoFrom(&point);
    else if (name == L"_MTP" || name == L"_M2P")
        code = run.DoMTP(&point);
    else if (name == L"_TRACKING" || name == L"_TK")
        code = run.DoTrack(&point);
    else if (name == L"_TT")
        code = run.DoTempTrackPoint(CTqInputContext::kModifierTempTrackPoint, &point);
    if (code == tqres::kOk)
        return OdResBuf::newRb(5009, point);
    return OdResBuf::newRb(code);
}

OdResBufPtr CTqUserIOImpl::ProcessKeywords(const CTqString& text, CTqTracker* tracker,
                                           std::vector<CTqTracker*>* trackers, bool withModifiers)
{
    CTqString typed = text;
    if (withModifiers)
    {
        std::vector<CTqTracker*> filtered;
        if (trackers != nullptr)
            for (CTqTracker* extra : *trackers)
                if (extra != nullptr && !extra->GetName().equalNoCase(L"CTqFilterTracker"))
                    filtered.push_back(extra);
        CTqString bare = text;
        bare.replace(CTqString(L"_"), CTqString(L""));
        std::vector<CTqString> globals;
        std::vector<CTqString> locals;
        for (const Modifier& modifier : s_modifiers)
            if (bare.length() >= modifier.minLength)
            {
                globals.emplace_back(modifier.global);
                locals.emplace_back(QCoreApplication::translate(
                    "CTqUserIOImpl", modifier.local,
                    "[PROCESS MODIFIER] Command Option: Upper- and Lowercase letters are "
                    "relevant."));
            }
        CTqKeywordsResolver modifiers;
        modifiers.SetKeywords(globals, locals);
        CTqString found;
        OdArray<int> matches;
        bool matched = !globals.empty() && modifiers.FindKeyword(text, found, matches) == 1;
        if (matched)
        {
            const int comma = found.find(L',');
            if (comma >= 0)
                found = found.left(comma);
        }
        else if (text.find(L',') >= 0)
        {
            // Several snaps at once ("end,cen"): every part must name one snap.
            const CTqGetPointModifier names(this, nullptr, nullptr);
            QStringList snaps;
            for (const QString& part : text.toQString().split(QLatin1Char(',')))
            {
                CTqString one;
                OdArray<int> partMatches;
                const CTqString word(part.trimmed());
                CTqString bareWord = word;
                bareWord.replace(CTqString(L"_"), CTqString(L""));
                if (bareWord.length() < 3 || modifiers.FindKeyword(word, one, partMatches) != 1 ||
                    !names.IsOsnapMode(one, nullptr))
                {
                    snaps.clear();
                    break;
                }
                snaps << one.toQString();
            }
            matched = snaps.size() > 1;
            if (matched)
                found = CTqString(snaps.join(QLatin1Char(',')));
        }
        if (matched)
        {
            PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, OdString(text)));
            OdResBufPtr answer = RunPointModifier(found, tracker, &filtered);
            if (answer->restype() != tqres::kKeyword)
                return answer;
            typed = m_userInput;
        }
    }

    // An unmatched text stays in the user input as typed.
    m_userInput = typed;
    OdArray<int> matches;
    const int count = m_keywords.FindKeyword(typed, m_userInput, matches);
    if (count == 1)
    {
        // A keyword result has no text of its own to echo: the answer that chose it
        // stands under the prompt as it was given, unless the command line shows it.
        CTqMainWindowImpl* main = TqMainWindow();
        CTqCommandWindow* window = main != nullptr ? main->GetCommandWindow() : nullptr;
        if (!IsOutputSuppressed() && (window == nullptr || !window->HasLiteralInput(m_document)))
            ExactWrite((typed + CTqString(L"\n")).EncodeHTML());
        return OdResBuf::newRb(tqres::kKeyword);
    }
    if (count == 0)
        return OdResBuf::newRb(OdResBuf::kRtString, OdString(typed));
    CTqString resolved;
    const int code = ProcessAmbiguousKeywords(this, m_keywords, matches, resolved);
    return OdResBuf::newRb(code == tqres::kOk ? tqres::kKeyword : code);
}

bool CTqUserIOImpl::CheckLimits(const OdGePoint3d& point)
{
    const OdDbDatabase* database = m_document->GetDatabase();
    if (database == nullptr || !database->getLIMCHECK() || (InitgetFlags() & kNoLimitsCheck) != 0)
        return true;
    // A point given in a paper-space view is held to the paper-space limits.
    const bool paperSpace = !database->getTILEMODE() && database->getCVPORT() == 1;
    const OdGePoint2d low = paperSpace ? database->getPLIMMIN() : database->getLIMMIN();
    const OdGePoint2d high = paperSpace ? database->getPLIMMAX() : database->getLIMMAX();
    return low.x <= point.x && point.x <= high.x && low.y <= point.y && point.y <= high.y;
}
