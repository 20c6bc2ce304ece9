#include "input/TqMainTracker.h"

#include "api/KSXMouseReactor.h"
#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqGroupCloneReactor.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDragSessions.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqCommandsBase/TqViewForZoomPan.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqHitTestInfo.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdEdCommand.h>
#include <OdGe/OdGeContext.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdWrFileBuf.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNotch = 120;
constexpr double kZoomFactorScale = 300.0;
// Command flag of the commands that change the view.
constexpr OdUInt32 kViewCommandFlag = 0x08000000;
// Objects a grip drag may not take (remove flags of the main selection).
constexpr int kGripRemoveFlags = 113;
// SHORTCUTMENU bits: a right click acts as Enter (16); the view leaves it (32).
constexpr short kRightClickEnter = 16;
constexpr short kRightClickIgnored = 32;
// Objects a drag of the main selection may not take.
constexpr int kDragRemoveFlags = 121;

// The drag cursor: a dashed frame with a transparent inside.
const char* const kDragPixmap[] = {
    "13 9 3 1",      ". c None",      "  c #000000",   "X c #FFFFFF",
    "X X X X X X X", " X X X X X X ", "X ......... X", " X.........X ",
    "X ......... X", " X.........X ", "X ......... X", " X X X X X X ",
    "X X X X X X X"};


// Settings of the view commands the tracker sends: quiet, no history, the main
// selection left alone, hidden commands allowed.
CTqSystemServices::CTqExpressionParserData quietSettings()
{
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bSuppressSystemOutput = true;
    settings.m_bSuppressCommandOutput = true;
    settings.m_bSuppressCommandNames = true;
    settings.m_bDisableHistory = true;
    settings.m_bProhibitSelectionSetModifications = true;
    settings.m_bHiddenCommandsNotAllowed = false;
    return settings;
}

// The chain ends with its last item: a node without value would be one more answer (an
// Enter to the next prompt, which would end the middle-button pan at once).
OdResBufPtr mainTrackerChainOf(std::initializer_list<OdResBufPtr> items)
{
    OdResBufPtr first;
    OdResBufPtr last;
    for (const OdResBufPtr& item : items)
    {
        if (first.isNull())
            first = item;
        else
            last->setNext(item.get());
        last = item;
    }
    return first;
}

OdResBufPtr text(const wchar_t* value)
{
    return OdResBuf::newRb(tqres::kRtString, OdString(value));
}

// Whether the main selection waits for the other corner of its window.
bool mainSelectionWindowOpen(CTqDocumentImpl* document)
{
    CTqCommandContext* context = document->GetTqCommandContext();
    return context != nullptr && document->GetTqUserIOImpl()->IsPending() &&
           context->GetActiveCommandName().equalNoCase(CTqString(L"MAINSELECT"));
}

CTqSelectionSetImplPrivate* mainSelection(CTqDocumentImpl* document)
{
    return document != nullptr ? document->GetTqMainSelectionSet() : nullptr;
}

// Members on a locked layer.
int lockedMembers(const CTqSelectionSetImplPrivate& selection)
{
    const OdArray<OdDbObjectId> ids = selection.GetIdArray();
    return int(std::count_if(ids.begin(), ids.end(), &CTqSelectionSetImplPrivate::IsOnLockedLayer));
}

// Members with a grip at the point; with lockedOnly, only those on a locked layer.
int membersWithGripAt(const CTqSelectionSetImplPrivate& selection, const OdGePoint3d& grip,
                      bool lockedOnly)
{
    int count = 0;
    for (const OdDbObjectId& id : selection.GetIdArray())
    {
        if (lockedOnly && !CTqSelectionSetImplPrivate::IsOnLockedLayer(id))
            continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        OdGePoint3dArray points;
        if (!entity.isNull() && entity->getGripPoints(points) == eOk &&
            std::any_of(points.begin(), points.end(),
                        [&grip](const OdGePoint3d& point) { return point.isEqualTo(grip); }))
            ++count;
    }
    return count;
}

