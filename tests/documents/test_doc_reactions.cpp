// What a document does when its drawing, the layouts of open drawings and its
// user input report events: the modification mark, the add-ons' database hooks,
// working planes, messages, dimension variables, layout switches and renames; and
// the clean-up of symbols that an external reference left behind.

#include "DocumentsTestSupport.h"

#include "api/TqAPIImpl.h"
#include "documents/TqXrefSymbolsReactor.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDocumentWindow.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqInputContextReactor.h>

#include <TqExport/CTqPlotSettingsBase.h>
#include <TqExport/StandInHooks.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QRegularExpression>
#include <QTabBar>

#include <algorithm>

using namespace documentstest;

namespace
{
// What the database hooks saw: mode, and whether the API's current entity was the
// hooked object at the time.
struct HookCall
{
    // The tests below see mode 1 for a modified object, 2 for an erased one and 4 for an appended
    // one.
    int mode;
    bool currentIsObject;
    bool currentIsNull;
};
std::vector<HookCall> g_hookCalls;
// The hook is a plain function that gets no document, so it finds the API through this pointer. It
// belongs to the document that attached() made last.
CTqAPIImpl* g_api = nullptr;

// Samples the state during the call, because the mode, the hooked object and the current entity
// may be different by the time a test looks at them.
int recordingHook(const unsigned long*)
{
    CKSXDatabaseReactor* hooks = g_api->GetDatabaseReactor();
    g_hookCalls.push_back({hooks->GetMode(), g_api->GetCurrentEntity() == hooks->GetObject(),
                           g_api->GetCurrentEntity().isNull()});
    return 5100;
}

// Notes both events in one list, so that their order can be checked as well as their number.
class QuiescentRecorder : public CTqInputContextReactor
{
public:
    QStringList events;
    void BeginQuiescentState() override { events << "begin"; }
    void EndQuiescentState() override { events << "end"; }
};

// Lists the names of changed header variables in the order the drawing reports them. The static
// object wrapper lets it live on the stack, so it must be taken off the drawing before it goes out
// of scope.
class NameRecorder : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
    QStringList names;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
    {
        names << CTqString(name).toQString();
    }
};

// Builds documents with recording hooks and holds them until the end of the test, so that the raw
// pointers handed to the tests stay valid.
class ReactionsTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        g_hookCalls.clear();
    }
    void TearDown() override
    {
        // Documents that a test has already destroyed are passed over. The others are destroyed
        // before their last reference goes, and g_api is cleared only afterwards, because a hook
        // that still ran would dereference it.
        for (auto& document : held)
            if (document->IsValid())
                document->OnDestroy();
        held.clear();
        g_api = nullptr;
        DocumentsFixture::TearDown();
    }

    // A created document with a fresh drawing; the document's hooks record.
    CTqDocumentImpl* attached()
    {
        // The document is stored in held before use, then created, and only then given its
        // drawing. The hook is added last, so attaching records no calls, and a second call of
        // attached() moves g_api to the newer document.
        OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        held.push_back(document);
        document->OnCreate();
        document->AttachDatabase(host.createDatabase(true));
        document->GetTqAPIImpl()->GetDatabaseReactor()->AddHook(&recordingHook);
        g_api = document->GetTqAPIImpl();
        return document.get();
    }
    static CTqDatabase* drawing(CTqDocumentImpl* document)
    {
        return dynamic_cast<CTqDatabase*>(document->GetDatabase());
    }
    // The space and the line are both closed when the smart pointers go at return, so the caller
    // can open the line again for writing by its id.
    static OdDbObjectId addLine(OdDbDatabase* db)
    {
        OdSmartPtr<OdDbBlockTableRecord> space =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        return space->appendOdDbEntity(line.get());
    }
    // The table comes back open for writing. A caller that keeps the pointer has to release it
    // before other code opens the same table.
    static OdSmartPtr<OdDbSymbolTable> table(const OdDbObjectId& id)
    {
        return OdDbSymbolTable::cast(id.safeOpenObject(OdDb::kForWrite).get());
    }

    std::vector<OdSmartPtr<CTqDocumentImpl>> held;
};
} // namespace

