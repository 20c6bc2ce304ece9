// The screen for add-ons and the LISP engine: temporary vectors and status texts,
// redraw and regeneration, text and object extents, the pointer, the drag mode, the
// progress meter and the text screen. The document's user input (its input-point
// manager), display device and graphics model, and the main window do the work.

#include "api/TqAPIImpl.h"
#include "api/KsxResBufInternal.h"
#include "api/TqObjectLists.h"
#include "app/TqAccess.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqGsModelImpl.h>
#include <TqRenderBase/CTqSelectionSetImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdError.h>

#include <cwchar>

namespace
{
// Vectors that come before the first colour node of a ksx_grvecsW list are drawn in this colour.
constexpr int kGraphicsStartColour = 7;
// Box numbers of grtext: the status bar's text and MODEMACRO.
constexpr int kGraphicsStatusBox = -2;
constexpr int kGraphicsModeMacroBox = -1;
// DEVOPTIONS bit that holds back the redraws of add-on calls.
constexpr int kGraphicsNoRedraw = 1;
// Starting corners of an empty box: the minimum lies above the maximum on each axis, so
// graphicsValid rejects the pair until real extents have replaced it.
constexpr double kGraphicsEmptyMin = 1e20;
constexpr double kGraphicsEmptyMax = -1e20;

// Null without a main frame, so callers test the result before they use it.
CTqStatusBar* graphicsStatusBar()
{
    CTqMainFrame* frame = TqMainFrame();
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

// A caller's point made a world point (a point that does not read is the origin).
OdGePoint3d graphicsWorldPoint(const CTqUserIOImpl& io, const double* values)
{
    OdGePoint3d point;
    if (CTqAPI::GetPoint3D(point, values) != tqres::kOk)
        point = OdGePoint3d();
    // Without a formatter the point stays in the coordinates the caller gave.
    if (const CTqUnitsFormatter* units = io.GetUnitsFormatter())
        units->UcsToWorld(point);
    return point;
}

// The document's user input for a call that needs a drawing; null without one.
CTqUserIOImpl* graphicsInput(const CTqAPIImpl& api)
{
    return api.GetTqDatabase() != nullptr ? api.GetDocument()->GetTqUserIOImpl() : nullptr;
}

void graphicsRepaint(CTqDocumentImpl* document)
{
    if (CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice())
        device->Update();
}

// An empty box (min above max) takes the extents as they are, else grows to them.
bool graphicsValid(const OdGePoint3d& min, const OdGePoint3d& max)
{
    // Equal coordinates pass, so a flat box (z from 0 to 0) or a single point still counts as
    // valid.
    return min.x <= max.x && min.y <= max.y && min.z <= max.z;
}

// Works on each axis by itself: a box (0,0,0)-(2,1,0) grown by (1,-1,0)-(5,0,0) becomes
// (0,-1,0)-(5,1,0). Callers pass only valid extents, since an inverted pair would spoil the
// minimum and maximum.
void graphicsGrow(OdGePoint3d& min, OdGePoint3d& max, const OdGeExtents3d& extents)
{
    if (!graphicsValid(min, max))
    {
        min = extents.minPoint();
        max = extents.maxPoint();
        return;
    }
    min.set(std::min(min.x, extents.minPoint().x), std::min(min.y, extents.minPoint().y),
            std::min(min.z, extents.minPoint().z));
    max.set(std::max(max.x, extents.maxPoint().x), std::max(max.y, extents.maxPoint().y),
            std::max(max.z, extents.maxPoint().z));
}

// The pair of display codes (bits set, bits cleared) of each redraw mode 1 to 4:
// draw, undraw, highlight, unhighlight.
struct GraphicsRedrawState
{
    unsigned set;
    unsigned clear;
};
// Indexed by the mode less one, so the order of the rows matters: mode 3 reads the row at index 2,
// which sets the highlight bit and clears nothing.
const GraphicsRedrawState s_graphicsRedrawStates[] = {
    {0, CTqGsModelImpl::kUndrawnFlag},
    {CTqGsModelImpl::kUndrawnFlag, 0},
    {CTqGsModelImpl::kHighlightFlag, 0},
    {0, CTqGsModelImpl::kHighlightFlag},
};

// DXF group codes that say which object a list describes: -1 is the entity name, 330 the owner and
// 5 the handle.
bool graphicsIsIdentifying(int code)
{
    return code == -1 || code == 330 || code == 5;
}
} // namespace

// Both ends are taken as UCS points and stored in world coordinates. An end that does not read
// becomes the origin rather than failing the call.
int CTqAPIImpl::ksx_grdraw(const double* from, const double* to, int colour, int highlight)
{
    ResetZVERRNO();
    CTqUserIOImpl* io = graphicsInput(*this);
    if (io == nullptr)
        return tqres::kFailed;
    io->AddGrVecsVector(m_document->GetActiveTqView(), colour, graphicsWorldPoint(*io, from),
                        graphicsWorldPoint(*io, to), highlight);
    graphicsRepaint(m_document);
    return tqres::kOk;
}

// Walks the list with two pieces of state, the current colour and the points waiting for a
// partner. A short changes the colour, and every second point completes a vector. The list 1, a,
// b, c, d, 3, e, f gives ab and cd in colour 1 and ef in colour 3. Points are not shared between
// vectors, and a single point left at the end draws nothing and is no error.
int CTqAPIImpl::ksx_grvecsW(const ksx_resbufW* list, double (*matrix)[4])
{
    ResetZVERRNO();
    CTqUserIOImpl* io = graphicsInput(*this);
    if (io == nullptr)
        return tqres::kFailed;
    CTqView* view = m_document->GetActiveTqView();
    // Stays the identity when the caller passes no matrix.
    OdGeMatrix3d transform;
    if (matrix != nullptr)
        GetMatrix3D(transform, matrix);
    const CTqUnitsFormatter* units = io->GetUnitsFormatter();

    int colour = kGraphicsStartColour;
    OdGePoint3d pair[2];
    // Is 0 or 1 at the start of each node, because a full pair sets it back to 0; that keeps the
    // index into the pair within its two places.
    int pending = 0;
    int result = tqres::kOk;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        if (node->restype == tqres::kRtShort)
        {
            // The colour is read when a pair is complete, so a short between the two points of a
            // vector already applies to that vector.
            colour = node->resval.rint;
            continue;
        }
        if (node->restype != tqres::kRtPoint2d && node->restype != tqres::kRtPoint3d)
        {
            // The vectors already added stay.
            result = tqres::kFailed;
            break;
        }
        GetPoint3D(pair[pending++], node->resval.rpoint);
        if (pending < 2)
            continue;
        for (OdGePoint3d& point : pair)
        {
            // The matrix is applied before the change to world coordinates, so it works on UCS
            // coordinates. Swapping the two steps would give another place whenever the UCS
            // differs from the world system.
            point.transformBy(transform);
            if (units != nullptr)
                units->UcsToWorld(point);
        }
        io->AddGrVecsVector(view, colour, pair[0], pair[1], 0);
        pending = 0;
    }
    // Reached after a bad node as well, so that the vectors added before it are shown.
    graphicsRepaint(m_document);
    return result;
}

