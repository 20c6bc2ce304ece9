// The selection prompt of the user input object: the prompt level around a
// selection, the direct selection modes, the pick-first set and the hooks that take
// selection sets, entity names and points handed in as answers.

#include "input/TqUserIOImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>

#include <QCoreApplication>

namespace
{

CTqString userIOSelectIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

CTqUserIO::_SelectMode userIOSelectLowMode(CTqUserIO::_SelectMode mode)
{
    return CTqUserIO::_SelectMode(int(mode) & 0xFF);
}
} // namespace

CTqSelectionSetImpl* CTqUserIOImpl::MainSelectionSet() const
{
    return m_document != nullptr ? m_document->GetTqMainSelectionSet() : nullptr;
}

CTqView* CTqUserIOImpl::ActiveView() const
{
    return m_document != nullptr ? m_document->GetActiveTqView() : nullptr;
}

void CTqUserIOImpl::ReportSelection(const CTqSelectionSetImpl* set) const
{
    if (set != nullptr && m_printSelectResults && !IsOutputSuppressed())
        set->PrintResults();
}

double CTqUserIOImpl::GetPickAperture() const
{
    CTqHostAppServices* host = TqHostServices();
    const double pickbox = host != nullptr ? double(host->getPICKBOX()) : 3.0;
    const CTqView* view = ActiveView();
    if (view == nullptr)
        return pickbox;
    OdGeMatrix3d screenToEye;
    if (!view->GetEyeToScreenMatrix().inverse(screenToEye, 1e-12))
        return pickbox;
    return (screenToEye * OdGeVector3d(pickbox, 0, 0)).length();
}

int CTqUserIOImpl::DoSSGet(CTqUserIO::_SelectMode mode, CTqSelectionSet* set, int keywordFlags,
                           const CTqString& prompt, const CTqString& removePrompt,
                           const ksx_resbufW* filter, OdArray<OdGePoint3d>* points, bool single,
                           int removeFlags, std::vector<CTqTracker*>* trackers)
{
    CTqSelectionSetImpl* impl = ss_impl(set);
    if (impl == nullptr)
        return tqres::kFailed;

    BeginInput();
    CTqUserIOContext* context = GetCurrentIOContext();
    context->m_insideEntsel = false;
    context->m_insideSelect = true;
    context->m_currentSelectionSet = set;

    const bool nested = (int(mode) & kSelectNested) != 0;
    // The set's own switches and the prompt level are put back also when a wait
    // throws; on the normal path they are restored in the order below.
    struct Restore
    {
        CTqUserIOImpl* io;
        CTqSelectionSetImpl* set;
        int removeFlags;
        bool nestedState;
        bool nested;
        bool done = false;
        ~Restore()
        {
            if (done)
                return;
            if (nested)
                set->SetNestedEntSelect(nestedState);
            set->ClearObjectFilters();
            set->SetRemoveFlags(removeFlags);
            io->m_printSelectResults = true;
            io->EndInput();
        }
    } restore{this, impl, impl->GetRemoveFlags(), impl->GetNestedEntSelect(), nested};

    impl->SetRemoveFlags(removeFlags);
    if (nested)
    {
        impl->SetNestedEntSelect(true);
        impl->SetRemoveFlags(removeFlags & ~8);
    }

    const CTqString selectPrompt = prompt.empty() ? GetPrompt(userIOSelectIoTr("Specify entities")) : prompt;
    const CTqString removeText =
        removePrompt.empty() ? GetPrompt(userIOSelectIoTr("Remove entities")) : removePrompt;

    Fire_BeginSSGet();
    CTqUserIOContext::SelectionBlock& block = context->m_selectionBlock;
    context->m_selectionBlockPointer = &block;
    block.selectionSet = set;

    OdArray<OdGePoint3d> localPoints;
    OdArray<OdGePoint3d>& pointList = points != nullptr ? *points : localPoints;
    const bool interactive = userIOSelectLowMode(mode) == kSelectInteractive;
    int result = tqres::kFailed;
    do
    {
        block.first = false;
        block.second = false;
        context->m_selectionHook = &CTqUserIOImpl::ProcessSSGet;
        result = DoSSGetInternal(mode, selectPrompt, removeText, impl, filter, &pointList,
                                 keywordFlags, single, removeFlags, trackers, true);
        if (result == tqres::kCancel)
            break;
        if (!interactive && impl->IsEmpty())
            result = tqres::kFailed;
        if (block.first)
        {
            ReportSelection(impl);
            result = tqres::kOk;
        }
        if (block.second)
        {
            pointList.push_back(block.point);
            SetLastPoint(block.point);
        }
        if (result == tqres::kKeyword)
        {
            // Enter, or a selection finished by a single pick; a text is the
            // caller's keyword.
            if (m_userInput.empty())
                result = impl->IsEmpty() ? tqres::kRtNone : tqres::kOk;
            break;
        }
    } while (result != tqres::kCancel && result != tqres::kFailed && result != tqres::kRtNone && interactive);

    if (nested)
        impl->SetNestedEntSelect(restore.nestedState);
    m_printSelectResults = true;
    impl->ClearObjectFilters();
    // An empty selection keeps the previous set that "Previous" offers.
    if (result != tqres::kCancel && !impl->IsEmpty())
        SetPreviousSelectionSet(impl->GetIdArray());
    impl->SetRemoveFlags(restore.removeFlags);
    if ((removeFlags & 16) != 0)
        impl->Remove(16, nullptr, false);
    restore.done = true;
    Fire_EndSSGet(result, impl->GetIdArray());
    EndInput();
    return result;
}