TEST_F(ReactionsTest, AnyHeaderVariableSetsBitFourAndLtscaleReportsTheRebuild)
{
    CTqDocumentImpl* document = attached();
    CTqDatabase* db = drawing(document);
    // Starting from 0 shows that the 4 below comes from the change of FILLETRAD alone.
    ASSERT_EQ(db->getDBMOD(), 0);
    db->setFILLETRAD(2.5);
    EXPECT_EQ(db->getDBMOD(), 4);

    // With REGENMODE off a new LTSCALE only queues the rebuild; with it on the model is rebuilt at
    // once. The events are cleared after each change of the mode, so just the message for LTSCALE
    // is compared.
    db->setREGENMODE(false);
    services.events.clear();
    db->setLTSCALE(3.0);
    EXPECT_EQ(services.events, QStringList({"write:Rebuild queued."}));
    db->setREGENMODE(true);
    services.events.clear();
    db->setLTSCALE(4.0);
    EXPECT_EQ(services.events, QStringList({"write:Rebuilding model."}));
}

TEST_F(ReactionsTest, CvportEndsAndBeginsTheQuiescentStateAndInvalidatesWorkingPlanes)
{
    CTqDocumentImpl* document = attached();
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    QuiescentRecorder recorder;
    io->AddInputContextReactor(&recorder);
    // Input has to be running, because the working-plane flag belongs to the current input
    // context.
    io->BeginInput();
    // Sets the flag by hand, so that a reset by the event is visible.
    io->GetCurrentIOContext()->SetWorkingPlaneComputed(true);

    // Calls the handler directly, which tests its reaction to the name without changing the
    // viewport itself.
    document->headerSysVarChanged(document->GetDatabase(), OdString(L"CVPORT"));
    EXPECT_EQ(recorder.events, QStringList({"end", "begin"}));
    EXPECT_FALSE(io->GetCurrentIOContext()->IsWorkingPlaneComputed());

    // Names compare exactly: a lower-case name moves nothing.
    io->GetCurrentIOContext()->SetWorkingPlaneComputed(true);
    recorder.events.clear();
    document->headerSysVarChanged(document->GetDatabase(), OdString(L"ucs"));
    EXPECT_TRUE(io->GetCurrentIOContext()->IsWorkingPlaneComputed());
    // A change of the snap angle makes the working plane stale but does not touch the quiescent
    // state, so the recorder must stay empty.
    document->headerSysVarChanged(document->GetDatabase(), OdString(L"SNAPANG"));
    EXPECT_FALSE(io->GetCurrentIOContext()->IsWorkingPlaneComputed());
    EXPECT_TRUE(recorder.events.isEmpty());
    io->EndInput();
    io->RemoveInputContextReactor(&recorder);
}

