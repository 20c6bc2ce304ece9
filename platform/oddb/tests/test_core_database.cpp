// The database: standard objects, navigation and layouts, header variables with
// their events, symbol tables and dictionaries.
#include "CoreTestSupport.h"

#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbSolid.h>
#include <OdDb/OdDbXline.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryVar.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdDb/OdDbSelectionSet.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdRxEventReactor.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdError.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using coretest::CoreTest;

namespace
{
// Keeps both kinds of event in one list, as "will:NAME" and "changed:NAME", so that a test
// compares their order as well as their content. The log is a local variable of the test, so
// addRef and release do nothing: a reference count must not delete it.
class HeaderLog : public OdDbDatabaseReactor
{
public:
    std::vector<std::wstring> events;
    void addRef() override {}
    void release() override {}
    void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
    {
        events.push_back(L"will:" + std::wstring(name.c_str()));
    }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
    {
        events.push_back(L"changed:" + std::wstring(name.c_str()));
    }
};

// The id must be that of a symbol table record, because the result of the cast is used at once.
OdString nameOf(const OdDbObjectId& id)
{
    return OdDbSymbolTableRecord::cast(id.openObject().get())->getName();
}
} // namespace

using CoreDatabase = CoreTest;

TEST_F(CoreDatabase, InitializeMakesTheStandardObjects)
{
    struct Case
    {
        OdDbObjectId table;
        const wchar_t* record;
    };
    const Case cases[] = {{db->getLayerTableId(), L"0"},
                          {db->getLinetypeTableId(), L"ByBlock"},
                          {db->getLinetypeTableId(), L"ByLayer"},
                          {db->getLinetypeTableId(), L"Continuous"},
                          {db->getTextStyleTableId(), L"Standard"},
                          {db->getDimStyleTableId(), L"Standard"},
                          {db->getRegAppTableId(), L"ACAD"},
                          {db->getViewportTableId(), L"*Active"},
                          {db->getBlockTableId(), L"*Model_Space"},
                          {db->getBlockTableId(), L"*Paper_Space"}};
    for (const Case& c : cases)
        EXPECT_FALSE(db->tableRecordId(c.table, OdString(c.record)).isNull()) << c.record;
    for (const wchar_t* key : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_PLOTSETTINGS",
                               L"ACAD_PLOTSTYLENAME", L"ACAD_TABLESTYLE"})
    {
        OdDbDictionaryPtr nod =
            OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
        EXPECT_TRUE(nod->has(OdString(key))) << key;
    }
    // Initializing again adds nothing.
    const OdUInt32 before = db->allObjectIds().size();
    db->ensureStandardObjects();
    EXPECT_EQ(db->allObjectIds().size(), before);
}

TEST_F(CoreDatabase, LayoutsLinkBlocksAndFollowTheCurrentOne)
{
    // Asked for in lower case although the layout is called "Model": the lookup ignores case. An
    // unknown name gives a null id here, while setCurrentLayout further down throws for it.
    const OdDbObjectId model = db->findLayoutNamed(OdString(L"model"));
    const OdDbObjectId sheet = db->findLayoutNamed(OdString(L"Layout1"));
    ASSERT_FALSE(model.isNull());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(db->findLayoutNamed(OdString(L"Nowhere")).isNull());
    EXPECT_EQ(OdDbLayout::cast(model.openObject().get())->getBlockTableRecordId(),
              db->getModelSpaceId());
    EXPECT_EQ(OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get())->getLayoutId(),
              sheet);

    // TILEMODE, the current layout and the active block move together. Model goes with true and
    // model space, a sheet with false and paper space, and switching by name or by id must change
    // all of them.
    EXPECT_TRUE(db->getTILEMODE());
    EXPECT_EQ(db->currentLayoutId(), model);
    EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
    db->setCurrentLayout(OdString(L"Layout1"));
    EXPECT_FALSE(db->getTILEMODE());
    EXPECT_EQ(db->currentLayoutId(), sheet);
    EXPECT_EQ(db->getActiveLayoutBTRId(), db->getPaperSpaceId());
    db->setCurrentLayout(model);
    EXPECT_TRUE(db->getTILEMODE());
    EXPECT_THROW(db->setCurrentLayout(OdString(L"Nowhere")), OdError);
}