int CTqUserIOImpl::DoSSGetInternal(CTqUserIO::_SelectMode mode, const CTqString& prompt,
                                   const CTqString& removePrompt, CTqSelectionSetImpl* set,
                                   const ksx_resbufW* filter, OdArray<OdGePoint3d>* points,
                                   int keywordFlags, bool single, int removeFlags,
                                   std::vector<CTqTracker*>* trackers, bool pickFirstAllowed)
{
    OdArray<OdGePoint3d> localPoints;
    OdArray<OdGePoint3d>& pointList = points != nullptr ? *points : localPoints;
    auto interactive = [&](const OdGePoint3d* firstPoint)
    {
        return DoInteractiveSelect(prompt, removePrompt, mode, set, filter, pointList,
                                   keywordFlags, single, removeFlags, trackers, pickFirstAllowed,
                                   firstPoint);
    };
    // A window or box from one given corner asks for the opposite corner.
    auto fromFirstCorner = [&]()
    {
        const OdGePoint3d first = pointList.first();
        pointList.removeAt(0);
        return interactive(&first);
    };

    const _SelectMode low = userIOSelectLowMode(mode);
    switch (low)
    {
    case kSelectInteractive:
        return interactive(nullptr);
    case kSelectCrossing:
    case kSelectCrossingPolygon:
    case kSelectFence:
    case kSelectWindow:
    case kSelectWindowPolygon:
    case kSelectBox:
    case kSelectSinglePoint:
        if (pointList.isEmpty())
            return interactive(nullptr);
        break;
    default:
        break;
    }

    CTqView* view = ActiveView();
    switch (low)
    {
    case kSelectImplied:
    {
        const CTqSelectionSetImpl* main = MainSelectionSet();
        set->SetIdArray_obsolete(main != nullptr ? main->GetIdArray() : OdArray<OdDbObjectId>(),
                                 false, true);
        return tqres::kOk;
    }
    case kSelectCrossing:
    case kSelectWindow:
        if (pointList.size() == 1)
            return fromFirstCorner();
        if (low == kSelectCrossing)
            set->SelectByCrossingWindow(pointList[0], pointList[1], view, filter);
        else
            set->SelectByWindow(pointList[0], pointList[1], view, filter);
        return tqres::kOk;
    case kSelectBox:
        if (pointList.size() == 1)
            return fromFirstCorner();
        if (pointList.size() != 2)
            return tqres::kFailed;
        set->SelectByBox(pointList[0], pointList[1], view, filter);
        return tqres::kOk;
    case kSelectNothing:
        return tqres::kOk;
    case kSelectCrossingPolygon:
        set->SelectByCrossingPolygon(pointList, view, filter);
        return tqres::kOk;
    case kSelectWindowPolygon:
        set->SelectByPolygon(pointList, view, filter);
        return tqres::kOk;
    case kSelectFence:
        set->SelectByFence(pointList, view, filter);
        return tqres::kOk;
    case kSelectLast:
        set->SelectLast(m_document);
        return tqres::kOk;
    case kSelectPrevious:
        set->SelectPrevious(m_document, filter);
        return tqres::kOk;
    case kSelectAll:
        set->SelectAll(filter);
        return tqres::kOk;
    case kSelectSinglePoint:
        if (pointList.size() != 1)
            return tqres::kFailed;
        set->SelectByPoint(pointList[0], GetPickAperture(), view, filter, true);
        return tqres::kOk;
    default:
        return tqres::kCancel;
    }
}