TEST_F(ReactionsTest, DimensionStyleChangeCopiesEveryDimensionVariableInOrder)
{
    CTqDocumentImpl* document = attached();
    OdDbDatabase* db = document->GetDatabase();
    OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::createObject();
    style->setName(OdString(L"Mine"));
    // One value of each type, all unlike the drawing's own, so a variable that was not copied is
    // noticed. The first and the last variable in the copying order, DIMADEC and DIMALTMZS, are
    // among them.
    style->setDimadec(5);
    style->setDimasz(0.75);
    style->setDimtxtdirection(true);
    style->setDimmzf(12.5);
    style->setDimaltmzs(OdString(L"mm"));
    const OdDbObjectId styleId = table(db->getDimStyleTableId())->add(style.get());
    // Closes the record so that it can be opened again when DIMSTYLE changes and its values are
    // read.
    style.release();

    NameRecorder names;
    // Listens only while DIMSTYLE is set, so the list holds nothing from the preparation.
    db->addReactor(&names);
    db->setDIMSTYLE(styleId);
    db->removeReactor(&names);

    EXPECT_EQ(db->getDIMADEC(), 5);
    EXPECT_DOUBLE_EQ(db->getDIMASZ(), 0.75);
    EXPECT_TRUE(db->getDIMTXTDIRECTION());
    EXPECT_DOUBLE_EQ(db->getDIMMZF(), 12.5);
    EXPECT_EQ(OdString(db->getDIMALTMZS()), OdString(L"mm"));
    // Keeps names that start with DIM except DIMSTYLE itself, which is the cause and not one of
    // the copies: DIMADEC passes, DIMSTYLE does not.
    const QStringList dimensions = names.names.filter(QRegularExpression("^DIM(?!STYLE$)"));
    ASSERT_FALSE(dimensions.isEmpty());
    EXPECT_EQ(dimensions.first(), "DIMADEC");
    EXPECT_EQ(dimensions.last(), "DIMALTMZS");
}

TEST_F(ReactionsTest, ModifiedViewportInUnmodifiedDrawingLeavesNine)
{
    CTqDocumentImpl* document = attached();
    CTqDatabase* db = drawing(document);
    OdSmartPtr<OdDbBlockTableRecord> paper =
        OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    const OdDbObjectId id = paper->appendOdDbEntity(viewport.get());
    // Viewport and paper space are closed before the mark and the calls are reset. Otherwise the
    // notifications from creating the viewport would be counted as well.
    viewport.release();
    paper.release();
    db->setDBMOD(0);
    g_hookCalls.clear();

    OdDbObjectPtr opened = id.safeOpenObject(OdDb::kForWrite);
    // Marks the viewport as modified without changing a value. The document hears of it when the
    // object is closed by the release below.
    opened->assertWriteEnabled();
    opened.release();
    // The mark is a sum of bits: 1 for a changed object and 8 for the viewport, together 9.
    EXPECT_EQ(db->getDBMOD(), 9);
    // The modified object becomes the current entity and stays so after the hooks have run.
    EXPECT_EQ(document->GetTqAPIImpl()->GetCurrentEntity(), id);
    ASSERT_EQ(g_hookCalls.size(), 1u);
    EXPECT_EQ(g_hookCalls[0].mode, 1);
    EXPECT_TRUE(g_hookCalls[0].currentIsObject);
}

TEST_F(ReactionsTest, ErasedObjectsAndUnerasing)
{
    CTqDocumentImpl* document = attached();
    CTqDatabase* db = drawing(document);
    const OdDbObjectId line = addLine(db);
    // Makes the line the current entity, so that its reset by the erasure can be seen.
    document->GetTqAPIImpl()->SetCurrentEntity(line);
    db->setDBMOD(0);
    g_hookCalls.clear();

    OdDbObjectPtr opened = line.safeOpenObject(OdDb::kForWrite);
    // The pointer stays open after the erasure, because the rest of the test needs the erased
    // object to modify and to unerase it.
    opened->erase(true);
    // The current entity is reset before the erase hooks run.
    ASSERT_EQ(g_hookCalls.size(), 1u);
    EXPECT_EQ(g_hookCalls[0].mode, 2);
    EXPECT_TRUE(g_hookCalls[0].currentIsNull);
    EXPECT_TRUE(document->GetTqAPIImpl()->GetCurrentEntity().isNull());
    // Only bit 1 is compared, so other bits in the mark do not matter here.
    EXPECT_EQ(db->getDBMOD() & 1, 1);

    // Modifying an erased object changes nothing.
    db->setDBMOD(0);
    g_hookCalls.clear();
    // Calls the handler directly with the erased object, so that no other notification can set the
    // mark or run a hook.
    document->objectModified(db, opened.get());
    EXPECT_EQ(db->getDBMOD(), 0);
    EXPECT_TRUE(g_hookCalls.empty());

    // Unerasing only marks the drawing modified.
    opened->erase(false);
    EXPECT_EQ(db->getDBMOD() & 1, 1);
    EXPECT_TRUE(g_hookCalls.empty());
    opened.release();
}