// The box number picks the target. A null text counts as an empty one, so it blanks the chosen
// box, while a null box pointer blanks both the status text and MODEMACRO and answers nil. The
// last argument is not used.
int CTqAPIImpl::ksx_grtextW(const wchar_t* text, const int* box, int)
{
    ResetZVERRNO();
    const CTqString value(text != nullptr ? text : L"");
    CTqStatusBar* bar = graphicsStatusBar();
    CTqHostAppServices* host = TqHostServices();
    if (box == nullptr)
    {
        if (bar != nullptr)
            bar->SetText(CTqString(L""), false);
        if (host != nullptr)
            host->setMODEMACRO(OdString());
        return tqres::kRtNil;
    }
    if (*box == kGraphicsStatusBox)
    {
        if (bar != nullptr)
            bar->SetText(value, false);
        return tqres::kOk;
    }
    if (*box == kGraphicsModeMacroBox)
    {
        if (host != nullptr)
            host->setMODEMACRO(OdString(value.wide_str()));
        return tqres::kOk;
    }
    // Other box numbers, such as 0 or 5, change nothing and answer nil.
    return tqres::kRtNil;
}

// Redraws the whole drawing or changes how one entity is displayed. The display state lives in the
// graphics model, and the entity itself is opened for reading only.
int CTqAPIImpl::ksx_redraw(const unsigned long* name, int mode)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    // Mode 0 and a name that gives no object id both lead to the full redraw, not to a failure.
    if (mode == 0 || GetObjectId(id, name) != tqres::kOk || id.isNull())
    {
        CTqHostAppServices* host = TqHostServices();
        // Without host services the option cannot be read and the redraw goes ahead. A redraw held
        // back by the option still answers success.
        if (host == nullptr || (host->getDEVOPTIONS() & kGraphicsNoRedraw) == 0)
            m_document->Redraw();
        return tqres::kOk;
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(GetTqDatabase());
    CTqGsModelImpl* model = drawing != nullptr ? drawing->GetTqGsModel() : nullptr;
    // An object that does not open, or a drawing without a graphics model, leaves the display as
    // it is, and the call still succeeds.
    if (!object.isNull() && model != nullptr)
    {
        const bool known = mode >= 1 && mode <= 4;
        // The range test guards the table index. A mode outside 1 to 4, such as 7, gets an empty
        // pair that neither sets nor clears a bit.
        const GraphicsRedrawState state = known ? s_graphicsRedrawStates[mode - 1] : GraphicsRedrawState{0, 0};
        model->SetEntityState(object.get(), state.set, state.clear);
        graphicsRepaint(m_document);
    }
    return tqres::kOk;
}

