#pragma once
// The working part of every selection set: its objects in selection order with their
// selection data, the selection operations (point, box, window, crossing, polygons,
// fence, all, last, previous, group), remove and toggle modes, found counts and their
// report, and the started/ended/appended/removed notifications. Documents, prompt
// levels and the C-level interface create sets through CTqSelectionSetImplPrivate.
//
// Geometry is tested on the drawing's XY plane: windows and window polygons on the
// entity extents, crossings and fences on the entity's drawn curves and filled areas;
// the view argument is kept for the callers and not read. Entities on frozen or off
// layers are never selected, but selecting all takes those on off layers; entities on
// locked layers are rejected while bit 1 of the remove flags is set.

#include <TqRenderBase/CTqSelectionSet.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdSmartPtr.h>
#include <Tq/CTqString.h>

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CTqDocument;
class CTqTemporarySet;
class CTqSelectionSetReactor;
class CTqUserIO;
class CTqView;
class OdDbDatabase;
struct ksx_resbufW;

using OdGsMarker = OdInt64;

class CTqSelectionSetImpl : public CTqSelectionSet
{
public:
    // How one object was selected: path lists the block references that contain
    // it, outer first, then the object itself.
    struct SelectionData
    {
        OdArray<OdDbObjectId> path;
        OdArray<OdGsMarker> markers;
        int flags = 0;
    };

    // The kind of a selection operation, as the started notification reports it.
    enum SelectionMethod
    {
        kMethodAppend = 0,
        kMethodPoint = 1,
        kMethodBox = 2,
        kMethodWindow = 3,
        kMethodCrossing = 4,
        kMethodPolygon = 5,
        kMethodCrossingPolygon = 6,
        kMethodFence = 7,
        kMethodAll = 8,
        kMethodLast = 9,
        kMethodPrevious = 10,
        kMethodGroup = 11
    };

    // The C-level interface's filter test; without one (or without a filter list)
    // every candidate passes.
    using FilterCallback = bool (*)(const ksx_resbufW* filter, const OdDbObjectId& id);
    static void SetFilterCallback(FilterCallback callback);

    ~CTqSelectionSetImpl() override;

    CTqDocument* GetDocument() const { return m_document; }
    // The drawing of the document; null without a document or drawing.
    OdDbDatabase* GetDatabase() const;