// The main selection follows changes: a member moved onto a frozen layer leaves at
// once, members of a layer switched off leave when the layer record changes, and
// the others stay.
TEST_F(ReactionsTest, MainSelectionDropsMembersThatCanNoLongerBeSelected)
{
    CTqDocumentImpl* document = attached();
    CTqDatabase* db = drawing(document);
    // Adds a layer and returns its id. The layer and the table are closed when the lambda returns,
    // so the layer can be opened again later.
    const auto addLayer = [&](const wchar_t* name, bool frozen)
    {
        OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layer->setIsFrozen(frozen);
        return table(db->getLayerTableId())->add(layer.get());
    };
    const OdDbObjectId frozen = addLayer(L"Frozen", true);
    const OdDbObjectId walls = addLayer(L"Walls", false);
    const OdDbObjectId moved = addLine(db);
    const OdDbObjectId onWalls = addLine(db);
    const OdDbObjectId kept = addLine(db);
    // The temporary pointer closes the line at the end of the statement. The line is put on its
    // layer before it joins the selection, so this change cannot be what removes it.
    OdDbEntity::cast(onWalls.safeOpenObject(OdDb::kForWrite).get())->setLayer(walls);
    CTqMainSelectionSet* selection = document->GetTqMainSelectionSet();
    ASSERT_NE(selection, nullptr);
    // Three members for three outcomes: one moves to a frozen layer, one loses its layer to a
    // switch-off, and one is never touched.
    for (const OdDbObjectId& id : {moved, onWalls, kept})
        selection->Append(id, true);

    // Closing the line at the end of this statement sends its own change event, and the check for
    // the frozen layer has to happen there.
    OdDbEntity::cast(moved.safeOpenObject(OdDb::kForWrite).get())->setLayer(frozen);
    EXPECT_FALSE(selection->IsMember(moved));
    EXPECT_TRUE(selection->IsMember(onWalls));

    // Resets the mark that moving the line has set, so that the value 1 below comes from the layer
    // record alone.
    db->setDBMOD(0);
    // No line is touched here. The document has to go from the changed layer record to the members
    // that lie on it.
    OdDbLayerTableRecord::cast(walls.safeOpenObject(OdDb::kForWrite).get())->setIsOff(true);
    EXPECT_FALSE(selection->IsMember(onWalls));
    EXPECT_TRUE(selection->IsMember(kept));
    EXPECT_EQ(db->getDBMOD(), 1);
}

TEST_F(ReactionsTest, AppendingRunsHooksForEntitiesOnly)
{
    CTqDocumentImpl* document = attached();
    CTqDatabase* db = drawing(document);
    db->setDBMOD(0);
    g_hookCalls.clear();

    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(L"Walls"));
    table(db->getLayerTableId())->add(layer.get());
    layer.release();
    // Only mode 4 is ruled out, so calls with another mode would not fail the test.
    const bool layerHooked =
        std::any_of(g_hookCalls.begin(), g_hookCalls.end(), [](const HookCall& c) { return c.mode == 4; });
    EXPECT_FALSE(layerHooked);

    g_hookCalls.clear();
    addLine(db);
    // An ASSERT, because the next line reads element 0, which an empty list does not have.
    ASSERT_FALSE(g_hookCalls.empty());
    EXPECT_EQ(g_hookCalls[0].mode, 4);
}