// Says on the command line how many objects a drag left alone for their locked layer.
void reportLocked(CTqDocumentImpl* document, int count)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (count > 0 && services != nullptr)
        services->Write(CTqSelectionSetImplPrivate::LockedLayerText(count), document);
}

int clickTypeOf(const CTqHitTestInfo* hit)
{
    if (hit->IsShiftPressed() && hit->IsCtrlPressed())
        return 3;
    return hit->IsShiftPressed() ? 1 : 2;
}
} // namespace

CTqMainTracker::CTqMainTracker() = default;

CTqMainTracker::~CTqMainTracker() = default;

void CTqMainTracker::Send(CTqDocument* document,
                          const CTqSystemServices::CTqExpressionParserData& settings,
                          OdResBufPtr chain)
{
    TqSendCommand(true, document, &settings, chain);
}

int CTqMainTracker::MouseHookButtons() const
{
    return CKSXMouseReactor::GetHook() != nullptr ? CKSXMouseReactor::GetButton() : 0;
}

bool CTqMainTracker::ProcessMouseClick(int button, int clickType)
{
    GetTqUIImpl()->ProcessMouseClick(button, clickType);
    return true;
}

bool CTqMainTracker::ProcessDoubleClick(const CTqHitTestInfo* hit)
{
    return GetTqUIImpl()->ProcessDoubleClick(hit);
}

bool CTqMainTracker::DisplayContextMenu()
{
    return GetTqUIImpl()->DisplayContextMenu();
}

bool CTqMainTracker::ProcessMiddleButtonDoubleClick()
{
    return GetTqUIImpl()->ProcessMiddleButtonDoubleClick();
}

bool CTqMainTracker::IsViewCommandActive(const CTqHitTestInfo* hit)
{
    CTqDocument* document = hit != nullptr ? hit->GetDocument() : nullptr;
    CTqCommandContext* context = document != nullptr ? document->GetTqCommandContext() : nullptr;
    const CTqCommandToken* token = context != nullptr ? context->GetActiveCommandToken() : nullptr;
    const OdEdCommand* command = token != nullptr ? token->GetCommand() : nullptr;
    return command != nullptr && (command->flags() & kViewCommandFlag) != 0;
}

double CTqMainTracker::WheelZoomFactor(int delta, short zoomFactor, short zoomWheel)
{
    const double f = zoomFactor / kZoomFactorScale;
    CTqMouseWheelAccumulator& accumulator = CTqMouseWheelAccumulator::instance();
    int accumulated = accumulator.getAccumulatedDelta(zoomWheel == 1 ? -delta : delta, 0);
    double factor = 1.0;
    while (std::abs(accumulated) >= kNotch)
    {
        if (accumulated > 0)
        {
            factor *= 1.0 / (1.0 - f);
            accumulated -= kNotch;
        }
        else
        {
            factor *= 1.0 - f;
            accumulated += kNotch;
        }
    }
    accumulator.setAccumulatedDelta(accumulated, 0);
    return factor;
}

double CTqMainTracker::GestureZoomFactor(double magnification, short zoomFactor)
{
    const double f = zoomFactor / kZoomFactorScale;
    return magnification >= 1.0 ? (magnification - 1.0) * f + 1.0 : 1.0 - (1.0 - magnification) * f;
}

CTqString CTqMainTracker::tqGetTempFileName(const CTqString& folder)
{
    QTemporaryFile file(folder.toQString() + QStringLiteral("XXXXXX.dwg"));
    file.setAutoRemove(false);
    if (!file.open())
        return CTqString();
    return CTqString(file.fileName());
}

void CTqMainTracker::StartViewUndoRecord(CTqDocumentImpl* document, const char* name)
{
    if (document->IsInsideCommand())
        return;
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
        drawing->StartUndoRecord(CTqString(QString::fromLatin1(name)));
}