    // Selection operations. Each is one selection (started/ended around it unless
    // one is open) and sets the found count. Candidates are the entities of the
    // drawing's current space. Point and box answer whether anything was selected
    // (or removed); the others whether they ran.
    bool SelectByPoint(const OdGePoint3d& point, double aperture, CTqView* view,
                       const ksx_resbufW* filter, bool pickOne);
    // A window from left to right, else a crossing.
    bool SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, CTqView* view,
                     const ksx_resbufW* filter);
    bool SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, CTqView* view,
                        const ksx_resbufW* filter);
    bool SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second, CTqView* view,
                                const ksx_resbufW* filter);
    bool SelectByPolygon(const OdArray<OdGePoint3d>& points, CTqView* view,
                         const ksx_resbufW* filter);
    bool SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points, CTqView* view,
                                 const ksx_resbufW* filter);
    // An open line through the points; fewer than two points select nothing.
    bool SelectByFence(const OdArray<OdGePoint3d>& points, CTqView* view,
                       const ksx_resbufW* filter);
    // Every entity of the current space not on a frozen layer: off layers included.
    bool SelectAll(const ksx_resbufW* filter);
    // On: selecting all takes the entities on every layer, off, frozen and locked ones
    // included, and of model space and every layout, as a program asking for the
    // whole drawing expects.
    void SetEveryLayer(bool on) { m_everyLayer = on; }
    // The last live entity of the current space; false when there is none.
    bool SelectLast(CTqDocument* document);
    // The document's previous selection set (its user input keeps it); false when
    // there is none.
    bool SelectPrevious(CTqDocument* document, const ksx_resbufW* filter);
    // The selectable members of a group of the drawing's group dictionary.
    bool SelectGroup(const OdDbObjectId& groupId, const ksx_resbufW* filter);

    // Content, in selection order. Every SetIdArray form replaces the content; with
    // notify, objects that leave and join are reported (inside one selection).
    OdArray<OdDbObjectId> GetIdArray() const;
    void SetIdArray(const CTqSelectionSetImpl* source, bool notify, bool withData);
    void SetIdArray_obsolete(const OdArray<OdDbObjectId>& ids, bool notify, bool withData);
    void SetIdArrayImpl(const CTqSelectionSetImpl* source, bool notify, bool withData, bool);
    void SetIdArrayImpl_obsolete(const OdArray<OdDbObjectId>& ids, bool notify, bool withData,
                                 bool);
    // Adds one object (no selection is opened); true when it joined.
    virtual bool Append(const OdDbObjectId& id, bool notify);
    // Takes one object out; true when it was a member.
    bool Remove(const OdDbObjectId& id);
    // Takes out the objects the remove flags reject (see the class comment).
    void Remove(int removeFlags, CTqUserIO* io, bool notify);
    void Clear();
    bool IsEmpty() const { return m_ids.empty(); }
    bool IsMember(const OdDbObjectId& id) const;
    // Objects the last selection operation matched.
    int GetFound() const { return m_found; }
    int GetLength() const { return int(m_ids.size()); }
    // Selection data entries of all objects (at least the length).
    int GetTotal() const;
    // The object at index, or the null id.
    OdDbObjectId GetId(int index) const;
    // Objects the last selection operation took out.
    const OdArray<OdDbObjectId>& GetRemoveInfo() const { return m_removeInfo; }
    // Objects the last selection operation found but left out for their locked layer.
    int GetLockedLeftOut() const { return m_lockedLeftOut; }
    // Objects selected in paper space through a viewport; this library selects in
    // the current space only, so the list stays empty.
    const OdArray<OdDbObjectId>& GetPaperSpaceResults() const { return m_paperSpaceResults; }
    // The selections made inside the viewports a point pick on a sheet went through,
    // one per viewport in drawing order, each holding the model-space objects under the
    // pick; the next point pick on a sheet replaces them. The viewport of such a selection is its
    // own GetPaperSpaceViewport (null for other sets).
    const std::vector<OdSmartPtr<CTqSelectionSet>>& GetPaperSpaceSelections() const
    {
        return m_paperSpaceSelections;
    }
    void AddPaperSpaceSelection(CTqSelectionSet* selection)
    {
        m_paperSpaceSelections.emplace_back(selection);
    }
    const OdDbObjectId& GetPaperSpaceViewport() const { return m_paperSpaceViewport; }
    // The selection data of a member, else null.
    const std::vector<SelectionData>* GetEntityData(const OdDbObjectId& id) const;
    // Adds the entries of a temporary set (their data joins that of members).
    void MergeImpl(const CTqTemporarySet& entries);

    // Modes. In remove mode selections take objects out; in toggle mode they take
    // members out and add the others.
    bool IsRemoveMode() const { return m_removeMode; }
    void SetRemoveMode(bool on) { m_removeMode = on; }
    bool IsToggleMode() const { return m_toggleMode; }
    void SetToggleMode(bool on) { m_toggleMode = on; }
    int GetRemoveFlags() const { return m_removeFlags; }
    void SetRemoveFlags(int flags) { m_removeFlags = flags; }
    // On: a point pick selects the innermost entity inside block references.
    bool GetNestedEntSelect() const { return m_nestedEntSelect; }
    void SetNestedEntSelect(bool on) { m_nestedEntSelect = on; }
    int GetPickStyle() const { return m_pickStyle; }
    void SetPickStyle(int style) { m_pickStyle = style; }
    // Extra tests a candidate must pass besides the filter list.
    void AddObjectFilter(std::function<bool(const OdDbObjectId&)> filter);
    void ClearObjectFilters() { m_objectFilters.clear(); }
    // Refreshes the grips after a command: grips follow the members, so members
    // that were erased meanwhile leave the set (reported). The flag is not read.
    void UpdateGrips(bool);
    // A set with highlighting on shows its members highlighted in its document's
    // views (while HIGHLIGHT is 1); the document's main set also shows their grips.
    bool IsHighlightEnabled() const { return m_highlight; }
    void SetHighlightEnabled(bool on);
    // The members of the document's sets with highlighting on, each once; the
    // revision changes whenever one of those sets changes, so that a view knows when
    // to ask again.
    static std::vector<OdDbObjectId> HighlightedMembers(const CTqDocument* document);
    static unsigned HighlightRevision();

    // The report of the last operation, e.g. "\n2 found, 1 removed, 5 total", and
    // how many it left out for their locked layer.
    CTqString GetResultsText() const;
    // Writes the report to the document's command line (through the services object).
    void PrintResults() const;
    // Whether the object is an entity on a locked layer, which changes leave alone.
    static bool IsOnLockedLayer(const OdDbObjectId& id);
    // What the report says of objects left out for their locked layer ("\n1 was on a
    // locked layer."); empty for none. Every path that leaves such objects alone says it so.
    static CTqString LockedLayerText(int count);
    // Whether the object is a sheet's own overall viewport: the sheet's window, not an
    // object on it, which no selection a person makes takes and no change touches.
    static bool IsSheetWindow(const OdDbObjectId& id);
    // What the report says of sheet windows left out of a set handed to a command
    // that changes objects; empty for none.
    static CTqString SheetWindowText(int count);

    // Notifications; overrides call the base first.
    virtual void OnSelectionStarted(bool, int method, const OdArray<OdGePoint3d>* points,
                                    CTqView* view);
    virtual void OnSelectionEnded(bool);
    virtual void OnObjectAppended(const OdDbObjectId& id);
    virtual void OnObjectRemoved(const OdDbObjectId& id);
    // True between OnSelectionStarted and its OnSelectionEnded.
    bool IsSelectionStarted() const { return m_selectionDepth > 0; }

    void AddReactor(CTqSelectionSetReactor* reactor);
    void RemoveReactor(CTqSelectionSetReactor* reactor);

