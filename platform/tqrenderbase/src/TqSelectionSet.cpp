#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqSelectionSetReactor.h>
#include <TqRenderBase/CTqTemporarySet.h>

#include <Tq/CTqDocument.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdEdCommandContext.h>
#include <Tq/CTqCommandContext.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace
{
CTqSelectionSetImpl::FilterCallback s_filterCallback = nullptr;

// The sets with highlighting on, by document, and a count of their changes.
std::map<const CTqDocument*, std::vector<const CTqSelectionSetImpl*>>& highlightingSets()
{
    static std::map<const CTqDocument*, std::vector<const CTqSelectionSetImpl*>> sets;
    return sets;
}
unsigned s_highlightRevision = 0;

// Asks the document's view for one repaint once the events waiting have been handled:
// a selection of many objects changes its set once per object.
void repaintHighlightsOf(const CTqDocument* document)
{
    static std::set<const CTqDocument*> pending;
    if (!pending.insert(document).second || pending.size() > 1)
        return;
    QTimer::singleShot(0,
                       []
                       {
                           const std::set<const CTqDocument*> documents = std::move(pending);
                           pending.clear();
                           for (const CTqDocument* each : documents)
                               if (CTqDisplayDeviceImpl* device =
                                       CTqDisplayDeviceImpl::FromDocument(each))
                                   if (QWidget* widget = device->GetDisplayContext())
                                       widget->update();
                       });
}

void forgetHighlightingSet(const CTqDocument* document, const CTqSelectionSetImpl* set)
{
    auto& sets = highlightingSets();
    const auto found = sets.find(document);
    if (found == sets.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), set), list.end());
    if (list.empty())
        sets.erase(found);
}

CTqSelectionSetImpl::SelectionData DataOf(const OdDbObjectId& id)
{
    CTqSelectionSetImpl::SelectionData data;
    data.path.append(id);
    return data;
}
} // namespace

void CTqSelectionSet::addRef()
{
    ++m_refs;
}

void CTqSelectionSet::release()
{
    if (--m_refs == 0)
        delete this;
}

long CTqSelectionSet::numRefs() const
{
    return m_refs;
}

CTqSelectionSetImplPrivate* ss_impl(CTqSelectionSet* set)
{
    return static_cast<CTqSelectionSetImplPrivate*>(set);
}

const CTqSelectionSetImplPrivate* ss_impl(const CTqSelectionSet* set)
{
    return static_cast<const CTqSelectionSetImplPrivate*>(set);
}

void CTqTemporarySet::AddEntity(const OdDbObjectId& id, const OdArray<OdGsMarker>* markers,
                                int flags)
{
    OdArray<OdDbObjectId> path;
    path.append(id);
    AddEntity(path, markers, flags);
}

void CTqTemporarySet::AddEntity(const OdArray<OdDbObjectId>& path,
                                const OdArray<OdGsMarker>* markers, int flags)
{
    if (path.isEmpty())
        return;
    Entry entry;
    entry.id = path[path.size() - 1];
    entry.data.path = path;
    if (markers != nullptr)
        entry.data.markers = *markers;
    entry.data.flags = flags;
    m_entries.push_back(std::move(entry));
}

void CTqSelectionSetImpl::SetFilterCallback(FilterCallback callback)
{
    s_filterCallback = callback;
}

CTqSelectionSetImpl::CTqSelectionSetImpl(CTqDocument* document, bool, bool) : m_document(document)
{
}

CTqSelectionSetImpl::~CTqSelectionSetImpl()
{
    if (m_highlight && m_document != nullptr)
    {
        forgetHighlightingSet(m_document, this);
        HighlightChanged();
    }
}

void CTqSelectionSetImpl::SetHighlightEnabled(bool on)
{
    if (on == m_highlight)
        return;
    m_highlight = on;
    if (m_document == nullptr)
        return;
    if (on)
        highlightingSets()[m_document].push_back(this);
    else
        forgetHighlightingSet(m_document, this);
    ++s_highlightRevision;
    repaintHighlightsOf(m_document);
}

