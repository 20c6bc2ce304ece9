// Distance, corner and zoom-scale input of the user input object: the two-point or
// typed distance, the opposite corner of a rubber frame, and the zoom factor of a
// typed scale.

#include "input/TqUserIOImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"

#include <Tq/CTqEdInputTracker.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqFrameTracker.h>
#include <TqCommandsBase/CTqUserIOLineTracker.h>
#include <TqCommandsBase/CTqUserIOTracker.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdDxfCode.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace
{

// Runs the prompts for a distance and for a frame's opposite corner, and works out a zoom factor
// from typed text. Both prompts open an input level, fire a begin event, and wait in a loop,
// repeating until an answer is usable or ends the request. Text goes through keyword processing
// first, then is tried as a point, then as a distance. Each prompt leaves through a local end
// function that writes the caller's result on success and fires the matching end event, while a
// local Level object puts LASTPOINT back. The zoom calculation asks nothing, but can change a
// viewport directly.
CTqString userIODistanceIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

// One answer of a distance or corner wait, sorted by what it means.
struct Answer
{
    // The kind starts as kInvalid, so an answer that no branch sorts is refused rather than taken
    // as a value.
    enum Kind
    {
        kNumber,
        kPoint,
        kEnd,     // the request ends with code
        kInvalid, // refused; the prompt repeats
        kOther    // an answer of another kind, its text in the user input
    } kind = kInvalid;
    // Meaningful for kNumber alone; a failed text conversion may have touched it, so test kind
    // first. The same goes for point and kPoint.
    double number = 0;
    OdGePoint3d point;
    // Read together with kEnd; the other kinds leave it at kOk, which says nothing about the
    // answer.
    int code = tqres::kOk;
};
} // namespace