protected:
    // The two switches are kept for the program's calls; this library reads neither.
    CTqSelectionSetImpl(CTqDocument* document, bool, bool);

private:
    struct Entry
    {
        OdDbObjectId id;
        std::vector<SelectionData> data;
    };
    using Candidates = std::vector<std::pair<OdDbObjectId, SelectionData>>;

    // Runs one selection operation over the matched objects.
    void Apply(int method, const Candidates& matched, const OdArray<OdGePoint3d>* points,
               CTqView* view);
    bool Accepts(const OdDbObjectId& id, const ksx_resbufW* filter) const;
    template <class Test> Candidates Collect(const ksx_resbufW* filter, Test test) const;
    void AddEntry(const OdDbObjectId& id, const SelectionData& data, bool notify);
    bool RemoveEntry(const OdDbObjectId& id, bool notify);
    // Removes the listed members at once (a selection of many objects would otherwise
    // shift the rest of the list once per object), telling in the list's order.
    void RemoveEntries(const std::vector<OdDbObjectId>& ids, bool notify);
    void Replace(const std::vector<Entry>& entries, bool notify);
    int IndexOf(const OdDbObjectId& id) const;
    void IndexPositions(size_t from);
    // The content of a highlighting set changed: its document's views show it anew.
    void HighlightChanged() const;

    CTqDocument* m_document;
    std::vector<Entry> m_ids;
    // Position of each member in m_ids: selecting everything in a large drawing must not
    // search the list once per object.
    std::unordered_map<const OdDbStub*, size_t> m_positions;
    OdArray<OdDbObjectId> m_removeInfo;
    OdArray<OdDbObjectId> m_paperSpaceResults;
    std::vector<OdSmartPtr<CTqSelectionSet>> m_paperSpaceSelections;
    OdDbObjectId m_paperSpaceViewport;
    // A point pick on a sheet also picks model space through the floating viewports
    // that contain it.
    void SelectThroughViewports(const OdGePoint3d& point, double aperture);
    std::vector<std::function<bool(const OdDbObjectId&)>> m_objectFilters;
    std::vector<CTqSelectionSetReactor*> m_reactors;
    int m_found = 0;
    int m_lockedLeftOut = 0;
    int m_sheetWindowsLeftOut = 0;
    int m_removeFlags = 0;
    int m_pickStyle = 0;
    int m_selectionDepth = 0;
    bool m_removeMode = false;
    bool m_toggleMode = false;
    bool m_nestedEntSelect = false;
    bool m_highlight = false;
    bool m_everyLayer = false;
};