// The argument is not used, and a document without a display device still gives success.
int CTqAPIImpl::ksx_regen(int)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    if (CTqDisplayDeviceImpl* device = m_document->GetTqDisplayDevice())
        device->Regenerate(0);
    return tqres::kOk;
}

// Measures a text that is never added to the drawing: a temporary object takes the drawing's
// defaults, then the values of the list, and is moved to the origin before its extents are read.
// The corners are written only on success.
int CTqAPIImpl::ksx_textboxW(const ksx_resbufW* list, double* lowerLeft, double* upperRight)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || lowerLeft == nullptr || upperRight == nullptr)
        return tqres::kFailed;
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(database);
    // Current size and style go in before the list is applied, so that they serve only where the
    // list gives no height or style of its own.
    text->setHeight(database->getTEXTSIZE());
    text->setTextStyle(database->getTEXTSTYLE());

    // The caller's list is constant, and nodes are removed and added below, so the work is done on
    // a copy that each later path must release.
    ksx_resbufW* copy = nullptr;
    if (list != nullptr && ksx_copyresbufW(list, &copy) != tqres::kOk)
        return tqres::kFailed;
    // A name, an owner or a handle would tie the measured text to an object of the
    // drawing: those nodes leave the copy.
    ksx_resbufW* previous = nullptr;
    bool hasType = false;
    for (ksx_resbufW* node = copy; node != nullptr;)
    {
        // Read before the node may be released, since its link is gone afterwards.
        ksx_resbufW* next = node->rbnext;
        if (graphicsIsIdentifying(node->restype))
        {
            // Removing the first node moves the head of the copy; removing a later one links its
            // predecessor to the successor. The predecessor changes only when a node is kept, so
            // several removals in a row work too.
            if (previous == nullptr)
                copy = next;
            else
                previous->rbnext = next;
            // ksx_relrbW releases a whole chain, so the link is cut first; otherwise the rest of
            // the copy would go with this node.
            node->rbnext = nullptr;
            ksx_relrbW(node);
        }
        else
        {
            hasType = hasType || node->restype == 0;
            previous = node;
        }
        node = next;
    }
    // A list with no group 0 is given the type TEXT at its head, so callers may pass only the
    // values that matter, such as the string and the height.
    if (!hasType)
    {
        ksx_resbufW* type = ksx_newrbW(0);
        if (type == nullptr)
        {
            ksx_relrbW(copy);
            return tqres::kFailed;
        }
        // The string is duplicated because the node owns it and ksx_relrbW frees it together with
        // the node; a literal must not end up there.
        type->resval.rstring = string_duplicateW(L"TEXT");
        type->rbnext = copy;
        copy = type;
    }
    int applied = tqres::kFailed;
    try
    {
        applied = oddbEntModEx(text.get(), copy, true) == 0 ? tqres::kOk : tqres::kFailed;
    }
    catch (const OdError&)
    {
        // Turned into an ordinary failure so that control still reaches the release of the copy
        // below.
        applied = tqres::kFailed;
    }
    ksx_relrbW(copy);
    if (applied != tqres::kOk)
        return tqres::kFailed;

    // These resets follow the list on purpose: a position, rotation or justification given there
    // must not move the box. The corners are therefore relative to the start of the baseline of an
    // unrotated text at the origin.
    text->setRotation(0.0);
    text->setPosition(OdGePoint3d());
    text->setAlignmentPoint(OdGePoint3d());
    text->setHorizontalMode(OdDb::kTextLeft);
    text->setVerticalMode(OdDb::kTextBase);
    text->adjustAlignment(database);
    // Starts inverted, so extents that were never filled in fail the validity test.
    OdGeExtents3d extents(OdGePoint3d(kGraphicsEmptyMin, kGraphicsEmptyMin, kGraphicsEmptyMin),
                          OdGePoint3d(kGraphicsEmptyMax, kGraphicsEmptyMax, kGraphicsEmptyMax));
    if (text->getGeomExtents(extents) != eOk || !extents.isValidExtents())
        return tqres::kFailed;
    GetPointKSX(extents.minPoint(), lowerLeft);
    GetPointKSX(extents.maxPoint(), upperRight);
    return tqres::kOk;
}