std::vector<OdDbObjectId> CTqSelectionSetImpl::HighlightedMembers(const CTqDocument* document)
{
    std::vector<OdDbObjectId> members;
    const auto found = highlightingSets().find(document);
    if (found == highlightingSets().end())
        return members;
    std::unordered_set<const OdDbStub*> seen;
    for (const CTqSelectionSetImpl* set : found->second)
        for (const Entry& entry : set->m_ids)
            if (seen.insert(static_cast<OdDbStub*>(entry.id)).second)
                members.push_back(entry.id);
    return members;
}

unsigned CTqSelectionSetImpl::HighlightRevision()
{
    return s_highlightRevision;
}

void CTqSelectionSetImpl::HighlightChanged() const
{
    if (!m_highlight || m_document == nullptr)
        return;
    ++s_highlightRevision;
    repaintHighlightsOf(m_document);
}

OdDbDatabase* CTqSelectionSetImpl::GetDatabase() const
{
    if (m_document == nullptr)
        return nullptr;
    CTqCommandContext* context = m_document->GetTqCommandContext();
    return context != nullptr ? context->database() : nullptr;
}

OdArray<OdDbObjectId> CTqSelectionSetImpl::GetIdArray() const
{
    OdArray<OdDbObjectId> ids(OdArray<OdDbObjectId>::size_type(m_ids.size()));
    for (const Entry& entry : m_ids)
        ids.append(entry.id);
    return ids;
}

int CTqSelectionSetImpl::IndexOf(const OdDbObjectId& id) const
{
    const auto found = m_positions.find(static_cast<OdDbStub*>(id));
    return found == m_positions.end() ? -1 : int(found->second);
}

void CTqSelectionSetImpl::IndexPositions(size_t from)
{
    if (from == 0)
        m_positions.clear();
    for (size_t i = from; i < m_ids.size(); ++i)
        m_positions[static_cast<OdDbStub*>(m_ids[i].id)] = i;
}

bool CTqSelectionSetImpl::IsMember(const OdDbObjectId& id) const
{
    return IndexOf(id) >= 0;
}

OdDbObjectId CTqSelectionSetImpl::GetId(int index) const
{
    if (index < 0 || index >= int(m_ids.size()))
        return OdDbObjectId();
    return m_ids[size_t(index)].id;
}

int CTqSelectionSetImpl::GetTotal() const
{
    int total = 0;
    for (const Entry& entry : m_ids)
        total += std::max<int>(1, int(entry.data.size()));
    return total;
}

const std::vector<CTqSelectionSetImpl::SelectionData>*
CTqSelectionSetImpl::GetEntityData(const OdDbObjectId& id) const
{
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &m_ids[size_t(index)].data;
}

void CTqSelectionSetImpl::AddEntry(const OdDbObjectId& id, const SelectionData& data, bool notify)
{
    if (id.isNull())
        return;
    const int index = IndexOf(id);
    if (index >= 0)
    {
        m_ids[size_t(index)].data.push_back(data);
        return;
    }
    m_ids.push_back(Entry{id, {data}});
    m_positions.emplace(static_cast<OdDbStub*>(id), m_ids.size() - 1);
    HighlightChanged();
    if (notify)
        OnObjectAppended(id);
}

bool CTqSelectionSetImpl::RemoveEntry(const OdDbObjectId& id, bool notify)
{
    const int index = IndexOf(id);
    if (index < 0)
        return false;
    m_ids.erase(m_ids.begin() + index);
    m_positions.erase(static_cast<OdDbStub*>(id));
    IndexPositions(size_t(index));
    HighlightChanged();
    if (notify)
        OnObjectRemoved(id);
    return true;
}

void CTqSelectionSetImpl::RemoveEntries(const std::vector<OdDbObjectId>& ids, bool notify)
{
    if (ids.empty())
        return;
    std::unordered_set<const OdDbStub*> going;
    for (const OdDbObjectId& id : ids)
        going.insert(static_cast<OdDbStub*>(id));
    std::vector<OdDbObjectId> removed;
    std::vector<Entry> kept;
    kept.reserve(m_ids.size());
    for (Entry& entry : m_ids)
    {
        if (going.count(static_cast<OdDbStub*>(entry.id)) != 0)
            removed.push_back(entry.id);
        else
            kept.push_back(std::move(entry));
    }
    m_ids.swap(kept);
    IndexPositions(0);
    HighlightChanged();
    if (notify)
        for (const OdDbObjectId& id : removed)
            OnObjectRemoved(id);
}

