// The fixed result lists of table records that tblnext and tblsearch hand out: one
// list of group codes per kind of table, read from the record through the CAD
// library; entries of other containers come back as their entity lists.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <OdDb/OdAbstractViewPE.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdError.h>

#include <string>

namespace
{
// Bits of group 70 that every table shares.
constexpr int kRecordListsDependent = 16;
// Marks a dependent record whose source is resolved. A record with both properties adds 16 + 32 =
// 48 to its group 70.
constexpr int kRecordListsResolved = 32;

// Builds one list item by item through the API object's allocator; the value kind of
// each item follows from its group code. After a failed item the list is released
// and every later item is ignored.
class RecordListsBuilder
{
public:
    // The type name goes in as group 0 before a writer runs, so it heads the list. The members'
    // default initialisers have already run here, so the first add sees a null head and no
    // failure.
    RecordListsBuilder(CTqAPIImpl* api, const wchar_t* type) : m_api(api) { text(0, type); }
    ~RecordListsBuilder()
    {
        // Frees a list that was never taken: one with a failed item, or one left half built when a
        // library call throws. After take the head is null and the caller's list is left alone.
        if (m_head != nullptr)
            m_api->ksxi_resbuf_freeW(m_head);
    }
    // The builder owns its list through a raw pointer, so a copy would release the same nodes
    // twice.
    RecordListsBuilder(const RecordListsBuilder&) = delete;
    RecordListsBuilder& operator=(const RecordListsBuilder&) = delete;

    void text(int code, const OdString& value) { add(code, value.c_str()); }
    void real(int code, double value) { add(code, &value); }
    void integer(int code, int value)
    {
        // Short and long items read the value from the start of the union.
        ksx_u_valW raw{};
        // The member written must match the kind the code normalises to, since add passes on only
        // an address. A short keeps the low 16 bits: -7 stays -7, while 70000 would arrive as
        // 4464.
        if (m_api->ksx_norm_dxfcode(code) == 5003)
            raw.rint = static_cast<short>(value);
        else
            raw.rlong = value;
        add(code, &raw);
    }
    void point(int code, const OdGePoint3d& value)
    {
        double xyz[3];
        CTqAPI::GetPointKSX(value, xyz);
        add(code, xyz);
    }
    void point(int code, const OdGeVector3d& value)
    {
        // Axes and directions travel as plain coordinate triples, so a vector takes the same path
        // as a point.
        point(code, OdGePoint3d(value.x, value.y, value.z));
    }
    void point(int code, const OdGePoint2d& value)
    {
        // The list carries planar points with three coordinates, so z is filled with zero.
        point(code, OdGePoint3d(value.x, value.y, 0.0));
    }
    // The entity name of id; false (and a failed list) when none can be made.
    bool name(int code, const OdDbObjectId& id)
    {
        if (id.isNull())
        {
            m_failed = true;
            return false;
        }
        ksx_name made = {};
        CTqAPI::GetADSName(id, made);
        add(code, made);
        // Also false when an earlier item failed, because add then does nothing and the flag stays
        // set. Callers can therefore stop as soon as they see false.
        return !m_failed;
    }
    void fail() { m_failed = true; }

    // The list, handed to the caller; null when an item failed.
    ksx_resbufW* take()
    {
        // A failed list stays in m_head, so the destructor still releases it.
        if (m_failed || m_head == nullptr)
            return nullptr;
        // Clearing the head passes ownership on; without it the destructor would free the nodes
        // the caller has just received.
        resbuf_iW* head = m_head;
        m_head = nullptr;
        return &head->rb;
    }

private:
    void add(int code, const void* value)
    {
        if (m_failed)
            return;
        // The head is passed by address so that the first item can set it. Any non-zero status
        // fails the whole list, so a caller gets a complete list or none.
        if (m_api->ksxi_resbuf_addW(&m_head, code, value, 0) != 0)
            m_failed = true;
    }