// Returns kOk with the corner in result, or kKeyword, kCancel or kFailed with result untouched. A
// number is accepted too and is measured from firstCorner towards the current rubber line point.
// firstCorner is required, while defaultPoint, result and trackers may be null.
int CTqUserIOImpl::GetCorner(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                             const OdGePoint3d* firstCorner, OdGePoint3d* result,
                             CTqEdInputTracker* inputTracker, const CTqString& errorText,
                             std::vector<CTqTracker*>* trackers, const OdGePlane* workingPlane)
{
    // Declared before level and so destroyed after it: LASTPOINT and the tracker list are settled
    // while this input level still exists.
    CTqInputLevel inputLevel(this);
    OdGePoint3d point = defaultPoint != nullptr ? *defaultPoint : OdGePoint3d();
    std::vector<CTqTracker*> localTrackers;
    // The frame needs a list to be drawn from, so a local one stands in when the caller passes
    // none.
    std::vector<CTqTracker*>* list = trackers != nullptr ? trackers : &localTrackers;
    // The level closes, the frame leaves the list and LASTPOINT is settled on every
    // way out, a throwing wait included.
    struct Level
    {
        CTqUserIOImpl* self;
        std::vector<CTqTracker*>* list;
        CTqTracker* frame = nullptr;
        bool restore = false;
        OdGePoint3d saved;
        ~Level()
        {
            // frame is declared later than level, so it is already destroyed when this runs. The
            // erase compares addresses and must not call through the pointer; the caller's other
            // trackers stay in the list.
            if (frame != nullptr)
                list->erase(std::remove(list->begin(), list->end(), frame), list->end());
            if (restore)
                self->SetLastPoint(saved);
        }
    } level{this, list};
    if (workingPlane != nullptr)
        SetWorkingPlane(*workingPlane);
    Fire_BeginGetCorner();
    m_prompt = prompt;
    // Every return after the begin event goes through here, which keeps begin and end events
    // paired. The end event also carries point on failure, and it fires before level restores
    // LASTPOINT.
    auto end = [&](int code)
    {
        if (code == tqres::kOk && result != nullptr)
            *result = point;
        Fire_EndGetCorner(code, point);
        return code;
    };
    // Checked after the begin event so that the end event still matches it, and before LASTPOINT
    // is touched, so there is nothing to restore.
    if (firstCorner == nullptr || m_document->GetDatabase() == nullptr)
        return end(tqres::kFailed);

    OdArray<OdGePoint3d> corners;
    corners.append(*firstCorner);
    const bool dashed = (InitgetFlags() & kDashedLine) != 0;
    CTqFrameTracker frame(CTqFrameTracker::kFrameCorners,
                          static_cast<CTqFrameTracker::_ColorMode>(dashed ? -1 : -2), corners);
    list->push_back(&frame);
    level.frame = &frame;
    // The old value must be read before SetLastPoint below replaces it, otherwise the destructor
    // would restore the first corner even after a cancel.
    level.saved = GetLastPoint();
    level.restore = true;
    SetLastPoint(*firstCorner);

    for (;;)
    {
        // Cleared for each round; text left from a refused answer would otherwise pass the empty
        // test below and be reported for the new one.
        m_userInput = CTqString(L"");
        CTqUserIOTracker tracker(inputTracker);
        OdResBufPtr answer = WaitForAnswer(prompt, true, false, false, &tracker, list);
        const int flags = InitgetFlags();
        if (answer->restype() == OdResBuf::kRtString)
        {
            CTqString text(answer->getString());
            // Spaces go first, then line ends, so "10\n" followed by spaces becomes "10" before
            // keywords and numbers are looked for.
            text.trimRight(L" ");
            text.trimRight(L"\n");
            answer = ProcessKeywords(text, &frame, list, true);
        }
        // A keyword keeps the user input that is already there; other answers get a text form if
        // none was set.
        if (m_userInput.empty() && answer->restype() != tqres::kKeyword)
            CTqUtils::ConvertToString(m_userInput, answer.get());
        switch (answer->restype())
        {
        case tqres::kKeyword:
            PrintParameter(answer);
            return end(tqres::kKeyword);
        // 5019 ends the request just as kCancel does, and a fresh kCancel buffer is printed so
        // that both look the same.
        case tqres::kCancel:
        case 5019:
            PrintParameter(OdResBuf::newRb(tqres::kCancel));
            return end(tqres::kCancel);
        case tqres::kFailed:
            PrintParameter(answer);
            return end(tqres::kFailed);
        case 5002:
        case 5009:
            break;
        case 5003:
        case 5010:
            PrintParameter(answer);
            // Integers become reals here, so 5 and 5.0 take the same path in the second switch.
            answer = OdResBuf::newRb(OdResBuf::kRtDouble, double(answer->getInt64()));
            break;
        case OdResBuf::kRtDouble:
            PrintParameter(answer);
            break;
        case OdResBuf::kRtString:
        {
            PrintParameter(answer);
            const CTqString text(answer->getString());
            CTqUnitsFormatter* units = GetUnitsFormatter();
            OdGePoint3d typed;
            double number = 0;
            // The point is tried first, so text that can be read both ways counts as a point.
            // Coordinates are read relative to firstCorner.
            if (units->StringToPoint(typed, text, nullptr, firstCorner) == tqres::kOk)
                answer = OdResBuf::newRb(5009, typed);
            else if (units->StringToDistance(number, text, true) == tqres::kOk)
                answer = OdResBuf::newRb(OdResBuf::kRtDouble, number);
            else if (text.empty())
            {
                // Empty input takes the default corner as it is, without the limits check that
                // other points go through.
                if (defaultPoint != nullptr)
                {
                    point = *defaultPoint;
                    // The destructor of level writes saved back, so replacing it here is what
                    // leaves LASTPOINT at the first corner.
                    level.saved = *firstCorner;
                    return end(tqres::kOk);
                }
                // Empty input without a default returns kKeyword unless kNoEmpty is set without
                // kAnyText; in that case the answer stays a string and is refused below.
                if ((flags & kAnyText) != 0 || (flags & kNoEmpty) == 0)
                    return end(tqres::kKeyword);
            }
            else if ((flags & kAnyText) != 0)
                return end(tqres::kKeyword);
            break;
        }
        default:
            // A value without a text form is refused below and asked for again.
            if (CTqUtils::ConvertToString(m_userInput, answer.get()) == tqres::kOk)
                answer = OdResBuf::newRb(OdResBuf::kRtString, OdString(m_userInput));
            break;
        }

        OdGePoint3d candidate;
        // By now an answer is a number, a point or something unusable, so this switch looks at the
        // value type instead of the single codes.
        switch (OdDxfCode::_getType(answer->restype()))
        {
        case OdDxfCode::Double:
        {
            // With the first corner at (0,0,0), the rubber line point at (3,4,0) and 10 typed, the
            // unit direction is (0.6,0.8,0) and the corner becomes (6,8,0). A negative number goes
            // the opposite way.
            const OdGeVector3d direction = GetRubberLinePoint() - *firstCorner;
            // Within tolerance of the first corner there is no direction to normalise, so the
            // candidate is the first corner itself.
            candidate = direction.length() > OdGeContext::gTol.equalPoint()
                            ? *firstCorner + direction.normal() * answer->getDouble()
                            : *firstCorner;
            break;
        }
        case OdDxfCode::Point:
            candidate = answer->getPoint3d();
            break;
        default:
            // The test is for null, not for empty: an empty but non-null errorText still replaces
            // the standard message.
            ExactWrite(!errorText.isNull() ? errorText : userIODistanceIoTr("\nInvalid point."));
            continue;
        }
        // point is set after this check, so a refused candidate never reaches result or the end
        // event.
        if (!CheckLimits(candidate))
        {
            ExactWrite(GetInitGetErrorPrompt(kPoint));
            continue;
        }
        point = candidate;
        // After success LASTPOINT stays at the first corner.
        level.saved = *firstCorner;
        return end(tqres::kOk);
    }
}