bool CTqMainTracker::HookApplies(const CTqHitTestInfo* hit) const
{
    const int mask = MouseHookButtons();
    if (mask == 0 || hit->IsBlockA() || hit->IsBlockB())
        return false;
    int button = 0;
    if (hit->IsButtonPressed(CTqHitTestInfo::kLeft) || hit->IsButtonReleased(CTqHitTestInfo::kLeft))
        button = kHookLeft;
    if (hit->IsButtonPressed(CTqHitTestInfo::kMiddle) ||
        hit->IsButtonReleased(CTqHitTestInfo::kMiddle))
        button = kHookMiddle;
    if (hit->IsButtonPressed(CTqHitTestInfo::kRight) ||
        hit->IsButtonReleased(CTqHitTestInfo::kRight))
        button = kHookRight;
    return button != 0 && (mask & button) != 0;
}

void CTqMainTracker::SendHook(CTqDocumentImpl* document, int button)
{
    const OdGePoint3d point = document->GetTqUserIOImpl()->GetPrimaryPoint();
    const CTqView* view = document->GetActiveTqView();
    const OdGePoint3d eye = view != nullptr ? view->GetWorldToEyeMatrix() * point : point;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bProhibitSelectionSetModifications = true;
    Send(document, settings,
         mainTrackerChainOf({text(L"._MOUSEHOOK "), OdResBuf::newRb(tqres::kRtLong, OdInt32(button)),
                  OdResBuf::newRb(tqres::kRtPoint3d, point), OdResBuf::newRb(tqres::kRtPoint3d, eye)}));
}

bool CTqMainTracker::DoAction(const CTqHitTestInfo* hit)
{
    auto* document = hit != nullptr ? dynamic_cast<CTqDocumentImpl*>(hit->GetDocument()) : nullptr;
    if (document == nullptr || !document->IsValid())
        return false;
    const bool hook = HookApplies(hit);
    CTqHostAppServices* host = TqHostServices();

    if (hit->IsWheel())
    {
        if (!OnWheel(hit, document))
            return false;
    }
    else if (hit->GetGesture() != CTqHitTestInfo::kNoGesture)
    {
        OnGesture(hit, document);
    }
    else if (hit->IsButtonPressed(CTqHitTestInfo::kLeft))
    {
        if (!hit->IsCtrlPressed() && !OnLeftPress(hit, document))
            return false;
    }
    else if (hit->IsButtonReleased(CTqHitTestInfo::kLeft))
    {
        m_draggedIds.clear();
    }
    else if (hit->IsEscape())
    {
        // A key a tracker answered itself (a raw key read, the end of a pan) is not
        // also a cancel.
        if (!hit->IsKeyboardInputTaken())
            OnEscape(document);
    }
    else if (hit->IsButtonPressed(CTqHitTestInfo::kMiddle))
    {
        OnMiddlePress(hit, document, hook);
    }
    else if (hit->IsMiddleDoubleClick())
    {
        // A group's own middle double-click action replaces the zoom to fit.
        if (!ProcessMiddleButtonDoubleClick())
            Send(document, quietSettings(),
                 mainTrackerChainOf({text(L"'._ZOOM"), text(L"_FIT")}));
    }
    else if (hit->IsButtonReleased(CTqHitTestInfo::kMiddle))
    {
        // The pan command follows the held button itself.
    }
    else if (hit->IsButtonPressed(CTqHitTestInfo::kRight))
    {
        m_rightConsumed = false;
        if (hit->IsShiftPressed() || hit->IsCtrlPressed())
        {
            m_rightConsumed = true;
            ProcessMouseClick(2, clickTypeOf(hit));
            // The release is ignored; no held click follows either.
            document->GetTqUserIOImpl()->StopContinuousEventTimer();
        }
    }
    else if (hit->IsButtonReleased(CTqHitTestInfo::kRight))
    {
        if (!OnRightRelease(document, hook))
            return false;
    }
    else if (hit->IsLeftDoubleClick())
    {
        // The first click of the double-click, on nothing, began the main selection's
        // window: the double-click leaves none open, the next click would close it on
        // whatever lies between.
        if (mainSelectionWindowOpen(document))
            Send(document, CTqSystemServices::CTqExpressionParserData(),
                 mainTrackerChainOf({OdResBuf::newRb(tqres::kCancel)}));
        if (ProcessDoubleClick(hit))
            return true;
    }
    else if (hit->IsTimerTick() && hit->IsButtonHeld(CTqHitTestInfo::kRight))
    {
        const short shortcutMenu = host != nullptr ? host->getSHORTCUTMENU() : 0;
        if ((shortcutMenu & kRightClickEnter) != 0)
        {
            m_rightConsumed = true;
            if (!DisplayContextMenu())
                ProcessMouseClick(2, 0);
        }
    }
    else if (hit->IsTimerTick() && hit->IsButtonHeld(CTqHitTestInfo::kLeft))
    {
        CTqSelectionSetImplPrivate* selection = mainSelection(document);
        if (!hit->IsBlockA() && selection != nullptr && !selection->IsEmpty())
            PrepareForDropGeom(document->GetTqUserIOImpl()->GetRubberLinePoint());
    }
    // An event of the table above ends a drag over the view; a drag's own moves do not.
    const bool listed =
        hit->IsWheel() || hit->GetGesture() != CTqHitTestInfo::kNoGesture ||
        hit->IsButtonPressed(CTqHitTestInfo::kLeft) || hit->IsButtonReleased(CTqHitTestInfo::kLeft) ||
        hit->IsButtonPressed(CTqHitTestInfo::kMiddle) ||
        hit->IsButtonReleased(CTqHitTestInfo::kMiddle) ||
        hit->IsButtonPressed(CTqHitTestInfo::kRight) ||
        hit->IsButtonReleased(CTqHitTestInfo::kRight) || hit->IsEscape() ||
        hit->IsLeftDoubleClick() || hit->IsMiddleDoubleClick() || hit->IsTimerTick();
    if (listed && hit->HasDragDropData())
        hit->CloseDragDrop();
    return true;
}