    CTqAPIImpl* m_api;
    resbuf_iW* m_head = nullptr;
    // Once set it is not cleared. Writers can go on adding items without checking each one, and
    // take reports the outcome.
    bool m_failed = false;
};

// The group 70 bits common to symbol table records, to be combined with each table's own low bits
// by a bitwise or.
int recordListsSharedFlags(const OdDbSymbolTableRecord& record)
{
    return (record.isDependent() ? kRecordListsDependent : 0) |
           (record.isResolved() ? kRecordListsResolved : 0);
}

// The record opened for reading as its table's record class; null when it is another.
template <class Record> OdSmartPtr<Record> recordListsOpen(const OdDbObjectId& id)
{
    // The cast is the type check: an id of another class gives null rather than a wrongly typed
    // record, so every caller tests the result before reading from it.
    return Record::cast(id.openObject(OdDb::kForRead).get());
}

// Opens the record through the common base class, so it serves any symbol table. An id that gives
// no such record yields an empty name and does not fail the list.
OdString recordListsNameOf(const OdDbObjectId& id)
{
    OdDbSymbolTableRecordPtr record = recordListsOpen<OdDbSymbolTableRecord>(id);
    return record.isNull() ? OdString() : record->getName();
}

void recordListsBlock(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto block = recordListsOpen<OdDbBlockTableRecord>(id);
    // Layout blocks are not handed out as blocks.
    if (block.isNull() || block->isLayout())
        return list.fail();
    list.text(2, block->getName());
    // The bits add up independently: an anonymous block with attribute definitions that is also
    // dependent gives 1 + 2 + 16 = 19, and a resolved external reference gives 4 + 32 = 36.
    list.integer(70, (block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0) |
                         (block->isFromExternalReference() ? 4 : 0) |
                         (block->isFromOverlayReference() ? 8 : 0) |
                         recordListsSharedFlags(*block));
    // Groups 4 and 1 appear only when they apply, so the position of later items varies and
    // readers must look for the group code.
    if (!block->comments().isEmpty())
        list.text(4, block->comments());
    list.point(10, block->origin());
    if (block->isFromExternalReference())
        list.text(1, block->pathName());
    OdDbObjectIteratorPtr it = block->newIterator(true, false);
    // Group -2 names the first entity of the block. An empty block has none, so its end marker is
    // named instead and the item is still present.
    list.name(-2, it.isNull() || it->done() ? block->blockEndId() : it->objectId());
}

void recordListsLayer(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto layer = recordListsOpen<OdDbLayerTableRecord>(id);
    if (layer.isNull())
        return list.fail();
    list.text(2, layer->getName());
    // A layer that is frozen, locked and dependent gives 1 + 4 + 16 = 21. The off state is not
    // part of these bits; the sign of group 62 carries it.
    list.integer(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0) |
                         recordListsSharedFlags(*layer));
    const int colour = layer->colorIndex();
    // A layer that is off shows its colour index negated: colour 7 is written as 7 when on and as
    // -7 when off.
    list.integer(62, layer->isOff() ? -colour : colour);
    list.text(6, recordListsNameOf(layer->linetypeObjectId()));
}

void recordListsLinetype(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto linetype = recordListsOpen<OdDbLinetypeTableRecord>(id);
    if (linetype.isNull())
        return list.fail();
    list.text(2, linetype->getName());
    list.integer(70, recordListsSharedFlags(*linetype));
    list.text(3, linetype->comments());
    // The alignment is written as the character code of A, which is 65, and not as text.
    list.integer(72, 'A');
    list.integer(73, linetype->numDashes());
    list.real(40, linetype->patternLength());
    // One group 49 per dash, in pattern order, matching the count in group 73. A linetype without
    // dashes has a count of 0 and no group 49 at all.
    for (int dash = 0; dash < linetype->numDashes(); ++dash)
        list.real(49, linetype->dashLengthAt(dash));
}

