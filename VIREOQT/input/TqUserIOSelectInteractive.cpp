// The interactive selection loop of the user input object: picks, implied and
// explicit windows, polygons and fences, the selection keywords and the group
// dialogue.

#include "input/TqUserIOImpl.h"
#include "app/TqAccess.h"
#include "input/TqUserIORecorder.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqCursorTrackerKeeper.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqFrameTracker.h>
#include <TqCommandsBase/CTqShiftTracker.h>

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>

#include <QCoreApplication>

namespace
{

const char* const s_keywordComment =
    "[KL KEYWORDS] Command Option: Upper- and Lowercase letters are relevant.";

CTqString userIOSelectInteractiveIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

CTqString boldPrompt(const char* message)
{
    return CTqString(L"\n<b>") + userIOSelectInteractiveIoTr(message) + CTqString(L"</b>&raquo;");
}

int pickDragVariable()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr ? host->getPICKDRAG() : 0;
}

// The selection keywords in the order offered, with the keyword-flag bit of each.
struct SelectionKeyword
{
    int bit;
    const char* local;
    const wchar_t* global;
};

const SelectionKeyword s_selectionKeywords[] = {
    {0x1, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Window"), L"_Window"},
    {0x2, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Last"), L"_Last"},
    {0x4, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Crossing"), L"_Crossing"},
    {0x10, QT_TRANSLATE_NOOP("CTqUserIOImpl", "BOX"), L"_BOX"},
    {0x8, QT_TRANSLATE_NOOP("CTqUserIOImpl", "ALL"), L"_ALL"},
    {0x20, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Fence"), L"_Fence"},
    {0x20, QT_TRANSLATE_NOOP("CTqUserIOImpl", "CRossline"), L"_CRossline"},
    {0x40, QT_TRANSLATE_NOOP("CTqUserIOImpl", "WPolygon"), L"_WPolygon"},
    {0x80, QT_TRANSLATE_NOOP("CTqUserIOImpl", "CPolygon"), L"_CPolygon"},
    {0x100, QT_TRANSLATE_NOOP("CTqUserIOImpl", "EGroup"), L"_Group"},
    {0x1000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Add"), L"_Add"},
    {0x2000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Remove"), L"_Remove"},
    {0x4000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Multiple"), L"_Multiple"},
    {0x8000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Previous"), L"_Previous"},
    {0x10000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Undo"), L"_Undo"},
    {0x20000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "AUto"), L"_AUto"},
    {0x40000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "SIngle"), L"_SIngle"},
    {0x80000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "SUbobject"), L"_SUbobject"},
    {0x100000, QT_TRANSLATE_NOOP("CTqUserIOImpl", "Object"), L"_Object"},
};

// Keywords that only switch the mode of the next selection step.
struct ModeKeyword
{
    const wchar_t* global;
    CTqUserIO::_SelectMode mode;
};

const ModeKeyword s_modeKeywords[] = {
    {L"_WINDOW", CTqUserIO::kSelectWindow},
    {L"_CROSSING", CTqUserIO::kSelectCrossing},
    {L"_WPOLYGON", CTqUserIO::kSelectWindowPolygon},
    {L"_CPOLYGON", CTqUserIO::kSelectCrossingPolygon},
    {L"_BOX", CTqUserIO::kSelectBox},
    {L"_FENCE", CTqUserIO::kSelectFence},
    {L"_CROSSLINE", CTqUserIO::kSelectFence},
    {L"_AUTO", CTqUserIO::kSelectInteractive},
};

// The recorded method of a selection step made in a mode; a pick that became a
// rubber box has two points.
CTqUserSelection::SelectionMethod userIOSelectInteractiveMethod(CTqUserIO::_SelectMode mode,
                                                                unsigned pointCount)
{
    switch (mode)
    {
    case CTqUserIO::kSelectWindow:
        return CTqUserSelection::kWindow;
    case CTqUserIO::kSelectCrossing:
        return CTqUserSelection::kCrossingWindow;
    case CTqUserIO::kSelectWindowPolygon:
        return CTqUserSelection::kWindowPolygon;
    case CTqUserIO::kSelectCrossingPolygon:
        return CTqUserSelection::kCrossingPolygon;
    case CTqUserIO::kSelectFence:
        return CTqUserSelection::kFence;
    case CTqUserIO::kSelectBox:
        return CTqUserSelection::kBox;
    default:
        return pointCount > 1 ? CTqUserSelection::kBox : CTqUserSelection::kSinglePick;
    }
}

bool hasGlobal(const CTqKeywordArray& keywords, const CTqString& global)
{
    for (const auto& pair : keywords)
        if (pair.first.equalNoCase(global))
            return true;
    return false;
}

CTqUserIO::_SelectMode userIOSelectInteractiveLowMode(CTqUserIO::_SelectMode mode)
{
    return CTqUserIO::_SelectMode(int(mode) & 0xFF);
}

bool isContourMode(CTqUserIO::_SelectMode mode)
{
    return mode == CTqUserIO::kSelectCrossingPolygon || mode == CTqUserIO::kSelectFence ||
           mode == CTqUserIO::kSelectWindowPolygon;
}
} // namespace

void CTqUserIOImpl::PrepareKeywords(int keywordFlags, CTqKeywordsResolver& selectionResolver,
                                    CTqKeywordArray& offered)
{
    std::vector<CTqString> globals;
    std::vector<CTqString> locals;
    for (const SelectionKeyword& keyword : s_selectionKeywords)
        if ((keywordFlags & keyword.bit) != 0)
        {
            globals.emplace_back(keyword.global);
            locals.emplace_back(
                QCoreApplication::translate("CTqUserIOImpl", keyword.local, s_keywordComment));
        }
    selectionResolver.SetKeywords(globals, locals);
    for (std::size_t i = 0; i < globals.size(); ++i)
        if (!hasGlobal(offered, globals[i]))
            offered.push_back(globals[i], locals[i]);
    // The calling command's own keywords follow the selection keywords.
    const std::vector<CTqString> commandGlobals = m_keywords.GetKeywords();
    const std::vector<CTqString> commandLocals = m_keywords.GetKeywordsLocal();
    for (std::size_t i = 0; i < commandGlobals.size(); ++i)
        if (!hasGlobal(offered, commandGlobals[i]))
            offered.push_back(commandGlobals[i],
                              i < commandLocals.size() ? commandLocals[i] : commandGlobals[i]);
}

int CTqUserIOImpl::DoInteractiveSelect(const CTqString& prompt, const CTqString& removePrompt,
                                       CTqUserIO::_SelectMode mode, CTqSelectionSetImpl* set,
                                       const ksx_resbufW* filter, OdArray<OdGePoint3d>& points,
                                       int keywordFlags, bool single, int,
                                       std::vector<CTqTracker*>* trackers, bool pickFirstAllowed,
                                       const OdGePoint3d* firstPoint)
{
    m_userInput = CTqString(L"");
    if (ProcessPickFirst(set, pickFirstAllowed) == tqres::kKeyword)
        return tqres::kKeyword;

    // The cursors need a list to be shown in.
    std::vector<CTqTracker*> localTrackers;
    if (trackers == nullptr)
        trackers = &localTrackers;

    CTqShiftTracker shift;
    AddTracker(&shift, true);
    struct RemoveShift
    {
        CTqUserIOImpl* io;
        CTqShiftTracker* tracker;
        ~RemoveShift() { io->RemoveTracker(tracker); }
    } removeShift{this, &shift};

    // Entity snap is off while objects are picked or a window is framed; polygon and
    // fence vertices snap as the view did, and the view gets its snap back however
    // the prompt ends.
    struct RestoreOsnap
    {
        CTqUserIOImpl* io;
        bool enabled;
        ~RestoreOsnap() { io->EnableOsnapCalculation(enabled); }
    } restoreOsnap{this, IsOsnapCalculationEnabled()};

    CTqKeywordsResolver selectionResolver;
    CTqKeywordArray offered;
    PrepareKeywords(keywordFlags, selectionResolver, offered);
    CTqUserIOContext* context = GetCurrentIOContext();
    const CTqUserIOContext::SelectionHook hook = context->m_selectionHook;
    const _SelectMode baseMode = userIOSelectInteractiveLowMode(mode);
    _SelectMode effective = baseMode;
    std::vector<OdArray<OdDbObjectId>> snapshots;

    for (;;)
    {
        CTqString current = set->IsRemoveMode() ? removePrompt : prompt;
        Initget((context->m_inputFlags & kAnyText) != 0 ? 136 : 8, offered);

        CTqString invalidText;
        bool pickbox = false;
        bool bigCross = false;
        switch (effective)
        {
        case kSelectInteractive:
        case kSelectSinglePoint:
        {
            const CTqString keywords = m_keywords.GetKeywordsPrompt(&m_promptExplanation);
            invalidText = CTqString(L"\n") + CTqUtils::quoteString(userIOSelectInteractiveIoTr("Invalid selection"), true) +
                          CTqString(L" ") +
                          (keywords.empty()
                               ? userIOSelectInteractiveIoTr("Specify a point")
                               : CTqString(userIOSelectInteractiveIoTr("Specify a point or %1").toQString().arg(
                                     keywords.toQString())));
            pickbox = true;
            break;
        }
        case kSelectCrossing:
        case kSelectWindow:
        case kSelectBox:
            current = boldPrompt("Specify first corner");
            bigCross = true;
            break;
        case kSelectCrossingPolygon:
        case kSelectWindowPolygon:
            current = boldPrompt("First polygon point");
            context->m_insideDragSequence = true;
            bigCross = true;
            break;
        case kSelectFence:
            context->m_insideDragSequence = true;
            current = boldPrompt("Specify crossline start point");
            bigCross = true;
            break;
        default:
            break;
        }
        EnableOsnapCalculation(isContourMode(effective) && restoreOsnap.enabled);
        context->m_selectionHook = hook;

        OdGePoint3d point;
        if (firstPoint == nullptr)
        {
            int code = tqres::kRtNone;
            {
                CTqCursorTrackerKeeper cursor(pickbox, bigCross, trackers);
                // A number picks nothing: it is no selection.
                m_nextPointRefusesNumbers = pickbox;
                code = GetPointInternal(false, current, nullptr, &point, nullptr, invalidText,
                                        trackers);
            }
            if (code == tqres::kKeyword)
            {
                int result = tqres::kKeyword;
                if (ProcessSelectionKeyword(selectionResolver, set, effective, invalidText, single,
                                            filter, snapshots, result))
                    continue;
                return result;
            }
            if (code == tqres::kCancel)
            {
                set->Clear();
                return tqres::kCancel;
            }
            if (code == tqres::kFailed)
                return tqres::kFailed;
            if (code != tqres::kOk)
                continue;
        }
        else
            point = *firstPoint;

        if (set->IsRemoveMode() || context->m_insideEntsel)
            set->SetToggleMode(false);
        else
            set->SetToggleMode(shift.IsShiftPressed());
        snapshots.push_back(set->GetIdArray());
        const unsigned stepStart = points.size();
        const int result = SelectEntities(point, set, effective, filter, points, trackers);
        if (m_recorder != nullptr && m_recorder->IsRecording() && points.size() > stepStart)
        {
            OdArray<OdGePoint3d> step;
            for (unsigned i = stepStart; i < points.size(); ++i)
                step.append(points[i]);
            m_recorder->OnSelection(set, userIOSelectInteractiveMethod(effective, step.size()),
                                    step, OdDbObjectId());
        }

        // A given first corner is one selection step: asking for it again would
        // never end.
        if (effective == kSelectSinglePoint || context->m_insideEntsel || firstPoint != nullptr)
            return result;
        // A played step that could not be replayed ends the selection as a cancel.
        if (m_recorder != nullptr && m_recorder->HasFailedPlaying())
        {
            set->Clear();
            return tqres::kCancel;
        }
        effective = baseMode;
        ReportSelection(set);
        if (single)
        {
            m_userInput = CTqString(L"");
            return set->GetFound() != 0 ? tqres::kKeyword : tqres::kRtNone;
        }
    }
}

bool CTqUserIOImpl::ProcessSelectionKeyword(CTqKeywordsResolver& selectionResolver,
                                            CTqSelectionSetImpl* set,
                                            CTqUserIO::_SelectMode& mode,
                                            const CTqString& invalidText, bool& single,
                                            const ksx_resbufW* filter,
                                            std::vector<OdArray<OdDbObjectId>>& snapshots,
                                            int& result)
{
    const CTqString text = m_userInput;
    if (text.empty())
        return false;
    CTqString keyword;
    OdArray<int> matches;
    const int count = selectionResolver.FindKeyword(text, keyword, matches);
    if (count == 0)
        return false;
    if (count > 1)
    {
        result = ProcessAmbiguousKeywords(this, selectionResolver, matches, keyword);
        if (result == tqres::kFailed)
        {
            if (!IsOutputSuppressed())
                ExactWrite(invalidText);
            return true;
        }
        if (result == tqres::kCancel)
        {
            set->Clear();
            return false;
        }
        if (result != tqres::kOk)
            return false;
    }

    for (const ModeKeyword& entry : s_modeKeywords)
        if (keyword.equalNoCase(CTqString(entry.global)))
        {
            mode = entry.mode;
            return true;
        }

    auto is = [&keyword](const wchar_t* global) { return keyword.equalNoCase(CTqString(global)); };
    auto write = [this](const char* message)
    {
        if (!IsOutputSuppressed())
            ExactWrite(userIOSelectInteractiveIoTr(message));
    };
    if (is(L"_ADD"))
        set->SetRemoveMode(false);
    else if (is(L"_REMOVE"))
        set->SetRemoveMode(true);
    else if (is(L"_LAST") || is(L"_ALL") || is(L"_PREVIOUS"))
    {
        if (m_recorder != nullptr && m_recorder->IsRecording())
            m_recorder->OnSelection(set,
                                    is(L"_LAST")  ? CTqUserSelection::kLast
                                    : is(L"_ALL") ? CTqUserSelection::kAll
                                                  : CTqUserSelection::kPrevious,
                                    OdArray<OdGePoint3d>(), OdDbObjectId());
        snapshots.push_back(set->GetIdArray());
        ClearUnlessAdding(set);
        if (is(L"_LAST"))
        {
            set->SelectLast(m_document);
            ReportSelection(set);
        }
        else if (is(L"_ALL"))
        {
            const int removeFlags = set->GetRemoveFlags();
            set->SetRemoveFlags(removeFlags | 4);
            set->SelectAll(filter);
            set->SetRemoveFlags(removeFlags);
            ReportSelection(set);
        }
        else if (set->SelectPrevious(m_document, filter))
            ReportSelection(set);
        else
        {
            // Nothing was selected: the set stays as it was.
            set->SetIdArray_obsolete(snapshots.back(), false, true);
            snapshots.pop_back();
            write("\nNo previous selection set.");
        }
        if (single)
        {
            result = tqres::kOk;
            return false;
        }
    }
    else if (is(L"_GROUP"))
    {
        if (m_recorder != nullptr && m_recorder->IsRecording())
            m_recorder->OnSelection(set, CTqUserSelection::kGroup, OdArray<OdGePoint3d>(),
                                    OdDbObjectId());
        // A group replaces the set as a pick does (PICKADD 0); Undo takes it back.
        snapshots.push_back(set->GetIdArray());
        SelectGroup(set, filter);
        if (set->GetIdArray() == snapshots.back())
            snapshots.pop_back();
    }
    else if (is(L"_MULTIPLE"))
        ;
    else if (is(L"_UNDO"))
    {
        if (snapshots.empty())
            write("\nAll selections have been undone.");
        else
        {
            set->SetIdArray_obsolete(snapshots.back(), false, true);
            snapshots.pop_back();
            if (m_printSelectResults && !IsOutputSuppressed())
                ExactWrite(CTqString(userIOSelectInteractiveIoTr("\n%1 total")
                                         .toQString()
                                         .arg(set->GetLength())));
        }
    }
    else if (is(L"_SINGLE"))
        single = true;
    else
    {
        result = tqres::kFailed;
        return false;
    }
    return true;
}

void CTqUserIOImpl::ClearUnlessAdding(CTqSelectionSetImpl* set) const
{
    CTqHostAppServices* host = TqHostServices();
    if (host != nullptr && host->getPICKADD() == 0 && !set->IsRemoveMode() &&
        !GetHitTestInfo().IsShiftPressed())
        set->Clear();
}

int CTqUserIOImpl::SelectEntities(const OdGePoint3d& point, CTqSelectionSetImpl* set,
                                  CTqUserIO::_SelectMode mode, const ksx_resbufW* filter,
                                  OdArray<OdGePoint3d>& points, std::vector<CTqTracker*>* trackers)
{
    points.push_back(point);
    const std::vector<CTqString> globals = m_keywords.GetKeywords();
    const std::vector<CTqString> locals = m_keywords.GetKeywordsLocal();
    Initget(8);

    CTqHostAppServices* host = TqHostServices();
    const bool pickDrag = pickDragVariable() == 1;
    CTqView* view = ActiveView();
    const bool insideEntsel = IsInsideEntsel();
    bool restoreKeywords = true;
    int result = tqres::kOk;
    switch (mode)
    {
    case kSelectInteractive:
    case kSelectBox:
    case kSelectSinglePoint:
    {
        if (mode != kSelectSinglePoint)
            ClearUnlessAdding(set);
        bool hit = false;
        if (mode != kSelectBox)
        {
            const bool pickOne = !(mode == kSelectInteractive && !insideEntsel && host != nullptr &&
                                   host->getZVMULTISEL() != 0);
            hit = set->SelectByPoint(point, GetPickAperture(), view, filter, pickOne) ||
                  !set->GetRemoveInfo().isEmpty();
        }
        if (mode == kSelectInteractive && host != nullptr && host->getPICKAUTO() == 0)
        {
            restoreKeywords = false;
            break;
        }
        if (hit || mode == kSelectSinglePoint)
            break;
        // A played pick found an object when it was recorded (a recorded miss is played
        // as a box): finding none now, the box it would start would take the macro's
        // next input for its corner and run the rest out of step.
        if (m_recorder != nullptr && m_recorder->IsPlaying())
        {
            const QString at = QStringLiteral("%1,%2,%3")
                                   .arg(point.x, 0, 'g', 10)
                                   .arg(point.y, 0, 'g', 10)
                                   .arg(point.z, 0, 'g', 10);
            m_recorder->FailPlaying(CTqString(
                userIOSelectInteractiveIoTr("the recorded pick at %1 selects nothing").toQString().arg(at)));
            restoreKeywords = false;
            result = tqres::kCancel;
            break;
        }
        // A miss starts a box whose kind follows the corner order.
        CTqFrameTracker frame(point);
        EnableOsnapCalculation(false);
        OdGePoint3d corner;
        result = GetPointInternal(
            pickDrag, mode == kSelectBox ? boldPrompt("Specify opposite corner") : CTqString(L""),
            nullptr, &corner, &frame, CTqString(L""), trackers);
        if (result == tqres::kOk)
        {
            points.push_back(corner);
            set->SelectByBox(point, corner, view, filter);
        }
        else if (result == tqres::kCancel)
            restoreKeywords = false;
        break;
    }
    case kSelectCrossing:
    case kSelectWindow:
    {
        OdArray<OdGePoint3d> first;
        first.push_back(point);
        CTqFrameTracker frame(CTqFrameTracker::kFrameCorners,
                              mode == kSelectCrossing ? CTqFrameTracker::kColorCrossing
                                                      : CTqFrameTracker::kColorWindow,
                              first);
        EnableOsnapCalculation(false);
        Initget(8);
        OdGePoint3d corner;
        const int code =
            GetPointInternal(pickDrag, boldPrompt("Specify opposite corner"), nullptr, &corner,
                             &frame, userIOSelectInteractiveIoTr("\nInvalid response."), trackers);
        points.push_back(corner);
        if (code == tqres::kOk)
        {
            ClearUnlessAdding(set);
            if (mode == kSelectCrossing)
                set->SelectByCrossingWindow(point, corner, view, filter);
            else
                set->SelectByWindow(point, corner, view, filter);
        }
        // A cancelled corner abandons this window only.
        result = tqres::kOk;
        break;
    }
    case kSelectCrossingPolygon:
    case kSelectFence:
    case kSelectWindowPolygon:
    {
        OdArray<OdGePoint3d> contour;
        contour.push_back(point);
        if (GetSelectionContour(contour, trackers, mode) == tqres::kOk)
        {
            points.append(contour);
            ClearUnlessAdding(set);
            if (mode == kSelectWindowPolygon)
                set->SelectByPolygon(contour, view, filter);
            else if (mode == kSelectFence)
                set->SelectByFence(contour, view, filter);
            else
                set->SelectByCrossingPolygon(contour, view, filter);
        }
        result = tqres::kOk;
        break;
    }
    default:
        break;
    }
    if (restoreKeywords)
        Initget(0, globals, locals);
    return result;
}

int CTqUserIOImpl::GetSelectionContour(OdArray<OdGePoint3d>& points,
                                       std::vector<CTqTracker*>* trackers,
                                       CTqUserIO::_SelectMode mode)
{
    CTqKeywordArray undo;
    undo.push_back(CTqString(L"_Undo"),
                   CTqString(QCoreApplication::translate(
                       "CTqUserIOImpl", "Undo",
                       "[CROSSING] Command Option: Upper- and Lowercase letters are relevant.")));
    const bool fence = mode == kSelectFence;
    const auto frameMode = fence ? CTqFrameTracker::kFrameFence : CTqFrameTracker::kFramePolygon;
    const auto colorMode = mode == kSelectWindowPolygon ? CTqFrameTracker::kColorWindow
                           : fence                      ? CTqFrameTracker::kColorFence
                                                        : CTqFrameTracker::kColorCrossing;
    const bool pickDrag = pickDragVariable() == 1;
    for (;;)
    {
        CTqCursorTrackerKeeper cursor(false, true, trackers);
        OdGePoint3d point;
        if (!points.isEmpty())
        {
            CTqFrameTracker frame(frameMode, colorMode, points);
            Initget(8, undo);
            SetPromptExplanation(userIOSelectInteractiveIoTr("Enter to exit"));
            const CTqString prompt =
                GetPrompt(fence ? userIOSelectInteractiveIoTr("Specify next crossline point") : userIOSelectInteractiveIoTr("Specify next point"));
            const int code = GetPointInternal(pickDrag, prompt, nullptr, &point, &frame,
                                              userIOSelectInteractiveIoTr("\nInvalid response."), trackers);
            if (code == tqres::kOk)
                points.push_back(point);
            else if (code == tqres::kKeyword)
            {
                if (!m_userInput.equalNoCase(CTqString(L"_UNDO")))
                    return tqres::kOk;
                points.removeLast();
            }
            else if (code == tqres::kCancel)
                return tqres::kCancel;
            continue;
        }
        // Every vertex undone: the contour starts again.
        const CTqString prompt = GetPrompt(fence ? userIOSelectInteractiveIoTr("Specify crossline start point")
                                                 : userIOSelectInteractiveIoTr("Specify polygon start point"));
        const int code = GetPointInternal(pickDrag, prompt, nullptr, &point, nullptr,
                                          CTqString(L""), trackers);
        if (code == tqres::kOk)
            points.push_back(point);
        else if (code == tqres::kKeyword || code == tqres::kCancel)
            return code;
    }
}

void CTqUserIOImpl::SelectGroup(CTqSelectionSetImpl* set, const ksx_resbufW* filter)
{
    for (;;)
    {
        Initget(8);
        CTqString name;
        const int code = GetString(true, boldPrompt("Specify EGroup name"), CTqString(L""), &name);
        if (code == tqres::kCancel)
        {
            ReportSelection(set);
            return;
        }
        if (name.empty())
            return;
        OdDbDatabase* database = m_document->GetDatabase();
        if (database == nullptr)
            return;
        OdDbDictionaryPtr groups = database->getGroupDictionaryId(true).openObject(OdDb::kForRead);
        if (groups.isNull())
            return;
        if (name.equalNoCase(CTqString(L"?")))
        {
            for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
                Write(CTqString(it->name()));
            continue;
        }
        if (name == CTqString(L"*"))
        {
            ClearUnlessAdding(set);
            for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
                set->SelectGroup(it->objectId(), filter);
            ReportSelection(set);
            return;
        }
        if (groups->has(OdString(name)))
        {
            ClearUnlessAdding(set);
            set->SelectGroup(groups->getAt(OdString(name)), filter);
            ReportSelection(set);
            return;
        }
        if (!IsOutputSuppressed())
            ExactWrite(userIOSelectInteractiveIoTr("\nInvalid EGroup name."));
    }
}