bool CTqMainTracker::OnWheel(const CTqHitTestInfo* hit, CTqDocumentImpl* document)
{
    // The wheel belongs to the view, not to a field of the properties palette.
    if (CTqApplication* application = GetApp())
        if (CTqMainWindowImpl* window = application->GetMainFrameImpl())
            if (CTqPropertiesWindow* properties = window->GetPropertiesWindow())
                properties->setFocus(Qt::OtherFocusReason);
    CTqView* view = GetTqViewForZoomPan(document);
    if (view == nullptr)
        return false;
    CTqHostAppServices* host = TqHostServices();
    const short zoomFactor = host != nullptr ? host->getZOOMFACTOR() : 60;
    const short zoomWheel = host != nullptr ? host->getZOOMWHEEL() : 0;
    StartViewUndoRecord(document, "INTELLIZOOM");
    const double factor = WheelZoomFactor(hit->GetWheelDelta(), zoomFactor, zoomWheel);
    if (factor != 1.0)
        view->ZoomAt(hit->GetScreenPoint(), factor);
    return true;
}

bool CTqMainTracker::OnGesture(const CTqHitTestInfo* hit, CTqDocumentImpl* document)
{
    CTqView* view = GetTqViewForZoomPan(document);
    if (view == nullptr)
        return false;
    if (hit->GetGesture() == CTqHitTestInfo::kPanGesture)
    {
        const OdGePoint2d from = hit->GetScreenPoint();
        const OdGePoint3d p1 = view->ScreenToWorld(from);
        const OdGePoint3d p2 = view->ScreenToWorld(from + hit->GetGesturePanDelta());
        if (p1.distanceTo(p2) <= OdGeContext::gTol.equalPoint())
            return true;
        StartViewUndoRecord(document, "PAN");
        // The drawing follows the fingers: the camera moves the other way.
        view->Pan(p1 - p2);
        return true;
    }
    CTqHostAppServices* host = TqHostServices();
    const double factor = GestureZoomFactor(hit->GetGestureMagnification(),
                                            host != nullptr ? host->getZOOMFACTOR() : 60);
    if (std::fabs(factor - 1.0) <= OdGeContext::gTol.equalPoint())
        return true;
    StartViewUndoRecord(document, "INTELLIZOOM");
    view->ZoomAt(hit->GetScreenPoint(), factor);
    return true;
}