void recordListsTextStyle(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto style = recordListsOpen<OdDbTextStyleTableRecord>(id);
    if (style.isNull())
        return list.fail();
    list.text(2, style->getName());
    list.integer(70, (style->isShapeFile() ? 1 : 0) | (style->isVertical() ? 4 : 0) |
                         recordListsSharedFlags(*style));
    list.real(40, style->textSize());
    list.real(41, style->xScale());
    list.real(50, style->obliquingAngle());
    // Text generation bits, separate from group 70: backwards alone gives 2, upside down alone 4,
    // both 6.
    list.integer(71, (style->isBackwards() ? 2 : 0) | (style->isUpsideDown() ? 4 : 0));
    list.real(42, style->priorSize());
    list.text(3, style->fileName());
    list.text(4, style->bigFontFileName());
}

void recordListsUcs(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto ucs = recordListsOpen<OdDbUCSTableRecord>(id);
    if (ucs.isNull())
        return list.fail();
    list.text(2, ucs->getName());
    list.point(10, ucs->origin());
    list.point(11, ucs->xAxis());
    list.point(12, ucs->yAxis());
    // Groups 79 and 146 are constants here and are not read from the record.
    list.integer(79, 0);
    list.real(146, 0.0);
}

void recordListsView(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto view = recordListsOpen<OdDbViewTableRecord>(id);
    if (view.isNull())
        return list.fail();
    list.text(2, view->getName());
    list.integer(70, (view->isPaperspaceView() ? 1 : 0) | recordListsSharedFlags(*view));
    list.real(40, view->height());
    list.point(10, view->centerPoint());
    list.real(41, view->width());
    list.point(11, view->viewDirection());
    list.point(12, view->target());
    list.real(42, view->lensLength());
    list.real(43, view->frontClipDistance());
    list.real(44, view->backClipDistance());
    list.real(50, view->viewTwist());
    list.integer(71, 0);
    const bool withUcs = view->isUcsAssociatedToView();
    list.integer(72, withUcs ? 1 : 0);
    // The world axes stand when the view has no protocol extension to ask, so groups 110 to 112
    // always have values.
    OdGePoint3d origin = OdGePoint3d::kOrigin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    // The view's coordinate system is read through the library's protocol extension, which
    // overwrites the three defaults.
    if (OdSmartPtr<OdAbstractViewPE> protocol = OdAbstractViewPE::cast(view.get());
        !protocol.isNull())
        protocol->getUcs(view.get(), origin, xAxis, yAxis);
    list.point(110, origin);
    list.point(111, xAxis);
    list.point(112, yAxis);
    // Group 340 is present only when group 72 is 1.
    if (withUcs)
        list.name(340, view->ucsName());
    list.integer(79, 0);
    list.real(146, 0.0);
}

void recordListsViewport(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto viewport = recordListsOpen<OdDbViewportTableRecord>(id);
    if (viewport.isNull())
        return list.fail();
    list.text(2, viewport->getName());
    list.integer(70, recordListsSharedFlags(*viewport));
    list.point(10, viewport->lowerLeftCorner());
    list.point(11, viewport->upperRightCorner());
    list.point(12, viewport->centerPoint());
    list.point(13, viewport->snapBase());
    list.point(14, viewport->snapIncrements());
    list.point(15, viewport->gridIncrements());
    list.point(16, viewport->viewDirection());
    list.point(17, viewport->target());
    list.real(40, viewport->height());
    list.real(41, viewport->width());
    list.real(42, viewport->lensLength());
    list.real(43, viewport->frontClipDistance());
    list.real(44, viewport->backClipDistance());
    list.real(50, viewport->snapAngle());
    list.real(51, viewport->viewTwist());
    list.integer(71, viewport->ucsFollow() ? 1 : 0);
    list.integer(72, viewport->circleSides());
    list.integer(73, viewport->fastZoomsEnabled() ? 1 : 0);
    // The icon setting is reduced to 0 or 1, so its different non-zero values look the same in the
    // list.
    list.integer(74, viewport->ucsIcon() != 0 ? 1 : 0);
    list.integer(75, viewport->snapEnabled() ? 1 : 0);
    list.integer(76, viewport->gridEnabled() ? 1 : 0);
    list.integer(77, viewport->isometricSnapEnabled() ? 1 : 0);
    list.integer(78, viewport->snapPair());
    list.integer(65, viewport->isUcsSavedWithViewport() ? 1 : 0);
    // The named UCS of the viewport; the world axes when it names none.
    OdGePoint3d origin = OdGePoint3d::kOrigin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    // The axes are copied while the record is open. An id that opens no UCS record leaves the
    // world axes in place.
    if (auto ucs = recordListsOpen<OdDbUCSTableRecord>(viewport->ucsName()); !ucs.isNull())
    {
        origin = ucs->origin();
        xAxis = ucs->xAxis();
        yAxis = ucs->yAxis();
    }
    list.point(110, origin);
    list.point(111, xAxis);
    list.point(112, yAxis);
    // Unlike the lists for UCS and view records, groups 79 and 146 carry the viewport's own
    // values.
    list.integer(79, viewport->orthographicUcs());
    list.real(146, viewport->elevation());
}