// Without basePoint the first prompt takes either a number, which ends the request, or a first
// point, which leads to a second prompt. With basePoint the first stage is skipped and prompt
// serves for the second point. result is written on kOk alone.
int CTqUserIOImpl::GetDist(const CTqString& prompt, const double* defaultDistance,
                           const OdGePoint3d* basePoint, double* result,
                           CTqUserIO::CTqRange<double>* range, CTqEdInputTracker* inputTracker,
                           const CTqString& errorText, bool lineTrackerFlag,
                           std::vector<CTqTracker*>* trackers, const OdGePlane* workingPlane)
{
    CTqInputLevel inputLevel(this);
    struct Level
    {
        CTqUserIOImpl* self;
        OdGePoint3d saved;
        bool restore = false;
        ~Level()
        {
            // Unlike GetCorner, the old LASTPOINT comes back after success as well.
            if (restore)
                self->SetLastPoint(saved);
        }
    } level{this};
    if (workingPlane != nullptr)
        SetWorkingPlane(*workingPlane);
    const bool dashed = (InitgetFlags() & kDashedLine) != 0;
    m_prompt = prompt;
    Fire_BeginGetDistance();
    // Shared by both stages and by readAnswer through capture; the end event reports it whatever
    // the code is.
    double distance = defaultDistance != nullptr ? *defaultDistance : 0.0;
    m_userInput = CTqString(L"");
    auto end = [&](int code)
    {
        if (code == tqres::kOk && result != nullptr)
            *result = distance;
        Fire_EndGetDistance(code, distance);
        return code;
    };
    if (m_document->GetDatabase() == nullptr)
        return end(tqres::kFailed);
    level.saved = GetLastPoint();
    level.restore = true;

    // Read once, before the first wait; it selects the longer error messages that also mention an
    // option keyword.
    const bool keywords = !m_keywords.GetKeywords().empty();
    auto orKeyword = [keywords](const char* plain, const char* withKeyword)
    { return userIODistanceIoTr(keywords ? withKeyword : plain); };

    // One answer: text is read as a point (relative to relativeTo), else as a number;
    // integers become reals; the user input holds the answer's text form.
    auto readAnswer = [&](const CTqString& shown, CTqTracker* tracker,
                          const OdGePoint3d* relativeTo, bool firstStage)
    {
        Answer out;
        m_userInput = CTqString(L"");
        OdResBufPtr answer = WaitForAnswer(shown, true, false, false, tracker, trackers);
        // Read after the wait and local to readAnswer; it decides about empty and free text, while
        // the outer flags decide about zero, sign and Z.
        const int flags = InitgetFlags();
        if (answer->restype() == OdResBuf::kRtString)
        {
            CTqString text(answer->getString());
            text.trimRight(L" ");
            text.trimRight(L"\n");
            // The first stage passes no tracker to keyword processing; the second passes its line
            // tracker.
            answer = ProcessKeywords(text, firstStage ? nullptr : tracker, trackers, true);
        }
        bool hasText = true;
        if (answer->restype() != tqres::kKeyword)
            hasText = CTqUtils::ConvertToString(m_userInput, answer.get()) == tqres::kOk;
        switch (answer->restype())
        {
        case tqres::kKeyword:
            PrintParameter(answer);
            out.kind = Answer::kEnd;
            out.code = tqres::kKeyword;
            return out;
        case tqres::kCancel:
        case 5019:
            PrintParameter(OdResBuf::newRb(tqres::kCancel));
            out.kind = Answer::kEnd;
            out.code = tqres::kCancel;
            return out;
        case tqres::kFailed:
            PrintParameter(answer);
            out.kind = Answer::kEnd;
            out.code = tqres::kFailed;
            return out;
        case 5002:
        case 5009:
            out.kind = Answer::kPoint;
            out.point = answer->getPoint3d();
            return out;
        case 5003:
        case 5010:
            PrintParameter(answer);
            out.kind = Answer::kNumber;
            out.number = double(answer->getInt64());
            return out;
        case OdResBuf::kRtDouble:
            PrintParameter(answer);
            out.kind = Answer::kNumber;
            out.number = answer->getDouble();
            return out;
        case OdResBuf::kRtString:
        {
            PrintParameter(answer);
            const CTqString text(answer->getString());
            CTqUnitsFormatter* units = GetUnitsFormatter();
            // relativeTo is null in the first stage and the first point in the second. As in
            // GetCorner, a point wins over a number.
            if (units->StringToPoint(out.point, text, nullptr, relativeTo) == tqres::kOk)
            {
                out.kind = Answer::kPoint;
                return out;
            }
            if (units->StringToDistance(out.number, text, true) == tqres::kOk)
            {
                out.kind = Answer::kNumber;
                return out;
            }
            if (text.empty())
            {
                // The default ends the request at once with kOk, so the zero, sign and range tests
                // of the stages do not apply to it.
                if (defaultDistance != nullptr)
                {
                    out.kind = Answer::kEnd;
                    out.code = tqres::kOk;
                    distance = *defaultDistance;
                    return out;
                }
                // With neither flag, empty input gives kKeyword; with kNoEmpty alone it is invalid
                // and the prompt repeats; with kNoEmpty and kAnyText it gives kKeyword again.
                if ((flags & kAnyText) != 0 || (flags & kNoEmpty) == 0)
                {
                    out.kind = Answer::kEnd;
                    out.code = tqres::kKeyword;
                    return out;
                }
            }
            else if ((flags & kAnyText) != 0)
            {
                out.kind = Answer::kEnd;
                out.code = tqres::kKeyword;
                return out;
            }
            out.kind = Answer::kInvalid;
            return out;
        }
        default:
            // A value without a text form is refused; the prompt repeats.
            out.kind = hasText ? Answer::kOther : Answer::kInvalid;
            return out;
        }
    };

    const int flags = InitgetFlags();
    const bool noZero = (flags & kNoZero) != 0;
    const bool noNegative = (flags & kNoNegative) != 0;
    OdGePoint3d first;
    if (basePoint != nullptr)
    {
        // LASTPOINT follows the base point during the wait; level already holds the old value.
        first = *basePoint;
        SetLastPoint(first);
    }
    else
    {
        for (;;)
        {
            CTqUserIOTracker tracker(inputTracker);
            const Answer answer = readAnswer(prompt, &tracker, nullptr, true);
            if (answer.kind == Answer::kEnd)
                return end(answer.code);
            if (answer.kind == Answer::kPoint)
            {
                first = answer.point;
                break;
            }
            if (answer.kind == Answer::kNumber)
            {
                const double d = answer.number;
                // Stored before the tests, so a cancel after a refused number reports that number
                // in the end event, while result stays untouched.
                distance = d;
                if ((d == 0 && noZero) || (d < 0 && noNegative))
                {
                    ExactWrite(GetInitGetErrorPrompt(kDistance));
                    continue;
                }
                // A null range means no bounds.
                if (range != nullptr && !range->Contains(d))
                {
                    // The placeholders are filled after translation, so a translated text must
                    // keep %1 and %2. QString::number shows six significant digits, so 1234567
                    // appears as 1.23457e+06 although the test uses the full value.
                    ExactWrite(CTqString(
                        orKeyword("\nRequires an number between %1 and %2.",
                                  "\nRequires an number between %1 and %2, or option keyword.")
                            .toQString()
                            .arg(QString::number(range->minimum))
                            .arg(QString::number(range->maximum))));
                    continue;
                }
                return end(tqres::kOk);
            }
            // Both kInvalid and kOther arrive here; the first stage accepts neither.
            ExactWrite(!errorText.isNull()
                           ? errorText
                           : orKeyword("\nRequires valid numeric distance or two points.",
                                       "\nRequires valid numeric distance or two points, or "
                                       "option keyword."));
        }
    }

    const CTqString secondPrompt = basePoint != nullptr ? prompt : userIODistanceIoTr("Specify second point: ");
    m_prompt = secondPrompt;
    for (;;)
    {
        // Set for the wait and cleared straight after it, before the switch, so that no return or
        // repeat below leaves the base point set.
        SetBasePoint(&first);
        CTqUserIOLineTracker tracker(inputTracker, first, dashed, lineTrackerFlag);
        const Answer answer = readAnswer(secondPrompt, &tracker, &first, false);
        SetBasePoint(nullptr);
        switch (answer.kind)
        {
        case Answer::kEnd:
            return end(answer.code);
        // An answer of another kind is refused in the first stage but ends the request here, with
        // its text left in the user input for the caller.
        case Answer::kOther:
            return end(tqres::kKeyword);
        case Answer::kNumber:
        {
            const double d = answer.number;
            distance = d;
            if (d < 0 && noNegative)
            {
                // With kNoNegative and no basePoint, -5 is taken as 5; with a basePoint it is
                // refused and asked for again. Without the flag -5 is returned as typed.
                if (basePoint == nullptr)
                {
                    distance = -d;
                    return end(tqres::kOk);
                }
                ExactWrite(GetInitGetErrorPrompt(kDistance));
                continue;
            }
            if (d == 0 && noZero)
            {
                ExactWrite(GetInitGetErrorPrompt(kDistance));
                continue;
            }
            return end(tqres::kOk);
        }
        case Answer::kPoint:
        {
            // Working on copies keeps the Z of first for the next round if this answer is refused.
            OdGePoint3d from = first;
            OdGePoint3d to = answer.point;
            // From (0,0,0) to (3,4,12) the distance is 13; with kIgnoreZ it is 5.
            if ((flags & kIgnoreZ) != 0)
            {
                from.z = 0;
                to.z = 0;
            }
            // Compared after flattening, so with kIgnoreZ two points that differ in Z alone count
            // as zero distance.
            if (noZero && from.isEqualTo(to))
            {
                ExactWrite(GetInitGetErrorPrompt(kDistance));
                continue;
            }
            distance = from.distanceTo(to);
            return end(tqres::kOk);
        }
        case Answer::kInvalid:
            ExactWrite(!errorText.isNull()
                           ? errorText
                           : orKeyword("\nRequires valid numeric distance or second point.",
                                       "\nRequires valid numeric distance or second point, or "
                                       "option keyword."));
            // Repeats the second prompt only; the first point is kept.
            continue;
        }
    }
}

