#include <TqRenderBase/CTqGetPointModifier.h>

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOExtendedIntersectionTracker.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqDatabase.h>
#include "documents/TqInferencePointManager.h"
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqUserIOLineTracker.h>

#include <OdDb/OdDbDatabase.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

std::deque<CTqGetPointModifier::Record> CTqGetPointModifier::s_Stack;

namespace
{
const int s_pointModifierAnyText = 128;

CTqString pointModifierTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqGetPointModifier", text));
}

// The snap keywords in the order names are matched, with their modes.
struct PointModifierSnap
{
    const wchar_t* keyword;
    CTqOsnapPoint::OsnapMode mode;
};
const PointModifierSnap s_pointModifierSnaps[] = {
    {L"_ENDpoint", CTqOsnapPoint::kEndpoint},
    {L"_MIDpoint", CTqOsnapPoint::kMidpoint},
    {L"_INTersection", CTqOsnapPoint::kIntersection},
    {L"_EXTension", CTqOsnapPoint::kExtension},
    {L"_APPint", CTqOsnapPoint::kApparentIntersection},
    {L"_CENter", CTqOsnapPoint::kCenter},
    {L"_NODe", CTqOsnapPoint::kNode},
    {L"_QUAdrant", CTqOsnapPoint::kQuadrant},
    {L"_INSert", CTqOsnapPoint::kInsertion},
    {L"_PERpend", CTqOsnapPoint::kPerpendicular},
    {L"_TANgent", CTqOsnapPoint::kTangent},
    {L"_NEArest", CTqOsnapPoint::kNearest},
    {L"_PARallel", CTqOsnapPoint::kParallel},
    {L"_NONe", CTqOsnapPoint::kNone},
};