// Answers for the whole drawing, a selection set or one entity, depending on the name. The corners
// are passed on without a change to the UCS.
int CTqAPIImpl::ksx_boundingbox(const unsigned long* name, double* min, double* max)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || min == nullptr || max == nullptr)
        return tqres::kFailed;
    if (name == nullptr)
    {
        // With no name the extents come from the drawing's header variables and are not measured
        // here. The active layout decides between the model space pair and the paper space pair.
        const bool model = database->getActiveLayoutBTRId() == database->getModelSpaceId();
        GetPointKSX(model ? database->getEXTMIN() : database->getPEXTMIN(), min);
        GetPointKSX(model ? database->getEXTMAX() : database->getPEXTMAX(), max);
        return tqres::kOk;
    }
    OdArray<OdDbObjectId> members;
    // The name is tried as a selection set first and read as an entity name only when no set
    // answers to it.
    if (const CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name)))
        members = set->GetIdArray();
    else
    {
        OdDbObjectId id;
        const int converted = GetObjectId(id, name);
        if (converted != tqres::kOk)
            return converted;
        if (!id.isValid())
            return tqres::kFailed;
        members.append(id);
    }
    OdGePoint3d low(kGraphicsEmptyMin, kGraphicsEmptyMin, kGraphicsEmptyMin);
    OdGePoint3d high(kGraphicsEmptyMax, kGraphicsEmptyMax, kGraphicsEmptyMax);
    for (const OdDbObjectId& id : members)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
        OdGeExtents3d extents;
        // A member that is no entity, has no extents or reports an inverted box is passed over,
        // and the others still count.
        if (entity.isNull() || entity->getGeomExtents(extents) != eOk ||
            !graphicsValid(extents.minPoint(), extents.maxPoint()))
            continue;
        graphicsGrow(low, high, extents);
    }
    // Still inverted when no member contributed, as with an empty set; the caller's points are
    // then left untouched.
    if (!graphicsValid(low, high))
        return tqres::kFailed;
    GetPointKSX(low, min);
    GetPointKSX(high, max);
    return tqres::kOk;
}

// The input-point manager holds the point in world coordinates; the caller gets it in the UCS. If
// that conversion fails, its code is returned and nothing is written.
int CTqAPIImpl::ksx_getcurr_mousepos(double* point)
{
    ResetZVERRNO();
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(GetTqDatabase());
    CTqUserIOImpl* io = m_document != nullptr ? m_document->GetTqUserIOImpl() : nullptr;
    if (drawing == nullptr || io == nullptr || point == nullptr)
        return tqres::kFailed;
    OdGePoint3d primary = io->GetPrimaryPoint();
    if (const CTqUnitsFormatter* units = drawing->GetUnitsFormatter())
    {
        const int converted = units->WorldToUcs(primary);
        if (converted != tqres::kOk)
            return converted;
    }
    GetPointKSX(primary, point);
    return tqres::kOk;
}