int CTqUserIOImpl::ProcessPickFirst(CTqSelectionSetImpl* set, bool allowed)
{
    CTqSelectionSetImpl* main = MainSelectionSet();
    CTqHostAppServices* host = TqHostServices();
    if (!allowed || host == nullptr || !host->getPICKFIRST())
    {
        // A pick of one object leaves the pick-first set where it is, for the next command.
        const CTqUserIOContext* context = GetCurrentIOContext();
        const bool singlePick =
            context != nullptr && (context->m_insideEntsel || context->m_insideNentsel);
        if (main != nullptr && !singlePick)
            main->Clear();
        return tqres::kOk;
    }
    if (main == nullptr || set == main || main->IsEmpty())
        return tqres::kOk;
    set->SetIdArray(main, true, true);
    // Objects chosen beforehand that this prompt's remove flags reject (those on
    // locked layers, for a command that changes objects) are left out and counted.
    set->Remove(set->GetRemoveFlags(), this, true);
    main->Clear();
    ReportSelection(set);
    return tqres::kKeyword;
}

namespace
{
// The layout block an entity is drawn in (its owner's for an attribute or vertex);
// null for an entity of a block definition.
OdDbObjectId userIOSelectLayoutOf(const OdDbObjectId& id)
{
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
        return OdDbObjectId::kNull;
    OdDbObjectPtr owner = object->ownerId().openObject();
    if (dynamic_cast<const OdDbEntity*>(owner.get()) != nullptr)
        owner = owner->ownerId().openObject();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.get());
    return !block.isNull() && block->isLayout() ? block->objectId() : OdDbObjectId::kNull;
}

// Objects of another layout handed to a prompt of this one are left out, with a
// word: a set of the whole drawing given to a command in Model leaves paper space
// as it was.
void userIOSelectDropOtherLayouts(CTqSelectionSetImpl* set, OdDbDatabase* database,
                                  CTqUserIOImpl* io)
{
    if (set == nullptr || database == nullptr)
        return;
    // Working in a layout's viewport, model space is the current space.
    const bool paperSpace = !database->getTILEMODE() && database->getCVPORT() == 1;
    const OdDbObjectId current =
        paperSpace ? database->getActiveLayoutBTRId() : database->getModelSpaceId();
    int dropped = 0;
    for (const OdDbObjectId& id : set->GetIdArray())
    {
        const OdDbObjectId layout = userIOSelectLayoutOf(id);
        if (!layout.isNull() && layout != current && set->Remove(id))
            ++dropped;
    }
    if (dropped == 1)
        io->Write(userIOSelectIoTr("\n1 was not in current space."));
    else if (dropped > 1)
        io->Write(CTqString(
            QCoreApplication::translate("CTqUserIOImpl", "\n%1 were not in current space.")
                .arg(dropped)));
}
} // namespace

bool CTqUserIOImpl::ProcessSSGet(const OdResBufPtr& answer, int& result, CTqUserIOImpl* io)
{
    CTqUserIOContext* context = io->GetCurrentIOContext();
    if (context == nullptr)
        return false;
    CTqUserIOContext::SelectionBlock* block = context->m_selectionBlockPointer != nullptr
                                                  ? context->m_selectionBlockPointer
                                                  : &context->m_selectionBlock;
    block->first = false;
    block->second = false;
    CTqSelectionSetImpl* target = ss_impl(block->selectionSet);
    OdDbDatabase* database = io->m_document != nullptr ? io->m_document->GetDatabase() : nullptr;
    for (const OdResBuf* item = answer.get(); item != nullptr; item = item->next().get())
    {
        switch (item->restype())
        {
        case 5016: // list begin
        case 5017: // list end
            break;
        case 5009:
            block->point = item->getPoint3d();
            block->second = true;
            break;
        case 5007:
        {
            OdRxObjectPtr object = item->getRxObject();
            CTqSelectionSetImpl* given = ss_impl(dynamic_cast<CTqSelectionSet*>(object.get()));
            if (target == nullptr || given == nullptr)
            {
                result = tqres::kFailed;
                return false;
            }
            target->SetIdArrayImpl(given, true, false, true);
            userIOSelectDropOtherLayouts(target, database, io);
            // What the prompt's remove flags reject (objects on locked layers, for a
            // command that changes objects) is left out and counted, as for a pick.
            target->Remove(target->GetRemoveFlags(), io, true);
            block->first = true;
            break;
        }
        case 5006:
        {
            if (target == nullptr)
            {
                result = tqres::kFailed;
                return false;
            }
            OdArray<OdDbObjectId> ids;
            ids.push_back(item->getObjectId(database));
            target->SetIdArrayImpl_obsolete(ids, true, false, true);
            userIOSelectDropOtherLayouts(target, database, io);
            target->Remove(target->GetRemoveFlags(), io, true);
            block->first = true;
            break;
        }
        default:
            result = tqres::kFailed;
            return false;
        }
    }
    result = tqres::kFailed;
    return true;
}

bool CTqUserIOImpl::ProcessEntSel(const OdResBufPtr& answer, int& result, CTqUserIOImpl* io)
{
    return ProcessSSGet(answer, result, io);
}