TEST_F(CoreDatabase, HeaderVariablesHaveDefaultsSettersAndEvents)
{
    EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
    EXPECT_EQ(db->getCELTYPE(), db->byLayerLinetype());
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 0.2);
    EXPECT_FALSE(db->getORTHOMODE());
    EXPECT_EQ(db->getDWGCODEPAGE(), CP_ANSI_1252);
    EXPECT_DOUBLE_EQ(db->getDIMSCALE(), 1.0);
    // No variable of this name is set here; compare OdDmUtil::dimfit in the dimension test, which
    // makes such a number out of two others.
    EXPECT_EQ(db->dimfit(), 3);

    HeaderLog log;
    db->addReactor(&log);
    db->setORTHOMODE(true);
    db->setTEXTSIZE(2.5);
    db->setORTHOMODE(true); // unchanged: no events
    db->setUCSORG(OdGePoint3d(1, 2, 3));
    // Taken off before the layer work below, so that the log holds what the four setters sent and
    // nothing else.
    db->removeReactor(&log);
    // Four calls give six events: each of the three real changes sends its pair, will before
    // changed, and the pair is complete before the next setter starts. The repeated ORTHOMODE adds
    // none.
    EXPECT_EQ(log.events,
              (std::vector<std::wstring>{L"will:ORTHOMODE", L"changed:ORTHOMODE", L"will:TEXTSIZE",
                                         L"changed:TEXTSIZE", L"will:UCSORG", L"changed:UCSORG"}));
    EXPECT_TRUE(db->getORTHOMODE());
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 2.5);
    EXPECT_TRUE(db->getUCSORG().isEqualTo(OdGePoint3d(1, 2, 3)));

    // Name-valued variables keep the record's name in the header.
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(L"Walls"));
    // The record gets its id by joining the table, so this has to come before the header can refer
    // to it.
    const OdDbObjectId walls = layers->add(layer.get());
    db->setCLAYER(walls);
    EXPECT_EQ(db->getCLAYER(), walls);
    // An assertion, since the next line dereferences the pointer. The two spellings also show that
    // the lookup ignores case, and that the item holds the text "Walls" where the getter returns
    // an id.
    ASSERT_NE(db->headerVar(OdString(L"$clayer")), nullptr);
    EXPECT_EQ(db->headerVar(OdString(L"$CLAYER"))->front().text(), OdString(L"Walls"));

    // Setters without events store directly.
    db->addReactor(&log);
    // Drops the six events of the first part; otherwise the empty log expected below could not
    // show that this call sent none.
    log.events.clear();
    odDbSetUCSXDIR(db.get(), OdGeVector3d(0, 1, 0));
    db->removeReactor(&log);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(db->getUCSXDIR(), OdGeVector3d(0, 1, 0));

    // Unknown header variables of a file are kept in order after the known ones.
    db->setHeaderVar(OdString(L"$MYVAR"), {OdDbDxfItem(70, OdInt64(5))});
    // The variable is set with its dollar sign but listed without it. Being the newest unknown
    // name, it stands last.
    EXPECT_EQ(db->headerVarNames().back(), OdString(L"MYVAR"));
}

TEST_F(CoreDatabase, SymbolTablesRefuseTakenNamesAndIterateInOrder)
{
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    for (const wchar_t* name : {L"B", L"A"})
    {
        OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
        rec->setName(OdString(name));
        layers->add(rec.get());
    }
    OdDbLayerTableRecordPtr dup = OdDbLayerTableRecord::createObject();
    // Differs from the layer "A" in case alone, which is enough for the name to count as taken.
    dup->setName(OdString(L"a"));
    try
    {
        layers->add(dup.get());
        // Reached if add returns normally. The handler takes OdError and checks its code, so a
        // refusal for another reason fails the test too.
        FAIL() << "duplicate layer accepted";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eDuplicateRecordName);
    }
    std::vector<std::wstring> names;
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
        names.push_back(nameOf(it->getRecordId()).c_str());
    // The order is that of creation: "0" came with the drawing, then B, then A. Sorting by name
    // would put A before B, and the refused "a" must have left no trace.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"B", L"A"}));

    // Erased records are skipped and no longer block their name.
    layers->getAt(OdString(L"B"), OdDb::kForWrite)->erase();
    EXPECT_FALSE(layers->has(OdString(L"B")));
    // The second argument asks for erased records as well, so the same name that has() denies
    // still leads to an id.
    EXPECT_FALSE(layers->getAt(OdString(L"B"), true).isNull());

    OdDbLayerTableRecordPtr a =
        OdDbLayerTableRecord::cast(layers->getAt(OdString(L"A"), OdDb::kForWrite).get());
    a->setIsFrozen(true);
    a->setIsOff(true);
    // The colour is set after the layer is switched off. DXF marks an off layer by a negative
    // colour number, so this checks that the two stay apart in the API: the layer remains off and
    // the index reads 5, not -5.
    a->setColorIndex(5);
    EXPECT_TRUE(a->isFrozen());
    EXPECT_TRUE(a->isOff());
    EXPECT_EQ(a->colorIndex(), 5);
    // No linetype was set on this layer; a new record refers to Continuous by itself.
    EXPECT_EQ(a->linetypeObjectId(), db->getLinetypeContinuousId());
}