// Stricter than ksx_grdraw: a node that is no point, a point that does not read or a failed
// conversion ends the call before the drag mode is changed.
int CTqAPIImpl::ksx_init_dragmodeW(int mode, const ksx_resbufW* points)
{
    ResetZVERRNO();
    CTqUserIOImpl* io = graphicsInput(*this);
    if (io == nullptr)
        return tqres::kFailed;
    const CTqUnitsFormatter* units = io->GetUnitsFormatter();
    // Room for two points; any further ones are not read.
    OdGePoint3d read[2];
    int count = 0;
    for (const ksx_resbufW* node = points; node != nullptr && count < 2; node = node->rbnext)
    {
        if (node->restype != tqres::kRtPoint2d && node->restype != tqres::kRtPoint3d)
            return tqres::kFailed;
        if (GetPoint3D(read[count], node->resval.rpoint) != tqres::kOk)
            return tqres::kFailed;
        if (units != nullptr && units->UcsToWorld(read[count]) != tqres::kOk)
            return tqres::kFailed;
        ++count;
    }
    if (m_document->GetActiveTqView() == nullptr)
        return tqres::kFailed;
    // Missing points are passed as null, so an empty list sets the mode with neither point, and a
    // list of one passes only the first.
    return io->SetDragMode(mode, count > 0 ? &read[0] : nullptr, count > 1 ? &read[1] : nullptr);
}

// Mode -1 without points ends the drag mode. Unlike ksx_init_dragmodeW, this does not ask for a
// database, only for a document with user input and an active view.
int CTqAPIImpl::ksx_exit_dragmode()
{
    ResetZVERRNO();
    CTqUserIOImpl* io = m_document != nullptr ? m_document->GetTqUserIOImpl() : nullptr;
    if (io == nullptr || m_document->GetActiveTqView() == nullptr)
        return tqres::kFailed;
    return io->SetDragMode(-1, nullptr, nullptr);
}

int CTqAPIImpl::ksx_graphscr()
{
    ResetZVERRNO();
    CTqMainFrame* frame = TqMainFrame();
    if (frame != nullptr && frame->IsTextWindowVisible())
        frame->ShowTextWindow(false);
    // The graphics screen is shown now, whether or not a text window had to go: that
    // is success, as it is for the text screen.
    return tqres::kOk;
}

// The window is asked to show only when it is hidden; a missing main frame is still success.
int CTqAPIImpl::ksx_textscr()
{
    ResetZVERRNO();
    CTqMainFrame* frame = TqMainFrame();
    if (frame != nullptr && !frame->IsTextWindowVisible())
        frame->ShowTextWindow(true);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_textpage()
{
    return ksx_textscr();
}

int CTqAPIImpl::ksx_cleartextscr()
{
    ResetZVERRNO();
    if (CTqMainFrame* frame = TqMainFrame())
        frame->ClearCommandWindow();
    return tqres::kOk;
}

// The second argument is not used. The meter calls form a sequence of start, progress and stop,
// and each one succeeds without effect when there is no status bar.
int CTqAPIImpl::ksx_activate_progress_barW(const wchar_t* text, int)
{
    ResetZVERRNO();
    if (CTqStatusBar* bar = graphicsStatusBar())
        bar->StartProgressor(CTqString(text != nullptr ? text : L""));
    return tqres::kOk;
}

// The value goes to the meter as it is, with no limit to 0 to 100 here.
int CTqAPIImpl::ksx_set_progress_state(int percent)
{
    ResetZVERRNO();
    if (CTqStatusBar* bar = graphicsStatusBar())
        bar->MeterProgress(double(percent));
    return tqres::kOk;
}

int CTqAPIImpl::ksx_hide_progress_bar()
{
    ResetZVERRNO();
    if (CTqStatusBar* bar = graphicsStatusBar())
        bar->StopProgressor();
    return tqres::kOk;
}

// The empty operations of the family: they change nothing.
int CTqAPIImpl::ksx_capture_grread()
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_release_grread()
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_grclear()
{
    ResetZVERRNO();
    return tqres::kFailed;
}

// The result pointer is not written, so a caller must not read a list from it after the failure.
int CTqAPIImpl::ksx_appinters(const unsigned long*, const unsigned long*, ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_vportsW(ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_pcontour(const double*, ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_wmfoutW(const wchar_t*, const unsigned long*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}
