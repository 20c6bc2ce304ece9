// The entity picks of the user input object: one object under a pick (DoEntsel) and
// the innermost object inside block references (DoNentsel). Both run object
// selection's mode dispatch in single mode on the caller's set.

#include "input/TqUserIOImpl.h"

#include "app/TqAccess.h"
#include "input/TqInputWait.h"

#include <Tq/CTqGeomUtils.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqInputContextReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbFullSubentPath.h>
#include <OdGe/OdGeMatrix3d.h>

namespace
{

// Keyword flags that ask for an area instead of a single point.
const int s_window = 0x1;
const int s_crossing = 0x4;
const int s_box = 0x10;
const int s_fence = 0x20;
const int s_windowPolygon = 0x40;
const int s_crossingPolygon = 0x80;

// What an entity pick changes for its prompt and puts back on every way out, also
// when a wait throws: the remove flags (then the objects flag 16 rejects leave the
// set), PICKDRAG, the nested-selection state, the filters and the prompt level.
class PickScope
{
public:
    // Reads the old state and changes nothing yet, so the scope has to be built before the caller
    // sets its own remove flags or nested state; otherwise the new values would be saved and put
    // back as the old ones.
    PickScope(CTqUserIOImpl* io, CTqSelectionSetImpl* set, int removeFlags, bool keepNested)
        : m_io(io), m_set(set), m_savedRemoveFlags(set->GetRemoveFlags()),
          m_removeFlags(removeFlags), m_nested(set->GetNestedEntSelect()), m_keepNested(keepNested),
          m_level(io)
    {
        if (CTqHostAppServices* host = TqHostServices())
        {
            m_pickDrag = host->getPICKDRAG();
            m_host = host;
        }
    }
    // Runs before m_level is destroyed, as members go after the destructor's body, so the context
    // cleared below is looked up while the pick's prompt level is still open.
    ~PickScope()
    {
        m_io->SetIsPrintSelectResults(true);
        if (m_keepNested)
            m_set->SetNestedEntSelect(m_nested);
        m_set->ClearObjectFilters();
        m_set->SetRemoveFlags(m_savedRemoveFlags);
        if ((m_removeFlags & 16) != 0)
            m_set->Remove(16, nullptr, false);
        if (CTqUserIOContext* context = m_io->GetCurrentIOContext())
            context->m_currentSelectionSet = nullptr;
        if (m_host != nullptr)
            m_host->setPICKDRAG(m_pickDrag);
    }
    PickScope(const PickScope&) = delete;
    PickScope& operator=(const PickScope&) = delete;

    void DropPickDrag()
    {
        if (m_host != nullptr)
            m_host->setPICKDRAG(0);
    }

private:
    CTqUserIOImpl* m_io;
    CTqSelectionSetImpl* m_set;
    int m_savedRemoveFlags;
    int m_removeFlags;
    bool m_nested;
    bool m_keepNested;
    // Opened after the set's switches are read; closed after they are put back.
    CTqInputLevel m_level;
    CTqHostAppServices* m_host = nullptr;
    int m_pickDrag = 0;
};

// A pick reports through hook into the context's selection block, emptied for it.
template <class Hook>
CTqUserIOContext::SelectionBlock& openPickBlock(CTqUserIOContext& context, CTqSelectionSet* set,
                                                Hook hook)
{
    // The block is part of the context, not a copy, so what the hook writes during the wait is
    // seen through the returned reference. Both marks are cleared first, or an answer left by an
    // earlier pick would count as this one's.
    CTqUserIOContext::SelectionBlock& block = context.m_selectionBlock;
    context.m_selectionBlockPointer = &block;
    block.selectionSet = set;
    block.first = false;
    block.second = false;
    context.m_selectionHook = hook;
    return block;
}
} // namespace