bool CTqSelectionSetImpl::Append(const OdDbObjectId& id, bool)
{
    if (id.isNull() || IsMember(id))
        return false;
    AddEntry(id, DataOf(id), true);
    return true;
}

bool CTqSelectionSetImpl::Remove(const OdDbObjectId& id)
{
    return RemoveEntry(id, true);
}

bool CTqSelectionSetImpl::IsOnLockedLayer(const OdDbObjectId& id)
{
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
        return false;
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
    return !layer.isNull() && layer->isLocked();
}

bool CTqSelectionSetImpl::IsSheetWindow(const OdDbObjectId& id)
{
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
    return !viewport.isNull() && viewport->isOverallViewport();
}

void CTqSelectionSetImpl::Remove(int removeFlags, CTqUserIO*, bool notify)
{
    std::vector<OdDbObjectId> rejected;
    int locked = 0;
    int sheetWindows = 0;
    for (const Entry& entry : m_ids)
    {
        if (entry.id.isErased())
            rejected.push_back(entry.id);
        else if ((removeFlags & 1) != 0 && IsSheetWindow(entry.id))
        {
            // A set made by a program (the whole drawing, say) handed to a command
            // that changes objects leaves the sheets' own windows as they are.
            rejected.push_back(entry.id);
            ++sheetWindows;
        }
        else if ((removeFlags & 1) != 0 && IsOnLockedLayer(entry.id))
        {
            rejected.push_back(entry.id);
            ++locked;
        }
    }
    if (locked > 0)
        m_lockedLeftOut = locked;
    m_sheetWindowsLeftOut = sheetWindows;
    RemoveEntries(rejected, notify);
}

void CTqSelectionSetImpl::UpdateGrips(bool)
{
    std::vector<OdDbObjectId> erased;
    for (const Entry& entry : m_ids)
        if (entry.id.isErased())
            erased.push_back(entry.id);
    RemoveEntries(erased, true);
}

void CTqSelectionSetImpl::Clear()
{
    m_found = 0;
    m_removeInfo.clear();
    m_lockedLeftOut = 0;
    m_sheetWindowsLeftOut = 0;
    while (!m_ids.empty())
        RemoveEntry(m_ids.back().id, true);
}

void CTqSelectionSetImpl::Replace(const std::vector<Entry>& entries, bool notify)
{
    std::vector<Entry> old;
    old.swap(m_ids);
    m_ids = entries;
    IndexPositions(0);
    HighlightChanged();
    if (!notify)
        return;
    const bool opened = !IsSelectionStarted();
    if (opened)
        OnSelectionStarted(false, kMethodAppend, nullptr, nullptr);
    for (const Entry& entry : old)
        if (!IsMember(entry.id))
            OnObjectRemoved(entry.id);
    std::unordered_set<const OdDbStub*> before;
    for (const Entry& entry : old)
        before.insert(static_cast<OdDbStub*>(entry.id));
    for (const Entry& entry : m_ids)
        if (before.count(static_cast<OdDbStub*>(entry.id)) == 0)
            OnObjectAppended(entry.id);
    if (opened)
        OnSelectionEnded(false);
}

void CTqSelectionSetImpl::SetIdArray(const CTqSelectionSetImpl* source, bool notify, bool withData)
{
    if (source == this)
        return;
    std::vector<Entry> entries;
    if (source != nullptr)
        for (const Entry& entry : source->m_ids)
            entries.push_back(withData ? entry : Entry{entry.id, {DataOf(entry.id)}});
    Replace(entries, notify);
    // What was handed over is what this step found (the pick-first set at a prompt).
    m_found = int(m_ids.size());
    m_removeInfo.clear();
    m_lockedLeftOut = 0;
    m_sheetWindowsLeftOut = 0;
}

void CTqSelectionSetImpl::SetIdArray_obsolete(const OdArray<OdDbObjectId>& ids, bool notify, bool)
{
    std::vector<Entry> entries;
    std::unordered_set<const OdDbStub*> seen;
    for (const OdDbObjectId& id : ids)
        if (!id.isNull() && seen.insert(static_cast<OdDbStub*>(id)).second)
            entries.push_back(Entry{id, {DataOf(id)}});
    Replace(entries, notify);
    m_found = int(m_ids.size());
    m_removeInfo.clear();
    m_lockedLeftOut = 0;
    m_sheetWindowsLeftOut = 0;
}