bool CTqMainTracker::OnLeftPress(const CTqHitTestInfo* hit, CTqDocumentImpl* document)
{
    CTqView* active = document->GetActiveTqView();
    if (document != ACTIVE_DOCUMENT() || active == nullptr)
        return false;
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    if (!active->IsPaperSpaceView() && device != nullptr)
    {
        CTqView* under = device->ViewAtScreenPoint(hit->GetScreenPoint());
        if (under != nullptr && under != active)
        {
            if (!under->IsPaperSpaceView() && !IsViewCommandActive(hit))
                if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()))
                    drawing->setCVPORT(OdInt16(under->GetViewportNumber()));
            return true;
        }
    }
    CTqHostAppServices* host = TqHostServices();
    if (HookApplies(hit) && host != nullptr && !host->getPICKFIRST())
    {
        SendHook(document, kHookLeft);
        return true;
    }
    if (hit->IsBlockA() || hit->IsBlockB())
        return true;
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    CTqSelectionSetImplPrivate* selection = mainSelection(document);
    if (io->GetGripPoint() != nullptr)
    {
        io->Fire_EndQuiescentState();
        const auto* grip = io->GetGripPoint();
        if (selection != nullptr && !hit->IsShiftPressed())
        {
            // Objects on locked layers leave the drag; when the grip was theirs alone,
            // there is nothing to drag. Either way the person learns why.
            const int locked =
                grip != nullptr ? membersWithGripAt(*selection, grip->point, true) : 0;
            const int atGrip = locked > 0 ? membersWithGripAt(*selection, grip->point, false) : 0;
            selection->Remove(kGripRemoveFlags, io, false);
            reportLocked(document, locked);
            if (locked > 0 && locked == atGrip)
                grip = nullptr;
        }
        if (selection != nullptr && !selection->IsEmpty() && grip != nullptr)
            Send(document, CTqSystemServices::CTqExpressionParserData(),
                 mainTrackerChainOf({text(L"._SNAPGRIP "), OdResBuf::newRb(tqres::kRtPoint3d, grip->point)}));
        io->Fire_BeginQuiescentState();
        return true;
    }
    if (hit->IsBlockC())
        return true;
    if (selection != nullptr)
        selection->SetToggleMode(hit->IsShiftPressed() && !selection->IsRemoveMode());
    Send(document, CTqSystemServices::CTqExpressionParserData(),
         mainTrackerChainOf({text(L"._MAINSELECT "), OdResBuf::newRb(tqres::kRtPoint3d, io->GetRubberLinePoint())}));
    if (selection != nullptr)
        selection->SetToggleMode(false);
    return true;
}

void CTqMainTracker::OnEscape(CTqDocumentImpl* document)
{
    if (!document->IsQuiescent() || document->GetTqUserIOImpl()->IsPending())
    {
        // Escape in the view cancels as the command line's Escape does: one cancel
        // to the active document, which ends the innermost prompt or command.
        if (document == ACTIVE_DOCUMENT())
            Send(document, CTqSystemServices::CTqExpressionParserData(),
                 mainTrackerChainOf({OdResBuf::newRb(tqres::kCancel)}));
        return;
    }
    if (CTqSelectionSetImplPrivate* selection = mainSelection(document))
        selection->Clear();
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqUtils::quoteString(CTqString(tr("Cancel")), true) + CTqString(L"\n"),
                        document);
    document->GetTqUserIOImpl()->Fire_EndQuiescentState();
    document->GetTqUserIOImpl()->Fire_BeginQuiescentState();
}

void CTqMainTracker::OnMiddlePress(const CTqHitTestInfo* hit, CTqDocumentImpl* document, bool hook)
{
    if (hook)
    {
        SendHook(document, kHookMiddle);
        return;
    }
    if (hit->IsShiftPressed() || hit->IsCtrlPressed())
    {
        ProcessMouseClick(3, clickTypeOf(hit));
        return;
    }
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr || host->getMBUTTONPAN() == 0)
    {
        ProcessMouseClick(3, 0);
        return;
    }
    const CTqView* view = document->GetActiveTqView();
    if (view != nullptr && !view->IsPanAllowed())
        return;
    Send(document, quietSettings(), mainTrackerChainOf({text(L"'._PAN_INTERNAL")}));
}