TEST_F(ReactionsTest, LayoutSwitchReactsOnlyInItsOwnDrawingWhileRenamesMoveThePlotSettings)
{
    // Both documents listen to the host's one layout manager, so each hears the events of the
    // other's drawing and has to tell them apart.
    CTqDocumentImpl* first = attached();
    CTqDocumentImpl* second = attached();
    OdDbDatabase* other = second->GetDatabase();
    OdDbLayoutManager* layouts = host.layoutManager();
    const OdDbObjectId sheet = layouts->createLayout(OdString(L"Sheet"), other);
    // The first switch repairs the empty layout (it gets a viewport) and shows it.
    layouts->setCurrentLayout(OdString(L"Sheet"), other);
    EXPECT_EQ(second->GetShownLayout(), sheet);
    // Goes away and back once more, so that a plain switch is tested too, now that the layout has
    // its viewport.
    layouts->setCurrentLayout(OdString(L"Model"), other);
    layouts->setCurrentLayout(OdString(L"Sheet"), other);
    // The first document has heard the switches as well, but they were not in its drawing, so it
    // has no shown layout.
    EXPECT_TRUE(first->GetShownLayout().isNull());
    EXPECT_EQ(second->GetShownLayout(), sheet);

    // A reference to a map shared by the whole program, from layout name to plot settings name.
    // The test empties it at the end so that its entries do not reach other tests.
    std::map<CTqString, CTqString>& map = CTqPlotSettingsBase_sheet2plotsettings();
    map[CTqString(L"Sheet")] = CTqString(L"A3 plot");
    layouts->renameLayout(OdString(L"Sheet"), OdString(L"Plan"), other);
    // Both documents follow a rename; the first moved the entry, the second found none.
    EXPECT_EQ(map.count(CTqString(L"Sheet")), 0u);
    // The index operator would add an empty entry for a missing key, and the comparison would then
    // fail. The absent names are tested with count(), which adds nothing.
    EXPECT_EQ(map[CTqString(L"Plan")], CTqString(L"A3 plot"));

    // With copying switched off a rename leaves the map alone, so the entry stays under "Plan" and
    // none appears under "Final".
    standin::exportlib::copyPlotSettingsEnabled() = false;
    layouts->renameLayout(OdString(L"Plan"), OdString(L"Final"), other);
    EXPECT_EQ(map.count(CTqString(L"Plan")), 1u);
    EXPECT_EQ(map.count(CTqString(L"Final")), 0u);
    map.clear();
}

TEST_F(ReactionsTest, SwitchToALayoutThatNoLongerOpensShowsTheCurrentOne)
{
    CTqDocumentImpl* document = attached();
    OdDbDatabase* db = document->GetDatabase();
    OdDbLayoutManager* layouts = host.layoutManager();
    // Keeps the id of a layout that is deleted straight away, which gives an id that can no longer
    // be opened.
    const OdDbObjectId gone = layouts->createLayout(OdString(L"Gone"), db);
    layouts->deleteLayout(OdString(L"Gone"), db);
    // Reports the switch directly, because the layout manager no longer has a layout of this name
    // to switch to.
    document->layoutSwitched(OdString(L"Gone"), gone);
    EXPECT_EQ(document->GetShownLayout(), db->currentLayoutId());
}

TEST_F(ReactionsTest, ReleasedDocumentNoLongerHearsLayoutEvents)
{
    {
        // Deliberately not put in held and never given OnDestroy(), so the end of this block drops
        // the last reference and the release alone has to end the listening.
        OdSmartPtr<CTqDocumentImpl> loose = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        loose->OnCreate();
    }
    OdDbDatabasePtr db = host.createDatabase(true);
    host.layoutManager()->createLayout(OdString(L"Late"), db.get());
    host.layoutManager()->setCurrentLayout(OdString(L"Late"), db.get());
    // Nothing is left to compare: the test passes if the layout events above did not call into the
    // released document.
    SUCCEED();
}