void recordListsAppId(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto app = recordListsOpen<OdDbRegAppTableRecord>(id);
    if (app.isNull())
        return list.fail();
    list.text(2, app->getName());
    list.integer(70, recordListsSharedFlags(*app));
}

// Most values go out in runs of consecutive group codes: each array holds one run, and an
// element's index is added to the run's first code. The order of the elements therefore decides
// which code a variable gets, and each loop bound must equal its array's length.
void recordListsDimStyle(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto style = recordListsOpen<OdDbDimStyleTableRecord>(id);
    if (style.isNull())
        return list.fail();
    const OdDbDimStyleTableRecord& s = *style;
    list.text(2, s.getName());
    list.integer(70, recordListsSharedFlags(s));
    list.text(3, s.dimpost());
    list.text(4, s.dimapost());
    // The arrow blocks are stored as object ids and handed out as arrow names.
    list.text(5, OdDmUtil::arrowName(s.dimblk()));
    list.text(6, OdDmUtil::arrowName(s.dimblk1()));
    list.text(7, OdDmUtil::arrowName(s.dimblk2()));
    // Groups 40 to 48: dimscale is 40, dimrnd at index 5 is 45, and dimtm is 48.
    const double reals40[] = {s.dimscale(), s.dimasz(), s.dimexo(), s.dimdli(), s.dimexe(),
                              s.dimrnd(),   s.dimdle(), s.dimtp(),  s.dimtm()};
    for (int i = 0; i < 9; ++i)
        list.real(40 + i, reals40[i]);
    // Groups 140 to 147, from dimtxt to dimgap.
    const double reals140[] = {s.dimtxt(),  s.dimcen(), s.dimtsz(),  s.dimaltf(),
                               s.dimlfac(), s.dimtvp(), s.dimtfac(), s.dimgap()};
    for (int i = 0; i < 8; ++i)
        list.real(140 + i, reals140[i]);
    // Groups 71 to 78. On and off settings become 1 and 0 in the integer array.
    const int shorts71[] = {s.dimtol(), s.dimlim(), s.dimtih(), s.dimtoh(),
                            s.dimse1(), s.dimse2(), s.dimtad(), s.dimzin()};
    for (int i = 0; i < 8; ++i)
        list.integer(71 + i, shorts71[i]);
    // Groups 170 to 178. The three colours at the end, 176 to 178, are reduced to their colour
    // index.
    const int shorts170[] = {s.dimalt(),
                             s.dimaltd(),
                             s.dimtofl(),
                             s.dimsah(),
                             s.dimtix(),
                             s.dimsoxd(),
                             s.dimclrd().colorIndex(),
                             s.dimclre().colorIndex(),
                             s.dimclrt().colorIndex()};
    for (int i = 0; i < 9; ++i)
        list.integer(170 + i, shorts170[i]);
    const int shorts270[] = {s.dimlunit(), s.dimdec(), s.dimtdec(), s.dimaltu(), s.dimalttd()};
    for (int i = 0; i < 5; ++i)
        list.integer(270 + i, shorts270[i]);
    // The text style is given as an entity name. When none can be made the list has failed
    // already, so the remaining values are not read.
    if (!list.name(340, s.dimtxsty()))
        return;
    list.integer(275, s.dimaunit());
    // Groups 280 to 288. The element at index 7, group 287, is not a stored variable of its own:
    // dimfit derives it from dimatfit and dimtmove.
    const int shorts280[] = {
        s.dimjust(), s.dimsd1(),  s.dimsd2(),   s.dimtolj(),
        s.dimtzin(), s.dimaltz(), s.dimalttz(), OdDmUtil::dimfit(s.dimatfit(), s.dimtmove()),
        s.dimupt()};
    for (int i = 0; i < 9; ++i)
        list.integer(280 + i, shorts280[i]);
}