struct PointModifierName
{
    int mode;
    const char* name;
};
const PointModifierName s_pointModifierNames[] = {
    {CTqOsnapPoint::kNone, QT_TRANSLATE_NOOP("CTqGetPointModifier", "None")},
    {CTqOsnapPoint::kEndpoint, QT_TRANSLATE_NOOP("CTqGetPointModifier", "End point")},
    {CTqOsnapPoint::kMidpoint, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Midpoint")},
    {CTqOsnapPoint::kCenter, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Center point")},
    {CTqOsnapPoint::kNode, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Node")},
    {CTqOsnapPoint::kQuadrant, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Quadrant point")},
    {CTqOsnapPoint::kIntersection, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Intersection")},
    {CTqOsnapPoint::kInsertion, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Insert")},
    {CTqOsnapPoint::kPerpendicular, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Perpendicular")},
    {CTqOsnapPoint::kTangent, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Tangent")},
    {CTqOsnapPoint::kNearest, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Nearest")},
    {CTqOsnapPoint::kApparentIntersection,
     QT_TRANSLATE_NOOP("CTqGetPointModifier", "Virtual intersection")},
    {CTqOsnapPoint::kExtension, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Extension")},
    {CTqOsnapPoint::kParallel, QT_TRANSLATE_NOOP("CTqGetPointModifier", "Parallel")},
};

// The letters of the coordinates in a filter mask, in the order X, Y, Z.
CTqString pointModifierLetters(int mask)
{
    CTqString letters(L"");
    if ((mask & CTqGetPointModifier::kX) != 0)
        letters += CTqString(L"X");
    if ((mask & CTqGetPointModifier::kY) != 0)
        letters += CTqString(L"Y");
    if ((mask & CTqGetPointModifier::kZ) != 0)
        letters += CTqString(L"Z");
    return letters;
}
} // namespace

CTqGetPointModifier::CTqGetPointModifier(CTqUserIOImpl* io, CTqTracker* tracker,
                                         std::vector<CTqTracker*>* trackers)
    : m_io(io), m_tracker(tracker)
{
    if (trackers != nullptr)
        m_trackers = *trackers;
}

CTqGetPointModifier::~CTqGetPointModifier()
{
    if (m_running)
    {
        int code = tqres::kFailed;
        EndModifier(code);
    }
}

const CTqGetPointModifier::_Type* CTqGetPointModifier::GetType()
{
    return s_Stack.empty() ? nullptr : &s_Stack.back().type;
}

const CTqGetPointModifier::_Mode* CTqGetPointModifier::GetMode()
{
    return s_Stack.empty() ? nullptr : &s_Stack.back().mode;
}

void CTqGetPointModifier::BeginModifier(CTqInputContext::InputModifierType, _Type type, _Mode mode,
                                        int snapMode)
{
    s_Stack.push_back(Record{type, mode, snapMode});
    m_running = true;
    m_savedFlags = m_io->GetInitGetFlags();
    m_savedGlobal = m_io->GetKeywordsResolver().GetKeywords();
    m_savedLocal = m_io->GetKeywordsResolver().GetKeywordsLocal();
    m_savedOtrack = m_io->IsOtrackCalculationEnabled();
    m_savedOsnap = m_io->IsOsnapCalculationEnabled();
    m_savedOSMODE = m_io->GetCurrentOSMODE();
    const CTqUserIOContext* context = m_io->GetCurrentIOContext();
    m_savedSelectionHook = context != nullptr ? context->m_selectionHook : nullptr;
}

void CTqGetPointModifier::EndModifier(int&)
{
    if (!m_running)
        return;
    m_running = false;
    if (!s_Stack.empty())
        s_Stack.pop_back();
    // The snap point found for the modifier stays the manager's current one.
    const CTqOsnapPointImpl* current = m_io->GetOsnapPoint(false);
    const std::unique_ptr<CTqOsnapPointImpl> kept =
        current != nullptr ? std::make_unique<CTqOsnapPointImpl>(*current) : nullptr;
    m_io->Initget(m_savedFlags, m_savedGlobal, m_savedLocal);
    m_io->SetCurrentOSMODE(m_savedOSMODE);
    m_io->EnableOtrackCalculation(m_savedOtrack);
    m_io->EnableOsnapCalculation(m_savedOsnap);
    m_io->SetOsnapPoint(kept.get());
    if (CTqUserIOContext* context = m_io->GetCurrentIOContext())
        context->m_selectionHook = m_savedSelectionHook;
}

int CTqGetPointModifier::GetOsnapMode(const CTqString& name, CTqOsnapPoint::OsnapMode& mode) const
{
    const QString typed = name.toQString().toUpper();
    int matches = 0;
    for (const PointModifierSnap& snap : s_pointModifierSnaps)
        if (!typed.isEmpty() && QString::fromWCharArray(snap.keyword).toUpper().startsWith(typed))
        {
            ++matches;
            mode = snap.mode;
        }
    return matches == 1 ? tqres::kOk : tqres::kFailed;
}

bool CTqGetPointModifier::IsOsnapMode(const CTqString& name, CTqOsnapPoint::OsnapMode* mode) const
{
    CTqOsnapPoint::OsnapMode found = CTqOsnapPoint::kNone;
    if (GetOsnapMode(name, found) != tqres::kOk)
        return false;
    if (mode != nullptr)
        *mode = found;
    return true;
}

CTqString CTqGetPointModifier::ConvertToString(const CTqOsnapPoint::OsnapMode& mode) const
{
    for (const PointModifierName& entry : s_pointModifierNames)
        if (entry.mode == mode)
            return pointModifierTr(entry.name);
    return pointModifierTr("ESnaps");
}

int CTqGetPointModifier::AskPoint(const CTqString& prompt, OdGePoint3d& point, CTqTracker* tracker)
{
    return m_io->GetPointInternal(false, prompt, nullptr, &point, tracker, CTqString(), &m_trackers);
}

void CTqGetPointModifier::WriteNotFound(CTqOsnapPoint::OsnapMode mode) const
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(
            CTqString(L"\n") +
                CTqString(pointModifierTr("No %1 found for specified point.")
                              .toQString()
                              .arg(ConvertToString(mode).toQString())),
            nullptr);
}

int CTqGetPointModifier::DoOsnap(const CTqString& name, OdGePoint3d* point)
{
    if (!s_Stack.empty() && s_Stack.back().type == kOsnap)
        return tqres::kRtNone;
    // Several snaps given at once ("_END,_CEN") each name one mode; together they take
    // the nearest point any of them finds.
    std::vector<CTqOsnapPoint::OsnapMode> modes;
    for (const QString& part : name.toQString().split(QLatin1Char(',')))
    {
        CTqOsnapPoint::OsnapMode one = CTqOsnapPoint::kNone;
        const int found = GetOsnapMode(CTqString(part.trimmed()), one);
        if (found != tqres::kOk)
            return found;
        if (std::find(modes.begin(), modes.end(), one) == modes.end())
            modes.push_back(one);
    }
    const CTqOsnapPoint::OsnapMode mode = modes.front();
    BeginModifier(CTqInputContext::kModifierOsnap, kOsnap, kNoCoordinate, mode);
    // The command's keywords stay available; any other text is an answer too.
    m_io->Initget(s_pointModifierAnyText, m_savedGlobal, m_savedLocal);
    m_io->EnableOtrackCalculation(false);
    m_io->EnableOsnapCalculation(true);
    *point = OdGePoint3d();
    int code = modes.size() > 1 ? DoOsnapSeveral(modes, point)
               : mode == CTqOsnapPoint::kIntersection ||
                       mode == CTqOsnapPoint::kApparentIntersection
                   ? DoOsnapIntersection(mode, point)
                   : DoOsnapNormal(mode, point);
    EndModifier(code);
    return code;
}

int CTqGetPointModifier::DoOsnapSeveral(const std::vector<CTqOsnapPoint::OsnapMode>& modes,
                                        OdGePoint3d* point)
{
    short osmode = 0;
    bool allTo = true;
    for (CTqOsnapPoint::OsnapMode mode : modes)
    {
        osmode = short(osmode | CTqUtils::ConvertToOSMODE(mode));
        allTo = allTo && (mode == CTqOsnapPoint::kPerpendicular ||
                          mode == CTqOsnapPoint::kTangent || mode == CTqOsnapPoint::kNearest ||
                          mode == CTqOsnapPoint::kParallel);
    }
    m_io->SetCurrentOSMODE(osmode);
    OdGePoint3d picked;
    const int code =
        AskPoint(CTqString(L"\n") + pointModifierTr(allTo ? "to " : "of "), picked, m_tracker);
    if (code != tqres::kOk)
        return code;
    const CTqOsnapPointImpl* snap = m_io->GetOsnapPoint(false);
    if (snap == nullptr || !snap->GetPoint().isEqualTo(picked) ||
        std::find(modes.begin(), modes.end(), snap->GetMode()) == modes.end())
    {
        m_io->SetPrimaryPoint(picked, false);
        snap = m_io->GetOsnapPoint(true);
    }
    if (snap != nullptr)
    {
        *point = snap->GetPoint();
        return tqres::kOk;
    }
    // Named together, the modes are the snaps as such.
    WriteNotFound(CTqOsnapPoint::OsnapMode(-1));
    return tqres::kRtNone;
}

int CTqGetPointModifier::DoOsnapNormal(CTqOsnapPoint::OsnapMode mode, OdGePoint3d* point)
{
    m_io->SetCurrentOSMODE(CTqUtils::ConvertToOSMODE(mode));
    CTqString prompt(L"\n");
    if (mode == CTqOsnapPoint::kPerpendicular || mode == CTqOsnapPoint::kTangent ||
        mode == CTqOsnapPoint::kNearest || mode == CTqOsnapPoint::kParallel)
        prompt += pointModifierTr("to ");
    else if (mode != CTqOsnapPoint::kNone)
        prompt += pointModifierTr("of ");
    OdGePoint3d picked;
    const int code = AskPoint(prompt, picked, m_tracker);
    if (code != tqres::kOk)
        return code;
    if (mode == CTqOsnapPoint::kNone)
    {
        *point = picked;
        return tqres::kOk;
    }
    if (mode == CTqOsnapPoint::kTangent && m_io->GetBasePoint() == nullptr)
        return DeferTangent(picked, point);
    if (mode == CTqOsnapPoint::kExtension || mode == CTqOsnapPoint::kParallel)
    {
        OdGePoint3d tracked;
        std::vector<CTqInputPointManagerImpl::OtrackCurve> curves;
        auto onPath = [&]
        {
            return m_io->GetOtrackPointAndCurves(tracked, curves) && curves.size() == 1 &&
                   curves.front().mode == mode;
        };
        // A typed point (or a pick off the path) is tracked where it lies, as a typed
        // point is snapped where it lies.
        if (!onPath() || !tracked.isEqualTo(picked))
        {
            m_io->SetPrimaryPoint(picked, false);
            m_io->ComputeOtrackPoint(picked, true);
        }
        if (onPath())
        {
            *point = tracked;
            return tqres::kOk;
        }
    }
    else
    {
        // A snap point under the cursor counts only for the point that was taken;
        // a typed point is snapped where it lies.
        const CTqOsnapPointImpl* snap = m_io->GetOsnapPoint(false);
        if (snap == nullptr || snap->GetMode() != mode || !snap->GetPoint().isEqualTo(picked))
        {
            m_io->SetPrimaryPoint(picked, false);
            snap = m_io->GetOsnapPoint(true);
        }
        if (snap != nullptr)
        {
            *point = snap->GetPoint();
            return tqres::kOk;
        }
    }
    WriteNotFound(mode);
    return tqres::kRtNone;
}

int CTqGetPointModifier::DeferTangent(const OdGePoint3d& picked, OdGePoint3d* point)
{
    m_io->SetCurrentOSMODE(CTqUtils::ConvertToOSMODE(CTqOsnapPoint::kNearest));
    m_io->SetPrimaryPoint(picked, false);
    const CTqOsnapPointImpl* nearest = m_io->GetOsnapPoint(true);
    if (nearest == nullptr)
    {
        WriteNotFound(CTqOsnapPoint::kTangent);
        return tqres::kRtNone;
    }
    *point = nearest->GetPoint();
    // A curve inside a block is seen through its reference: only a curve of the space
    // itself waits for its tangent.
    if (nearest->GetFirstPath().size() == 1)
        m_io->DeferTangent(*point, picked, nearest->GetFirstPath()[0]);
    return tqres::kOk;
}

int CTqGetPointModifier::DoOsnapIntersection(CTqOsnapPoint::OsnapMode mode, OdGePoint3d* point)
{
    CTqUserIOExtendedIntersectionTracker tracker(m_tracker, mode);
    CTqView* view = m_io->GetTqDocumentImpl()->GetActiveTqView();
    // The pick is where the intersection is looked for; a true one under it is
    // taken at once.
    auto settle = [this, mode](const OdGePoint3d& picked)
    {
        const CTqOsnapPointImpl* snap = m_io->GetOsnapPoint(false);
        m_io->SetPrimaryPoint(picked, false);
        if (snap == nullptr || snap->GetMode() != mode || !snap->GetPoint().isEqualTo(picked))
            m_io->GetOsnapPoint(true);
    };

    m_io->SetCurrentOSMODE(CTqUtils::ConvertToOSMODE(mode));
    OdGePoint3d picked;
    int code = AskPoint(CTqString(L"\n") + pointModifierTr("of "), picked, &tracker);
    if (code != tqres::kOk)
        return code;
    settle(picked);
    tracker.UpdateInternal(m_io, view);
    if (tracker.IsIntersectionFound())
    {
        *point = tracker.GetIntersectionPoint();
        return tqres::kOk;
    }
    if (!tracker.GetFirstObject().objectIds().isEmpty())
    {
        m_io->SetCurrentOSMODE(CTqUtils::ConvertToOSMODE(mode));
        tracker.SetSecondStage(true);
        code = AskPoint(pointModifierTr("and "), picked, &tracker);
        if (code != tqres::kOk)
            return code;
        m_io->SetPrimaryPoint(picked, false);
        tracker.UpdateInternal(m_io, view);
        if (tracker.IsIntersectionFound())
        {
            *point = tracker.GetIntersectionPoint();
            return tqres::kOk;
        }
    }
    WriteNotFound(mode);
    return tqres::kRtNone;
}

int CTqGetPointModifier::DoGetPoint(CTqInputContext::InputModifierType modifierType, _Mode mode,
                                    OdGePoint3d* point)
{
    if (!s_Stack.empty() && s_Stack.back().type == kFilter)
    {
        // A filter typed at a filter's prompt switches that filter.
        s_Stack.back().mode = mode;
        return tqres::kOk;
    }
    BeginModifier(modifierType, kFilter, mode, -1);
    int remaining = kXYZ;
    bool first = true;
    int code = tqres::kOk;
    OdGePoint3d result;
    for (;;)
    {
        const int current = s_Stack.back().mode;
        const CTqString prompt =
            first || remaining == kXYZ
                ? CTqString(L"\n") + pointModifierTr("of ")
                : CTqString(pointModifierTr("(need %1) ")
                                .toQString()
                                .arg(pointModifierLetters(remaining).toQString()));
        m_io->Initget(0, m_savedGlobal, m_savedLocal);
        OdGePoint3d answer;
        code = AskPoint(prompt, answer, m_tracker);
        if (code != tqres::kOk)
            break;
        if (s_Stack.back().mode != current)
        {
            first = true;
            continue;
        }
        const int taken = first ? current : remaining;
        const bool oneLeft = remaining == kX || remaining == kY || remaining == kZ;
        if (!first && oneLeft)
        {
            // A number typed for the last coordinate is that coordinate.
            double number = 0.0;
            if (m_io->GetUnitsFormatter()->StringToDistance(number, m_io->GetUserInput(), true) ==
                tqres::kOk)
                answer = OdGePoint3d(number, number, number);
        }
        if ((taken & kX) != 0)
            result.x = answer.x;
        if ((taken & kY) != 0)
            result.y = answer.y;
        if ((taken & kZ) != 0)
            result.z = answer.z;
        remaining &= ~taken;
        if (remaining == 0)
        {
            *point = result;
            break;
        }
        first = false;
    }
    EndModifier(code);
    return code;
}

int CTqGetPointModifier::DoFrom(OdGePoint3d* point)
{
    BeginModifier(CTqInputContext::kModifierFrom, kFrom, kNoCoordinate, -1);
    m_io->Initget(0, std::vector<CTqString>(), std::vector<CTqString>());
    *point = OdGePoint3d();
    OdGePoint3d base;
    int code = AskPoint(CTqString(L"\n") + pointModifierTr("Base point"), base, m_tracker);
    if (code == tqres::kOk)
    {
        // Relative offsets and direct distances start at the base point.
        if (auto* drawing = dynamic_cast<CTqDatabase*>(m_io->GetTqDocumentImpl()->GetDatabase()))
            drawing->setLASTPOINT(base);
        const OdGePoint3d* before = m_io->GetBasePoint();
        const std::unique_ptr<OdGePoint3d> saved =
            before != nullptr ? std::make_unique<OdGePoint3d>(*before) : nullptr;
        m_io->SetBasePoint(&base);
        struct RestoreBase
        {
            CTqUserIOImpl* io;
            const OdGePoint3d* saved;
            ~RestoreBase() { io->SetBasePoint(saved); }
        } restore{m_io, saved.get()};
        code = AskPoint(pointModifierTr("(Offset)"), *point, m_tracker);
    }
    EndModifier(code);
    return code;
}

int CTqGetPointModifier::DoMTP(OdGePoint3d* point)
{
    BeginModifier(CTqInputContext::kModifierMidBetween, kMidBetween, kNoCoordinate, -1);
    m_io->Initget(s_pointModifierAnyText, std::vector<CTqString>(), std::vector<CTqString>());
    *point = OdGePoint3d();
    OdGePoint3d first;
    OdGePoint3d second;
    int code = AskPoint(CTqString(L"\n") + pointModifierTr("First point of mid"), first, m_tracker);
    if (code == tqres::kOk)
        code = AskPoint(CTqString(L"\n") + pointModifierTr("Second point of mid"), second,
                        m_tracker);
    if (code == tqres::kOk)
        *point = OdGePoint3d((first.x + second.x) * 0.5, (first.y + second.y) * 0.5,
                             (first.z + second.z) * 0.5);
    EndModifier(code);
    return code;
}

int CTqGetPointModifier::DoTrack(OdGePoint3d* point)
{
    BeginModifier(CTqInputContext::kModifierTracking, kTracking, kNoCoordinate, -1);
    m_io->Initget(s_pointModifierAnyText, std::vector<CTqString>(), std::vector<CTqString>());
    m_io->EnableOtrackCalculation(false);
    OdGePoint3d last;
    int code = AskPoint(CTqString(L"\n") + pointModifierTr("First temporary point"), last, nullptr);
    while (code == tqres::kOk)
    {
        CTqUserIOLineTracker rubber(nullptr, last, false, false);
        OdGePoint3d next;
        code = AskPoint(
            CTqString(L"\n") + pointModifierTr("Next point (Press ENTER to end inferencing) "),
            next, &rubber);
        if (code == tqres::kOk)
            last = next;
        else if (code == tqres::kKeyword && m_io->GetUserInput().empty())
        {
            // ENTER ends the chain at its last point, which answers the prompt.
            *point = last;
            code = tqres::kOk;
            break;
        }
    }
    EndModifier(code);
    return code;
}

int CTqGetPointModifier::DoTempTrackPoint(CTqInputContext::InputModifierType modifierType,
                                          OdGePoint3d* point)
{
    // Refused at its own prompt: an error that ends the outer one and its point request.
    if (!s_Stack.empty() && s_Stack.back().type == kTempTrackPoint)
        return tqres::kFailed;
    BeginModifier(modifierType, kTempTrackPoint, kNoCoordinate, -1);
    m_io->Initget(s_pointModifierAnyText, m_savedGlobal, m_savedLocal);
    *point = OdGePoint3d();
    OdGePoint3d placed;
    int code = AskPoint(CTqString(L"\n") + pointModifierTr("Specify temporary point") +
                            CTqString(L": "),
                        placed, m_tracker);
    if (code == tqres::kOk)
    {
        CTqSystemServices* services = GetTqSystemServices();
        CTqInferencePointManager* inference =
            services != nullptr ? services->GetInferencePointManager() : nullptr;
        OdDbDatabase* database = m_io->GetTqDocumentImpl()->GetDatabase();
        if (inference != nullptr && database != nullptr)
            inference->Add(database, placed);
        m_io->AddOtrackBasePoint(
            CTqOsnapPointImpl(CTqOsnapPoint::kNone, placed, OdDbObjectIdArray(), OdDbObjectIdArray()),
            true);
        *point = placed;
        // The waiting prompt asks again, now with the point to track from.
        code = tqres::kRtNone;
    }
    EndModifier(code);
    return code;
}