// Turns the flag bits into one mode; the order of the tests decides when several are set. No area
// bit gives a single point. Window with crossing, 0x1 | 0x4 = 0x5, gives the interactive mode, as
// does box with anything else. Crossing with fence, 0x4 | 0x20 = 0x24, gives crossing, and the
// fence bit is ignored.
CTqUserIO::_SelectMode CTqUserIOImpl::EntselMode(int keywordFlags)
{
    const int area = s_window | s_crossing | s_box | s_fence | s_windowPolygon | s_crossingPolygon;
    if ((keywordFlags & area) == 0)
        return kSelectSinglePoint;
    if ((keywordFlags & s_box) != 0)
        return kSelectInteractive;
    if ((keywordFlags & s_window) != 0)
        return (keywordFlags & s_crossing) != 0 ? kSelectInteractive : kSelectWindow;
    if ((keywordFlags & s_crossing) != 0)
        return kSelectCrossing;
    if ((keywordFlags & s_fence) != 0)
        return kSelectFence;
    if ((keywordFlags & s_windowPolygon) != 0)
        return kSelectWindowPolygon;
    return kSelectCrossingPolygon;
}

void CTqUserIOImpl::Fire_BeginNentsel()
{
    // Works on its own copy of the list, so a reactor that registers or unregisters one during the
    // call does not upset the loop.
    const std::vector<CTqInputContextReactor*> reactors = GetInputContextReactors();
    for (CTqInputContextReactor* reactor : reactors)
        reactor->BeginNentsel(this);
}

void CTqUserIOImpl::Fire_EndNentsel(int code, const OdDbFullSubentPath& path,
                                    const OdGePoint3d& point)
{
    const std::vector<CTqInputContextReactor*> reactors = GetInputContextReactors();
    for (CTqInputContextReactor* reactor : reactors)
        reactor->EndNentsel(code, this, path, point);
}

// Sets up the pick, lets DoSSGetInternal run the prompt, then settles the result from three
// sources: the code it returned, the marks the hook left in the block, and the collected points.
// point is written only when a pick supplied one, and pointGiven tells the caller whether that
// happened.
int CTqUserIOImpl::DoEntsel(const CTqString& prompt, CTqSelectionSet* set,
                            const ksx_resbufW* filter, OdGePoint3d& point, bool& pointGiven,
                            int keywordFlags, int removeFlags, std::vector<CTqTracker*>* trackers)
{
    CTqSelectionSetImpl* impl = ss_impl(set);
    if (impl == nullptr)
        return tqres::kFailed;
    int result = tqres::kFailed;
    {
        PickScope scope(this, impl, removeFlags, false);
        CTqUserIOContext* context = GetCurrentIOContext();
        context->m_insideEntsel = true;
        context->m_insideSelect = true;
        context->m_currentSelectionSet = set;
        const int countBefore = impl->GetLength();
        // The prompts of the selection loop reset the level's flags; Enter is judged
        // by the flags the pick started with.
        const int inputFlags = context->m_inputFlags;

        scope.DropPickDrag();
        impl->SetPickStyle(0);
        impl->SetRemoveFlags(removeFlags);

        Fire_BeginEntsel();
        CTqUserIOContext::SelectionBlock& block =
            openPickBlock(*context, set, &CTqUserIOImpl::ProcessEntSel);

        pointGiven = false;
        OdArray<OdGePoint3d> points;
        // A pick of one object always asks: the pick-first set is for the commands that use it.
        result = DoSSGetInternal(EntselMode(keywordFlags), prompt, prompt, impl, filter, &points,
                                 keywordFlags, true, removeFlags, trackers, false);
        // kRtNone and kCancel go back as they came: the block and the points are not read, so
        // pointGiven stays false.
        if (result != tqres::kRtNone && result != tqres::kCancel)
        {
            if (block.first)
            {
                ReportSelection(impl);
                result = tqres::kOk;
            }
            if (block.second)
            {
                point = block.point;
                SetLastPoint(block.point);
                pointGiven = true;
            }
            // A keyword code with no text is an empty answer. With kNoEmpty it fails; otherwise it
            // succeeds if the set changed size, say from 2 objects to 3, and stays kKeyword if it
            // still holds 2.
            if (result == tqres::kKeyword && m_userInput.empty())
            {
                if ((inputFlags & kNoEmpty) != 0)
                    result = tqres::kFailed;
                else if (impl->GetLength() != countBefore)
                    result = tqres::kOk;
            }
            // Success needs an object in the set; a keyword is let through with an empty set,
            // since the caller still has to act on it.
            if (result != tqres::kKeyword && impl->IsEmpty())
                result = tqres::kFailed;
            if (result != tqres::kFailed && !points.isEmpty())
            {
                pointGiven = true;
                point = points.first();
            }
        }
        // Fired inside the scope, so reactors are told before the old settings are put back. They
        // get the set's first object, or a null id when the set is empty.
        Fire_EndEntsel(result, impl->IsEmpty() ? OdDbObjectId() : impl->GetId(0));
    }
    return result;
}