void CTqSelectionSetImpl::SetIdArrayImpl(const CTqSelectionSetImpl* source, bool notify,
                                         bool withData, bool)
{
    SetIdArray(source, notify, withData);
}

void CTqSelectionSetImpl::SetIdArrayImpl_obsolete(const OdArray<OdDbObjectId>& ids, bool notify,
                                                  bool withData, bool)
{
    SetIdArray_obsolete(ids, notify, withData);
}

void CTqSelectionSetImpl::MergeImpl(const CTqTemporarySet& entries)
{
    for (const CTqTemporarySet::Entry& entry : entries.GetEntries())
        AddEntry(entry.id, entry.data, true);
}

void CTqSelectionSetImpl::AddObjectFilter(std::function<bool(const OdDbObjectId&)> filter)
{
    if (filter)
        m_objectFilters.push_back(std::move(filter));
}

CTqString CTqSelectionSetImpl::GetResultsText() const
{
    std::wstring text = L"\n" + std::to_wstring(m_found) + L" found";
    if (!m_removeInfo.isEmpty())
        text += L", " + std::to_wstring(m_removeInfo.size()) + L" removed";
    text += L", " + std::to_wstring(GetLength()) + L" total";
    return CTqString(text) + LockedLayerText(m_lockedLeftOut) +
           SheetWindowText(m_sheetWindowsLeftOut);
}

CTqString CTqSelectionSetImpl::SheetWindowText(int count)
{
    if (count == 1)
        return CTqString(L"\n1 was a sheet's own viewport, which stays as it is.");
    if (count > 1)
        return CTqString(L"\n" + std::to_wstring(count) +
                         L" were sheets' own viewports, which stay as they are.");
    return CTqString(L"");
}

CTqString CTqSelectionSetImpl::LockedLayerText(int count)
{
    if (count == 1)
        return CTqString(L"\n1 was on a locked layer.");
    if (count > 1)
        return CTqString(L"\n" + std::to_wstring(count) + L" were on a locked layer.");
    return CTqString(L"");
}

void CTqSelectionSetImpl::PrintResults() const
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(GetResultsText(), m_document);
}

void CTqSelectionSetImpl::OnSelectionStarted(bool, int, const OdArray<OdGePoint3d>*, CTqView*)
{
    if (m_selectionDepth++ > 0)
        return;
    const std::vector<CTqSelectionSetReactor*> reactors = m_reactors;
    for (CTqSelectionSetReactor* reactor : reactors)
        reactor->SelectionStarted(this);
}

void CTqSelectionSetImpl::OnSelectionEnded(bool)
{
    if (m_selectionDepth == 0 || --m_selectionDepth > 0)
        return;
    const std::vector<CTqSelectionSetReactor*> reactors = m_reactors;
    for (CTqSelectionSetReactor* reactor : reactors)
        reactor->SelectionEnded(this);
}

void CTqSelectionSetImpl::OnObjectAppended(const OdDbObjectId& id)
{
    const std::vector<CTqSelectionSetReactor*> reactors = m_reactors;
    for (CTqSelectionSetReactor* reactor : reactors)
        reactor->ObjectAppended(this, id);
}

void CTqSelectionSetImpl::OnObjectRemoved(const OdDbObjectId& id)
{
    const std::vector<CTqSelectionSetReactor*> reactors = m_reactors;
    for (CTqSelectionSetReactor* reactor : reactors)
        reactor->ObjectRemoved(this, id);
}

void CTqSelectionSetImpl::AddReactor(CTqSelectionSetReactor* reactor)
{
    if (reactor != nullptr &&
        std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqSelectionSetImpl::RemoveReactor(CTqSelectionSetReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool CTqSelectionSetImpl::Accepts(const OdDbObjectId& id, const ksx_resbufW* filter) const
{
    if (filter != nullptr && s_filterCallback != nullptr && !s_filterCallback(filter, id))
        return false;
    return std::all_of(m_objectFilters.begin(), m_objectFilters.end(),
                       [&](const auto& test) { return test(id); });
}