TEST_F(ReactionsTest, XrefSymbolsGoOnlyWhenTheirBlockIsMissingOrErased)
{
    OdDbDatabasePtr db = host.createDatabase(true);
    OdSmartPtr<OdDbSymbolTable> blocks = table(db->getBlockTableId());
    // One block stays and one is erased below. A third name, MISSING, is used by a layer but never
    // gets a block, so both ways of losing the block are covered.
    for (const wchar_t* name : {L"KEPT", L"ERASED"})
    {
        OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(name));
        blocks->add(block.get());
    }
    blocks->getAt(OdString(L"ERASED"), OdDb::kForWrite)->erase(true);
    // The tables are closed here and below because the cleaner has to open them itself.
    blocks.release();
    OdSmartPtr<OdDbSymbolTable> layers = table(db->getLayerTableId());
    // The part before the bar names the block that a layer came from: "KEPT|Walls" belongs to
    // KEPT. "Plain" has no bar, so it has no block to lose and must stay.
    for (const wchar_t* name : {L"KEPT|Walls", L"ERASED|Doors", L"MISSING|Roof", L"Plain"})
    {
        OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layers->add(layer.get());
    }
    layers.release();

    OdStaticRxObject<CTqXrefSymbolsReactor> cleaner;
    manager.AddReactor(&cleaner);
    CTqDocumentImpl* document = nullptr;
    {
        OdSmartPtr<CTqDocumentImpl> created = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        held.push_back(created);
        document = created.get();
    }
    // Outside the manager's list no database event fires: call the reactor as the
    // manager would.
    document->AttachDatabase(db);
    cleaner.DatabaseAttached(document);
    // Unregistered before the checks, since the cleaner is a local object and the manager would
    // otherwise keep a pointer to it.
    manager.RemoveReactor(&cleaner);

    // Opened only after the clean-up and only for reading, so the checks see what the cleaner
    // left.
    OdSmartPtr<OdDbSymbolTable> after = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject().get());
    EXPECT_TRUE(after->has(OdString(L"KEPT|Walls")));
    EXPECT_TRUE(after->has(OdString(L"Plain")));
    EXPECT_FALSE(after->has(OdString(L"ERASED|Doors")));
    EXPECT_FALSE(after->has(OdString(L"MISSING|Roof")));

    OdStaticRxObject<CTqXrefSymbolsReactor> idle;
    // A null document has to be accepted without a crash.
    idle.DatabaseAttached(nullptr);
}

TEST_F(ReactionsTest, QuiescentStateBringsCaptionAndLayoutTabsInLineWithTheDrawing)
{
    CTqDocumentImpl* document = attached();
    CTqDocumentWindow* window = document->GetTqDocumentWindow();
    ASSERT_NE(window, nullptr);
    // The later counts are compared with this one, because a new drawing may bring sheets of its
    // own besides the Model tab.
    const int before = window->GetTabBar()->count();
    EXPECT_GE(before, 1);
    EXPECT_EQ(window->GetTabBar()->tabText(0), "Model");

    OdDbLayoutManager* layouts = host.layoutManager();
    layouts->createLayout(OdString(L"Sheet 9"), document->GetDatabase());
    // Creating a layout does not touch the tabs by itself; they catch up at the next quiescent
    // state.
    EXPECT_EQ(window->GetTabBar()->count(), before);
    document->BeginQuiescentState();
    ASSERT_EQ(window->GetTabBar()->count(), before + 1);
    // The switch opens the sheet on its paper (a change of CVPORT, which brings the
    // tabs in line at once); the quiescent state keeps them so.
    layouts->setCurrentLayout(OdString(L"Sheet 9"), document->GetDatabase());
    document->BeginQuiescentState();
    EXPECT_EQ(window->GetTabBar()->count(), before + 1);
    EXPECT_EQ(window->GetTabBar()->tabText(window->GetTabBar()->currentIndex()), "Sheet 9");

    // With no drawing there are no layouts to show, so the next quiescent state has to remove even
    // the Model tab.
    document->DetachDatabase();
    document->BeginQuiescentState();
    EXPECT_EQ(window->GetTabBar()->count(), 0);
}