// Follows DoEntsel with the set switched to nested selection, then splits the picked object's path
// into containers and a transform. After a cancel, point, transform and containers keep what the
// caller passed in.
int CTqUserIOImpl::DoNentsel(const CTqString& prompt, CTqSelectionSet* set,
                             const ksx_resbufW* filter, OdGePoint3d& point, int usePoint,
                             OdGeMatrix3d& transform, OdArray<OdDbObjectId>& containers,
                             int keywordFlags, int removeFlags, std::vector<CTqTracker*>* trackers)
{
    CTqSelectionSetImpl* impl = ss_impl(set);
    if (impl == nullptr)
        return tqres::kFailed;
    int result = tqres::kFailed;
    {
        PickScope scope(this, impl, removeFlags, true);
        CTqUserIOContext* context = GetCurrentIOContext();
        context->m_insideNentsel = true;
        context->m_insideSelect = true;
        context->m_currentSelectionSet = set;
        const int totalBefore = impl->GetTotal();
        impl->SetPickStyle(0);
        impl->SetRemoveFlags(removeFlags);

        Fire_BeginNentsel();
        CTqUserIOContext::SelectionBlock& block =
            openPickBlock(*context, set, &CTqUserIOImpl::ProcessEntSel);

        OdArray<OdGePoint3d> points;
        if (usePoint != 0)
            points.append(point);
        impl->SetNestedEntSelect(true);
        // A pick of one object always asks: the pick-first set is for the commands that use it.
        result = DoSSGetInternal(EntselMode(keywordFlags), prompt, prompt, impl, filter, &points,
                                 keywordFlags, true, removeFlags, trackers, false);

        OdDbObjectIdArray eventPath;
        // Unlike in DoEntsel, kRtNone is handled here as well, so with an empty set it comes back
        // as kFailed.
        if (result != tqres::kCancel)
        {
            if (block.first)
            {
                ReportSelection(impl);
                result = tqres::kOk;
            }
            if (block.second)
                point = block.point;
            if (result == tqres::kKeyword && m_userInput.empty() && impl->GetLength() != totalBefore)
                result = tqres::kOk;
            if (result != tqres::kKeyword && impl->IsEmpty())
            {
                result = tqres::kFailed;
                // A miss still reports where the user pointed, to the caller and to the end event.
                if (!points.isEmpty())
                    point = points.first();
            }
            if (result != tqres::kFailed && !points.isEmpty())
            {
                point = points.first();
                SetLastPoint(point);
            }
            else if (!impl->GetPaperSpaceResults().isEmpty() && !points.isEmpty())
                point = points.first();

            // Reset first, so that a failed pick or an object without a path yields the identity
            // matrix and no containers.
            transform = OdGeMatrix3d();
            containers.clear();
            // Only the first path of the first object counts. The pointers reach into the set's
            // own data, so the set must not be changed while they are in use.
            const std::vector<CTqSelectionSetImpl::SelectionData>* data =
                impl->IsEmpty() ? nullptr : impl->GetEntityData(impl->GetId(0));
            const OdArray<OdDbObjectId>* path =
                data != nullptr && !data->empty() ? &data->front().path : nullptr;
            if (result != tqres::kFailed && path != nullptr && !path->isEmpty())
            {
                // The last id is the picked object itself, so it is left out: a path of reference
                // A, reference B, line gives the containers A and B, and a path of one id gives
                // none.
                for (unsigned i = 0; i + 1 < path->size(); ++i)
                    containers.append((*path)[i]);
                transform = CTqGeomUtils::GetTransform(*path);
            }
            if (path != nullptr)
                for (const OdDbObjectId& id : *path)
                    eventPath.append(id);
        }
        Fire_EndNentsel(result, OdDbFullSubentPath(eventPath), point);
    }
    return result;
}