// A reader attaches each record it reads, and may attach one again: the table lists
// each once, small or large, with records added between attachments, and finds it by name.
TEST_F(CoreDatabase, SymbolTablesListAnAttachedRecordOnce)
{
    for (const int count : {3, 300})
    {
        SCOPED_TRACE(count);
        OdDbDatabasePtr drawing = OdDbDatabase::createObject();
        drawing->initialize();
        OdDbSymbolTablePtr layers =
            OdDbSymbolTable::cast(drawing->getLayerTableId().openObject(OdDb::kForWrite).get());
        // The new drawing already has its standard layers, so the final count is taken relative to
        // this one.
        const size_t before = layers->recordIds().size();
        std::vector<OdDbObjectId> read;
        for (int i = 0; i < count; ++i)
        {
            OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
            rec->setName(OdString(L"Read") + OdString(std::to_wstring(i).c_str()));
            // Entering the database with the table as owner and being attached to the table's list
            // are two separate calls here, in the order a reader makes them.
            read.push_back(drawing->addOdDbObject(rec.get(), layers->objectId()));
            layers->attachRecordId(read.back());
            // Halfway through, at i = 1 of 3 or i = 150 of 300, one record comes in through add,
            // which lists it, and is then attached as well. Later attachments must cope with a
            // list that grew by the other route.
            if (i == count / 2)
            {
                OdDbLayerTableRecordPtr added = OdDbLayerTableRecord::createObject();
                added->setName(OdString(L"Added"));
                layers->attachRecordId(layers->add(added.get()));
            }
        }
        for (const OdDbObjectId& id : read)
            layers->attachRecordId(id);
        // For a count of 3 there are eight calls that could list a record: three attachments, one
        // add, one attachment of the added record and three repeats. Four records must come of
        // them, the three read and "Added".
        EXPECT_EQ(layers->recordIds().size(), before + size_t(count) + 1);
        EXPECT_EQ(layers->getAt(OdString(L"Read") + OdString(std::to_wstring(count - 1).c_str())),
                  read.back());
        EXPECT_FALSE(layers->getAt(OdString(L"Added")).isNull());
    }
}