void recordListsGroup(RecordListsBuilder& list, const OdDbObjectId& id)
{
    auto group = recordListsOpen<OdDbGroup>(id);
    if (group.isNull())
        return list.fail();
    list.text(2, group->name());
    list.integer(70, group->isAnonymous() ? 1 : 0);
    list.text(3, group->description());
    list.integer(71, group->isSelectable() ? 1 : 0);
    // The description is written twice, as group 3 above and again as group 300.
    list.text(300, group->description());
    // One group 340 per member, in the order the group returns them. A member that cannot be named
    // fails the whole list, so no shortened membership is handed out.
    for (const OdDbObjectId& member : group->allEntityIds())
        if (!list.name(340, member))
            return;
}

using RecordListsWriter = void (*)(RecordListsBuilder&, const OdDbObjectId&);
struct RecordListsKind
{
    // A function rather than a stored id, because the table's id depends on the database that is
    // current at the time of the call.
    OdDbObjectId (*table)(OdDbDatabase*);
    const wchar_t* type;
    RecordListsWriter write;
};
// In the order the table id is compared.
const RecordListsKind kRecordListsKinds[] = {
    {[](OdDbDatabase* db) { return db->getBlockTableId(); }, L"BLOCK", &recordListsBlock},
    {[](OdDbDatabase* db) { return db->getLayerTableId(); }, L"LAYER", &recordListsLayer},
    {[](OdDbDatabase* db) { return db->getLinetypeTableId(); }, L"LTYPE", &recordListsLinetype},
    {[](OdDbDatabase* db) { return db->getTextStyleTableId(); }, L"STYLE", &recordListsTextStyle},
    {[](OdDbDatabase* db) { return db->getUCSTableId(); }, L"UCS", &recordListsUcs},
    {[](OdDbDatabase* db) { return db->getViewTableId(); }, L"VIEW", &recordListsView},
    {[](OdDbDatabase* db) { return db->getViewportTableId(); }, L"VPORT", &recordListsViewport},
    {[](OdDbDatabase* db) { return db->getRegAppTableId(); }, L"APPID", &recordListsAppId},
    {[](OdDbDatabase* db) { return db->getDimStyleTableId(); }, L"DIMSTYLE", &recordListsDimStyle},
    {[](OdDbDatabase* db) { return db->getGroupDictionaryId(true); }, L"GROUP", &recordListsGroup},
};
} // namespace

// Picks the writer by comparing the container's id with the tables of the current database. A
// container that matches none falls through to the entity list of the record. The result is null
// on failure; otherwise the list belongs to the caller.
ksx_resbufW* CTqAPIImpl::ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record)
{
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr)
        return nullptr;
    try
    {
        for (const RecordListsKind& kind : kRecordListsKinds)
        {
            if (kind.table(database) != table)
                continue;
            // The builder lives inside the try block, so an error thrown by a writer releases the
            // partial list before the handler returns null.
            RecordListsBuilder list(this, kind.type);
            kind.write(list, record);
            // A matched table ends the search even when its writer failed; the entity list is not
            // used as a substitute.
            return list.take();
        }
    }
    catch (const OdError&)
    {
        return nullptr;
    }
    // Reached only for containers outside the table above; for the others the writers deal with
    // the record id themselves.
    if (record.isNull())
        return nullptr;
    ksx_name name = {};
    CTqAPI::GetADSName(record, name);
    return ksx_entgetW(name, false);
}