bool CTqMainTracker::OnRightRelease(CTqDocumentImpl* document, bool hook)
{
    if (hook)
    {
        SendHook(document, kHookRight);
        return true;
    }
    if (!m_rightConsumed)
    {
        CTqHostAppServices* host = TqHostServices();
        const short shortcutMenu = host != nullptr ? host->getSHORTCUTMENU() : 0;
        if ((shortcutMenu & kRightClickIgnored) != 0)
            return false;
        if ((shortcutMenu & kRightClickEnter) != 0)
        {
            CTqApplication* application = GetApp();
            CTqMainWindowImpl* window =
                application != nullptr ? application->GetMainFrameImpl() : nullptr;
            const CTqString input = window != nullptr ? window->GetInput() : CTqString();
            Send(ACTIVE_DOCUMENT(), CTqSystemServices::CTqExpressionParserData(),
                 mainTrackerChainOf({OdResBuf::newRb(tqres::kRtString, OdString(input + CTqString(L"\n")))}));
            return true;
        }
        if (!DisplayContextMenu())
            ProcessMouseClick(2, 0);
    }
    m_rightConsumed = false;
    return true;
}

void CTqMainTracker::Update(CTqTrackerContext* context, CTqHitTestInfo* hit)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqMainTracker::Update"));
    if (context == nullptr || hit == nullptr || !hit->IsPointerUpdate())
        return;
    auto* document = dynamic_cast<CTqDocumentImpl*>(hit->GetDocument());
    CTqInputPointManagerImpl* manager = context->GetInputPointManager();
    CTqHostAppServices* host = TqHostServices();
    if (document == nullptr || manager == nullptr || host == nullptr)
        return;
    CTqMainFrame* frame = TqMainFrame();
    CTqStatusBar* statusBar = frame != nullptr ? frame->GetStatusBar() : nullptr;
    if (statusBar == nullptr)
        return;
    const short coords = host->getCOORDS();
    if (coords == 0 && !hit->IsButtonHeld(CTqHitTestInfo::kLeft))
        return;
    OdGePoint3d point = manager->GetRubberLinePoint();
    const CTqUnitsFormatter* formatter = document->GetTqUserIOImpl()->GetUnitsFormatter();
    if (formatter != nullptr)
        formatter->WorldToUcs(point);
    const OdGePoint3d* base = manager->GetBasePoint();
    if (coords == 2 && base != nullptr)
    {
        OdGePoint3d from = *base;
        if (formatter != nullptr)
            formatter->WorldToUcs(from);
        statusBar->RefreshCoords(from, true, &point);
        return;
    }
    statusBar->RefreshCoords(point, false, nullptr);
}

bool CTqMainTracker::CheckRegenAbort(const CTqInputPointManagerImpl*) const
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    const CTqDisplayDeviceImpl* device =
        document != nullptr ? document->GetTqDisplayDevice() : nullptr;
    if (device == nullptr)
        return false;
    const bool state = device->GetStateFlag();
    return GetTqUIImpl()->CheckEvents(!state, state, false, !state);
}

CTqString CTqMainTracker::TempFolder() const
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files != nullptr)
        return files->GetTempPath();
    return CTqString(QDir::tempPath() + QLatin1Char('/'));
}