TEST_F(CoreDatabase, DictionariesIterateByInsertionOrName)
{
    // The group dictionary serves as an ordinary dictionary here; its entries need not be groups.
    OdDbDictionaryPtr dict =
        OdDbDictionary::cast(db->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
    for (const wchar_t* name : {L"zeta", L"Alpha", L"mid"})
    {
        OdDbDictionaryVarPtr var = OdDbDictionaryVar::createObject();
        var->setValue(OdString(name));
        dict->setAt(OdString(name), var.get());
    }
    auto collect = [&](OdRx::DictIterType type)
    {
        std::vector<std::wstring> names;
        for (OdDbDictionaryIteratorPtr it = dict->newIterator(type); !it->done(); it->next())
            names.push_back(it->name().c_str());
        return names;
    };
    // The names went in as zeta, Alpha, mid, so the two iteration types give different lists: the
    // first keeps the order of insertion, the second goes by name.
    EXPECT_EQ(collect(OdRx::kDictCollated), (std::vector<std::wstring>{L"zeta", L"Alpha", L"mid"}));
    EXPECT_EQ(collect(OdRx::kDictSorted), (std::vector<std::wstring>{L"Alpha", L"mid", L"zeta"}));

    // The key is found whatever its case, and nameAt returns the spelling it was stored with, not
    // the one asked for.
    const OdDbObjectId mid = dict->getAt(OdString(L"MID"));
    ASSERT_FALSE(mid.isNull());
    EXPECT_EQ(dict->nameAt(mid), OdString(L"mid"));
    EXPECT_EQ(OdDbDictionaryVar::cast(mid.openObject().get())->value(), OdString(L"mid"));
    EXPECT_TRUE(dict->setName(OdString(L"mid"), OdString(L"middle")));
    // Renaming onto a taken name is refused and changes nothing, so "middle" can still be removed
    // on the next line. This differs from setAt, which replaces the entry, as shown below.
    EXPECT_FALSE(dict->setName(OdString(L"middle"), OdString(L"zeta")));
    EXPECT_EQ(dict->remove(OdString(L"middle")), mid);
    // Three entries less the removed one: Alpha and zeta are left.
    EXPECT_EQ(dict->numEntries(), 2u);

    // A taken name replaces the entry and erases the old owned object.
    const OdDbObjectId oldZeta = dict->getAt(OdString(L"zeta"));
    OdDbDictionaryVarPtr newer = OdDbDictionaryVar::createObject();
    const OdDbObjectId newZeta = dict->setAt(OdString(L"ZETA"), newer.get());
    EXPECT_NE(newZeta, oldZeta);
    // The old id stays usable as a value after its object is erased, which is why it was saved
    // before the replacement.
    EXPECT_TRUE(oldZeta.isErased());
    EXPECT_EQ(dict->getAt(OdString(L"zeta")), newZeta);
}

TEST_F(CoreDatabase, ActiveViewportRecordCarriesGridAndSnap)
{
    OdDbViewportTableRecordPtr vp =
        OdDbViewportTableRecord::cast(db->activeViewportId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    EXPECT_EQ(vp->getName(), OdString(L"*Active"));
    vp->setLowerLeftCorner(OdGePoint2d(0.1, 0.2));
    vp->setRenderMode(0);
    EXPECT_EQ(vp->lowerLeftCorner().x, 0.1);
    // Moving the lower left corner leaves the upper right one where it was; the record does not
    // shift as a whole.
    EXPECT_EQ(vp->upperRightCorner().x, 1.0);
}

TEST_F(CoreDatabase, SelectionSetsKeepOrderAndUniqueness)
{
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    // A layer and a block record stand in for entities: the set is tested on ids alone.
    const OdDbObjectId a = db->getLayerZeroId();
    const OdDbObjectId b = db->getModelSpaceId();
    set->append(b);
    set->append(a);
    // The second b neither counts nor moves the first one, so the order stays b, a and the size 2.
    set->append(b);
    EXPECT_EQ(set->numEntities(), 2u);
    EXPECT_TRUE(set->isMember(a));
    std::vector<OdDbObjectId> seen;
    for (OdSelectionSetIteratorPtr it = set->newIterator(); !it->done(); it->next())
        seen.push_back(OdDbObjectId(it->id()));
    EXPECT_EQ(seen, (std::vector<OdDbObjectId>{b, a}));
    set->remove(b);
    EXPECT_EQ(set->objectIdArray().size(), 1u);
}

namespace
{
// Counterpart of HeaderLog for the editor: the same list and the same prefixes, fed by the system
// variable events and carrying no database in the text.
class EditorLog : public OdRxEventReactor
{
public:
    std::vector<std::wstring> events;
    void addRef() override {}
    void release() override {}
    void sysVarWillChange(OdDbDatabase*, const OdString& name) override
    {
        events.push_back(L"will:" + std::wstring(name.c_str()));
    }
    void sysVarChanged(OdDbDatabase*, const OdString& name) override
    {
        events.push_back(L"changed:" + std::wstring(name.c_str()));
    }
};
} // namespace

TEST_F(CoreDatabase, HeaderChangesReachTheEditor)
{
    EditorLog log;
    odedEditor()->addReactor(&log);
    // The change is made on the database and the log hangs on the editor, so the pair of events
    // arrives only if the database passes its header changes on.
    db->setLTSCALE(2.0);
    // The editor is not part of the fixture and stays after this test, so a log left attached
    // would be called after its life has ended.
    odedEditor()->removeReactor(&log);
    EXPECT_EQ(log.events, (std::vector<std::wstring>{L"will:LTSCALE", L"changed:LTSCALE"}));
}

namespace
{
// Writes each layout event as "what:name" into one list, through add, so that the whole course of
// a test compares as one vector. The ids are left out; a rename puts the old and new names
// together as "old>new".
class LayoutLog : public OdDbLayoutManagerReactor
{
public:
    std::vector<std::wstring> events;
    void addRef() override {}
    void release() override {}
    void layoutCreated(const OdString& n, const OdDbObjectId&) override { add(L"created", n); }
    void layoutToBeRemoved(const OdString& n, const OdDbObjectId&) override
    {
        add(L"toBeRemoved", n);
    }
    void layoutRemoved(const OdString& n, const OdDbObjectId&) override { add(L"removed", n); }
    void layoutToBeActivated(const OdString& n, const OdDbObjectId&) override
    {
        add(L"toBeActivated", n);
    }
    void layoutToBeDeactivated(const OdString& n, const OdDbObjectId&) override
    {
        add(L"toBeDeactivated", n);
    }
    void layoutActivated(const OdString& n, const OdDbObjectId&) override { add(L"activated", n); }
    void layoutSwitched(const OdString& n, const OdDbObjectId&) override { add(L"switched", n); }
    void layoutRenamed(const OdString& o, const OdString& n, const OdDbObjectId&) override
    {
        add(L"renamed", o + L">" + n);
    }

private:
    void add(const wchar_t* what, const OdString& name)
    {
        events.push_back(std::wstring(what) + L":" + name.c_str());
    }
};
} // namespace

TEST_F(CoreDatabase, LayoutManagerCreatesSwitchesRenamesAndDeletes)
{
    OdDbLayoutManager* manager = oddbLayoutManager();
    LayoutLog log;
    manager->addReactor(&log);
    const OdDbObjectId sheet2 = manager->createLayout(OdString(L"Sheet2"), db.get());
    // Model and Layout1 come with the drawing, and Sheet2 makes three.
    EXPECT_EQ(manager->countLayouts(db.get()), 3);
    EXPECT_THROW(manager->createLayout(OdString(L"sheet2"), db.get()), OdError);
    manager->setCurrentLayout(OdString(L"Sheet2"), db.get());
    EXPECT_EQ(db->currentLayoutId(), sheet2);
    // The paper space of the database follows the current sheet: after the switch
    // getPaperSpaceId() gives the block of Sheet2, not that of Layout1.
    EXPECT_EQ(OdDbLayout::cast(sheet2.openObject().get())->getBlockTableRecordId(),
              db->getPaperSpaceId());
    manager->renameLayout(OdString(L"Sheet2"), OdString(L"Plan"), db.get());
    // A rename changes the name and not the object, so the id from createLayout stays good.
    EXPECT_EQ(db->findLayoutNamed(OdString(L"Plan")), sheet2);
    // The Model layout is fixed: it can be neither renamed nor deleted, and both attempts throw.
    EXPECT_THROW(manager->renameLayout(OdString(L"Model"), OdString(L"X"), db.get()), OdError);
    EXPECT_THROW(manager->deleteLayout(OdString(L"Model"), db.get()), OdError);
    // Plan is the current layout at this point, so its deletion also has to choose another one,
    // which is Layout1.
    manager->deleteLayout(OdString(L"Plan"), db.get());
    EXPECT_TRUE(sheet2.isErased());
    EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(OdString(L"Layout1")));
    manager->removeReactor(&log);
    // The three refused calls leave no events. Nor does the fall back to Layout1 after the
    // deletion: the list ends with "removed:Plan", without an activation or a switch.
    EXPECT_EQ(log.events, (std::vector<std::wstring>{L"created:Sheet2", L"toBeDeactivated:Model",
                                                     L"toBeActivated:Sheet2", L"activated:Sheet2",
                                                     L"switched:Sheet2", L"renamed:Sheet2>Plan",
                                                     L"toBeRemoved:Plan", L"removed:Plan"}));
}

TEST_F(CoreDatabase, PlotSettingsValidatorKnowsOneDeviceAndTwoPapers)
{
    OdDbPlotSettingsValidator* validator = oddbPlotSettingsValidator();
    OdStringArray devices;
    validator->plotDeviceList(devices);
    // Must hold before devices[0] is read.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0], OdString(L"None"));
    OdDbLayoutPtr layout = OdDbLayout::cast(
        db->findLayoutNamed(OdString(L"Layout1")).openObject(OdDb::kForWrite).get());
    // An unknown device is answered with an error code, not with an exception as in the layout
    // manager.
    EXPECT_EQ(validator->setPlotCfgName(layout.get(), OdString(L"Plotter9")), eInvalidInput);
    EXPECT_EQ(validator->setPlotCfgName(layout.get(), OdString(L"None"),
                                        OdString(L"ISO_A4_(210.00_x_297.00_MM)")),
              eOk);
    EXPECT_EQ(layout->getCanonicalMediaName(), OdString(L"ISO_A4_(210.00_x_297.00_MM)"));
    double w = 0.0;
    double h = 0.0;
    layout->getPlotPaperSize(w, h);
    EXPECT_DOUBLE_EQ(w, 210.0);
    // The cast is not checked at run time; it relies on the global validator being one that has
    // the second interface.
    auto* v2 = static_cast<OdDbPlotSettingsValidator2*>(validator);
    EXPECT_EQ(v2->setMargins(layout.get(), 1, 2, 3, 4), eOk);
    double l = 0, b = 0, r = 0, t = 0;
    // Margins go in and come out in the order left, bottom, right, top, so the fourth value, 4, is
    // the top one.
    layout->getPlotPaperMargins(l, b, r, t);
    EXPECT_DOUBLE_EQ(t, 4.0);
}

TEST_F(CoreDatabase, StandardTableStyleAndGroups)
{
    EXPECT_EQ(db->getCTABLESTYLE(),
              OdDbDictionary::cast(db->getTableStyleDictionaryId().openObject().get())
                  ->getAt(OdString(L"Standard")));
    // Needed beside the comparison above, which two null ids would pass as well.
    EXPECT_FALSE(db->getCTABLESTYLE().isNull());

    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(db->getGroupDictionaryId().openObject(OdDb::kForWrite).get());
    OdDbGroupPtr group = OdDbGroup::createObject();
    // The group takes its name from its key in the dictionary; no name is set on it directly.
    groups->setAt(OdString(L"Doors"), group.get());
    group->append(db->getLayerZeroId());
    group->append(db->getModelSpaceId());
    // Already a member, so this adds nothing and the count stays 2.
    group->append(db->getLayerZeroId());
    EXPECT_EQ(group->name(), OdString(L"Doors"));
    ASSERT_EQ(group->numEntities(), 2u);
    EXPECT_EQ(group->allEntityIds()[1], db->getModelSpaceId());
    group->remove(db->getLayerZeroId());
    // Removal closes the gap: the block record moves from index 1 to index 0.
    EXPECT_EQ(group->allEntityIds()[0], db->getModelSpaceId());
    EXPECT_TRUE(group->isSelectable());
}

TEST_F(CoreDatabase, DimensionVariablesOnHeaderAndStyleRecords)
{
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(
        db->tableRecordId(db->getDimStyleTableId(), OdString(L"Standard"))
            .openObject(OdDb::kForWrite)
            .get());
    ASSERT_FALSE(style.isNull());
    EXPECT_DOUBLE_EQ(style->dimasz(), 0.18);
    EXPECT_TRUE(style->dimtih());
    style->setDimasz(2.5);
    style->setDimtxsty(db->getTextStyleTableId().isNull() ? OdDbObjectId() : db->getTEXTSTYLE());
    EXPECT_DOUBLE_EQ(style->dimasz(), 2.5);
    EXPECT_EQ(style->dimtxsty(), db->getTEXTSTYLE());
    // The typed setter and the raw DXF data share one store: after setDimasz(2.5) the item of
    // group code 41 under the record's marker reads 2.5. The header keeps the same variable under
    // code 40, as checked further down.
    const OdDbDxfItem* item = style->findField(OdDbDimStyleTableRecord::kMarker, 41);
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->real(), 2.5);

    db->setDIMASZ(1.25);
    EXPECT_DOUBLE_EQ(db->getDIMASZ(), 1.25);
    EXPECT_EQ(db->headerVar(OdString(L"$DIMASZ"))->front().code(), 40);
    // Two settings fold into one number: 3 and 1 give 4, whereas the untouched header of the
    // earlier test gives 3.
    EXPECT_EQ(OdDmUtil::dimfit(3, 1), 4);
}