// Accepts a number alone, with "X" or with "XP", in either case of letters. On kFailed factor
// keeps its old value.
int CTqUserIOImpl::GetZoomScale(double* factor, const CTqString& text, const CTqView* view) const
{
    if (factor == nullptr)
        return tqres::kFailed;
    const wchar_t* start = text.wide_str();
    wchar_t* rest = nullptr;
    // wcstod stops at the first character that is not part of the number: "2.5XP" gives 2.5 and
    // leaves rest at "XP". If rest has not moved, there was no number.
    const double number = std::wcstod(start, &rest);
    if (rest == start)
        return tqres::kFailed;
    // The suffix is not trimmed, so "2 X" has a suffix that starts with a space and fails.
    const CTqString suffix(static_cast<const wchar_t*>(rest));
    const OdDbDatabase* database = m_document->GetDatabase();
    // "XP" scales the view of the floating viewport being worked in relative to the
    // sheet; anywhere else it reads as "X".
    if (suffix.left(2).equalNoCase(CTqString(L"XP")) && view != nullptr && database != nullptr &&
        !database->getTILEMODE() && !view->IsPaperSpaceView())
    {
        OdDbViewportPtr viewport =
            OdDbViewport::cast(view->GetViewportObjectId().openObject(OdDb::kForWrite).get());
        // Testing number first prevents a division by zero. A viewport 100 high with "2XP" gets a
        // view height of 50. If the viewport is missing or refuses the height, control falls to
        // the "X" branch, since "XP" starts with "X" as well.
        if (!viewport.isNull() && number > 0 &&
            viewport->setViewHeight(viewport->height() / number) == eOk)
        {
            *factor = 1.0;
            // The viewport has already been changed, so the factor of 1 leaves the caller nothing
            // more to scale.
            return tqres::kOk;
        }
    }
    if (suffix.left(1).equalNoCase(CTqString(L"X")))
    {
        *factor = number;
        return tqres::kOk;
    }
    // From here on the text must be a plain number, and the calculation needs both a view and a
    // database.
    if (!suffix.empty() || view == nullptr || database == nullptr)
        return tqres::kFailed;
    // The plain number: the view's contents and the drawing limits, in eye
    // coordinates, fitted into the view's field.
    OdGeExtents3d box;
    view->GetViewExtents(box);
    const bool paper = view->IsPaperSpaceView();
    // Paper space has its own limits, so the pair must match the space the view shows.
    const OdGePoint2d low = paper ? database->getPLIMMIN() : database->getLIMMIN();
    const OdGePoint2d high = paper ? database->getPLIMMAX() : database->getLIMMAX();
    const OdGeMatrix3d toEye = view->GetWorldToEyeMatrix();
    // Extents that hold no points have no usable minimum, so Z falls back to 0.
    const double lowZ = box.isValidExtents() ? box.minPoint().z : 0.0;
    box.addPoint(toEye * OdGePoint3d(low.x, low.y, lowZ));
    box.addPoint(toEye * OdGePoint3d(high.x, high.y, 0.0));
    // With a field of 100 by 60, a box of 50 by 40 and the number 2, the ratios are 4 and 3; the
    // smaller one, 3, is the factor, so that both directions fit.
    const double width = box.maxPoint().x - box.minPoint().x;
    const double height = box.maxPoint().y - box.minPoint().y;
    // Guards the divisions below: a box without width or height, such as points on one line, gives
    // no scale.
    if (width <= 0 || height <= 0)
        return tqres::kFailed;
    *factor =
        std::min(view->GetFieldWidth() * number / width, view->GetFieldHeight() * number / height);
    return tqres::kOk;
}