void CTqMainTracker::ExecuteDrag(QDrag* drag)
{
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void CTqMainTracker::PrepareForDropGeom(const OdGePoint3d& basePoint)
{
    // A drag is prepared once at a time, also across documents.
    static int s_preparing = 0;
    if (s_preparing != 0)
        return;
    struct Guard
    {
        Guard() { ++s_preparing; }
        ~Guard() { --s_preparing; }
    } guard;

    auto* document = ACTIVE_DOCUMENTIMPL();
    CTqSelectionSetImplPrivate* selection = mainSelection(document);
    OdDbDatabase* source = document != nullptr ? document->GetDatabase() : nullptr;
    if (selection == nullptr || source == nullptr)
        return;
    const int locked = lockedMembers(*selection);
    selection->Remove(kDragRemoveFlags, document->GetTqUserIOImpl(), false);
    reportLocked(document, locked);
    const OdArray<OdDbObjectId> selected = selection->GetIdArray();
    if (selected.isEmpty())
        return;
    m_draggedIds.assign(selected.begin(), selected.end());
    m_dragBasePoint = basePoint;

    CTqSystemServices* services = GetTqSystemServices();
    const CTqString path = tqGetTempFileName(TempFolder());
    if (path.empty())
    {
        if (services != nullptr)
            services->WriteLine(CTqString(tr("Unable to create temporary file.")), document);
        return;
    }
    try
    {
        OdDbObjectIdArray ids;
        for (const OdDbObjectId& id : selected)
            ids.push_back(id);
        OdDbDatabasePtr copy;
        {
            // The copies join the groups of their sources in the drag's drawing.
            CTqGroupCloneReactor groups(m_draggedIds);
            CTqGroupCloneReactor::Registration registration(groups);
            copy = source->wblock(ids, OdGePoint3d());
        }
        copy->setINSBASE(basePoint);
        OdSmartPtr<OdWrFileBuf> file = OdWrFileBuf::createObject(OdString(path));
        // The drawing library writes DXF only; the drop side reads the file by content.
        copy->writeFile(file.get(), OdDb::kDxf, OdDb::kDHL_CURRENT, false, 16);
        file->close();
    }
    catch (const OdError&)
    {
        QFile::remove(path.toQString());
        if (services != nullptr)
            services->WriteLine(CTqString(tr("Can't create temporary file")), document);
        return;
    }

    auto* data = new QMimeData;
    data->setText(QStringLiteral("._DROPGEOMETRY"));
    data->setUrls({QUrl::fromLocalFile(path.toQString())});
    // The drawing and its objects travel as the drag's token and as handles, never as
    // addresses.
    CTqDragSessions::SetToken(data, CTqDragSessions::Register(source, path.toQString()));
    QByteArray entities;
    {
        QDataStream stream(&entities, QIODevice::WriteOnly);
        stream << int(selected.size());
        for (const OdDbObjectId& id : selected)
            stream << QVariant(quint64(OdUInt64(id.getHandle())));
    }
    data->setData(QStringLiteral("ENTITIES"), entities);
    QByteArray base;
    {
        QDataStream stream(&base, QIODevice::WriteOnly);
        stream << int(3) << basePoint.x << basePoint.y << basePoint.z;
    }
    data->setData(QStringLiteral("BASE_POINT"), base);

    QWidget* window = document->GetDocumentWindow();
    auto* drag = new QDrag(window != nullptr ? static_cast<QObject*>(window)
                                             : static_cast<QObject*>(this));
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(kDragPixmap));
    drag->setHotSpot(QPoint(-16, -2));
    ExecuteDrag(drag);
    drag->deleteLater();
}

void CTqMainTracker::DrawDDTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const
{
    if (context == nullptr || hit == nullptr || m_draggedIds.empty() || !hit->HasDragDropData())
        return;
    auto* document = dynamic_cast<CTqDocumentImpl*>(hit->GetDocument());
    CTqInputPointManagerImpl* manager = context->GetInputPointManager();
    QPainter* painter = context->GetPainter();
    CTqDisplayDeviceImpl* device = document != nullptr ? document->GetTqDisplayDevice() : nullptr;
    if (device == nullptr || manager == nullptr || painter == nullptr)
        return;
    // Only over the drawing the objects came from; other drawings draw nothing.
    if (m_draggedIds.front().database() != document->GetDatabase())
        return;
    OdGeMatrix3d move;
    move.setToTranslation(manager->GetRubberLinePoint() - m_dragBasePoint);
    device->PaintOutlines(*painter, m_draggedIds, move);
}