// The entities of a block come opened, each once, in order, whatever their class (more
// classes than the iterator keeps as known too), and closed again when the last pointer
// goes.
TEST_F(CoreDatabase, BlockIteratorOpensEachEntityOnce)
{
    const std::vector<OdRxClass* (*)()> classes = {
        &OdDbLine::desc,  &OdDbCircle::desc,   &OdDbText::desc,     &OdDbAttributeDefinition::desc,
        &OdDbArc::desc,   &OdDbPoint::desc,    &OdDbRay::desc,      &OdDbXline::desc,
        &OdDbSolid::desc, &OdDbPolyline::desc, &OdDbEllipse::desc,
    };
    std::vector<OdDbObjectId> ids;
    {
        // This pointer holds the block open for write until the inner scope ends; only then is it
        // opened again for read below.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        // Eleven classes taken in turn three times make 33 entities, so each class returns after
        // ten others have gone by: index 0, 11 and 22 are lines.
        for (size_t i = 0; i < classes.size() * 3; ++i)
        {
            OdDbEntityPtr entity = OdDbEntity::cast(classes[i % classes.size()]()->create().get());
            ASSERT_FALSE(entity.isNull());
            entity->setDatabaseDefaults(db.get());
            ids.push_back(space->appendOdDbEntity(entity.get()));
        }
    }
    const OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    // One iterator serves both passes, so start() must bring it back to the first entity after it
    // has run to the end.
    OdDbObjectIteratorPtr it = space->newIterator();
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        std::vector<OdDbObjectId> met;
        for (it->start(); !it->done(); it->step())
        {
            const OdDbEntityPtr entity = it->entity();
            ASSERT_FALSE(entity.isNull());
            EXPECT_EQ(entity->objectId(), it->objectId());
            EXPECT_TRUE(entity->isReadEnabled());
            met.push_back(entity->objectId());
        }
        // Equal vectors mean the same ids in the order of appending, with none left out or
        // repeated.
        EXPECT_EQ(met, ids);
    }
    for (const OdDbObjectId& id : ids)
    {
        const OdDbObjectPtr object = id.openObject();
        // The iterator is still alive here, so an entity pointer that it had kept would raise the
        // count to 3.
        EXPECT_EQ(object->numRefs(), 2) << "the database's reference and this one";
    }
}

// Handles run up to FFFFFFFFFFFFFFFF: an object of that handle, a reference to it or a
// seed set to it leaves new objects handles that are neither 0 nor in use.
TEST_F(CoreDatabase, NewObjectsNeverTakeHandleZeroAfterTheLastHandle)
{
    constexpr OdUInt64 kLast = std::numeric_limits<OdUInt64>::max();
    // Each case brings the database to the last handle by another route. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    const struct
    {
        const char* name;
        void (*reach)(OdDbDatabase*);
    } cases[] = {
        {"an object of the last handle",
         [](OdDbDatabase* db)
         {
             OdDbLinePtr line = OdDbLine::createObject();
             db->addOdDbObject(line.get(), OdDbObjectId(), OdDbHandle(kLast));
         }},
        {"a reference to the last handle",
         [](OdDbDatabase* db) { db->getOdDbObjectId(OdDbHandle(kLast), true); }},
        {"the seed set to the last handle",
         [](OdDbDatabase* db) { db->setHandseed(OdDbHandle(kLast)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new database for each case, not the fixture's, so that one route cannot influence the
        // next. It is not initialized, and the pointer takes over the reference that new returns
        // instead of adding one.
        OdDbDatabasePtr db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        c.reach(db.get());
        std::vector<OdUInt64> handles;
        for (int i = 0; i < 3; ++i)
        {
            OdDbLinePtr line = OdDbLine::createObject();
            handles.push_back(OdUInt64(db->addOdDbObject(line.get()).getHandle()));
            // Adding one to FFFFFFFFFFFFFFFF in 64 bits gives 0, which is the null handle, so a
            // plain increment would fail here.
            EXPECT_NE(handles.back(), 0u);
            EXPECT_NE(OdUInt64(db->handseed()), 0u);
        }
        std::vector<OdUInt64> unique = handles;
        std::sort(unique.begin(), unique.end());
        // std::unique finds equal neighbours only, hence the sort; it returns the end when no
        // handle occurs twice.
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    }
}
