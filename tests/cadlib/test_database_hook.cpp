// The database hook: file names from the file record, purge protection of blocked
// ids and top-level dictionaries, layout events for program reactors only, page-setup
// changes through the extended validator, highlighting, undo-group echo and the
// values the library keeps in the hook.

#include "CadLibTestSupport.h"

#include "cadlib/TqDbExtensionImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqFileData.h>
#include <Tq/CTqLayoutManagerReactor.h>
#include <Tq/CTqObjectCache.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdGi/OdGsCache.h>
#include <OdGi/OdGsModel.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <map>

using namespace cadlibtest;

namespace
{

// Most tests call the hook directly. Those that check how the library uses it install it with
// SetTqDbExtension, and TearDown takes it out again.
class DatabaseHook : public DatabaseFixture
{
protected:
    void TearDown() override
    {
        // The hook is a member of the fixture, so the library must drop its pointer before the
        // hook is destroyed, and before the base releases the drawing. Tests that installed
        // nothing pass through here too.
        SetTqDbExtension(nullptr);
        DatabaseFixture::TearDown();
    }
    // Collects the entries directly under the named objects dictionary, in the iterator's order,
    // without going into nested ones.
    std::vector<OdDbObjectId> topLevelDictionaries() const
    {
        std::vector<OdDbObjectId> ids;
        const OdDbDictionaryPtr named = OdDbDictionary::cast(
            db->getNamedObjectsDictionaryId().openObject().get());
        for (OdDbDictionaryIteratorPtr it = named->newIterator(); !it->done(); it->next())
            ids.push_back(it->objectId());
        return ids;
    }
    // The block and the line are closed on return, so a test can open the line again by its id.
    OdDbObjectId addLine()
    {
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(OdDbLine::createObject().get());
    }

    CTqDbExtensionImpl hook;
};

TEST_F(DatabaseHook, FileNameComesFromTheFileRecordOfProgramDrawingsOnly)
{
    // A preset text tells a name left alone from a name that was emptied.
    OdString name(L"unchanged");
    EXPECT_FALSE(hook.getFilename(nullptr, name));
    const OdDbDatabasePtr plain = OdDbDatabase::createObject();
    EXPECT_FALSE(hook.getFilename(plain.get(), name));
    EXPECT_EQ(name, OdString(L"unchanged")) << "a foreign database leaves the name alone";

    // The library's own file name is set but the file record has none. The hook then returns false
    // and still clears the name, so the two refusals differ in what they leave behind.
    db->setFilename(OdString(L"/tmp/library.dxf"));
    EXPECT_FALSE(hook.getFilename(db.get(), name));
    EXPECT_TRUE(name.isEmpty()) << "no file record name";

    // The accented letter checks that the name survives the change from one string class to the
    // other.
    db->GetFileData()->SetFileName(CTqString(L"/home/u/Plan \u00e9.dxf"));
    EXPECT_TRUE(hook.getFilename(db.get(), name));
    EXPECT_EQ(name, OdString(L"/home/u/Plan \u00e9.dxf"));
}

TEST_F(DatabaseHook, PurgeKeepsBlockedIdsAndTopLevelDictionaries)
{
    const OdDbObjectId a = addLine();
    const OdDbObjectId b = addLine();
    const OdDbObjectId c = addLine();
    const std::vector<OdDbObjectId> dictionaries = topLevelDictionaries();
    // The cases need one dictionary that is blocked and one that is not.
    ASSERT_GE(dictionaries.size(), 2u);
    const OdDbObjectId dictionary = dictionaries[0];
    db->BlockPurge(a, true);
    // This dictionary now falls under both rules, as a blocked id and as a top-level dictionary.
    db->BlockPurge(dictionary, true);

    struct Case
    {
        const char* what;
        std::vector<OdDbObjectId> candidates;
        std::vector<OdDbObjectId> left;
    };
    // The hook takes protected ids out of the candidates. With a blocked, {a, b, a} loses its
    // first a and leaves {b, a}. In {dictionary, b, dictionary} the blocked-id step removes one
    // occurrence and the dictionary step the other, leaving {b}. dictionaries[1] is not blocked
    // and goes by the second rule alone.
    const Case cases[] = {
        {"blocked and free", {a, b, c}, {b, c}},
        {"a blocked id twice loses its first occurrence only", {a, b, a}, {b, a}},
        {"blocked and a dictionary, twice: once per step", {dictionary, b, dictionary}, {b}},
        {"every top-level dictionary stays", {dictionaries[1], c}, {c}},
        {"nothing to keep", {b, c}, {b, c}},
    };
    for (const Case& k : cases)
    {
        // purge edits the array in place, so each case builds its own.
        OdDbObjectIdArray ids;
        for (const OdDbObjectId& id : k.candidates)
            ids.append(id);
        EXPECT_EQ(hook.purge(db.get(), ids), eOk) << k.what;
        // Compared as vectors, so the order of the remaining ids counts too.
        EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()), k.left) << k.what;
    }
    OdDbObjectIdArray ids;
    ids.append(a);
    // Ids are blocked per drawing, so without one even the blocked a stays in the array.
    EXPECT_EQ(hook.purge(nullptr, ids), eOk);
    EXPECT_EQ(ids.size(), 1u) << "no drawing: nothing is taken out";
}

TEST_F(DatabaseHook, BlockedIdsCountAsReferenced)
{
    const OdDbObjectId a = addLine();
    const OdDbObjectId b = addLine();
    db->BlockPurge(b, true);
    OdDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    ids.append(b);
    // The 5 shows that the hook adds to a count rather than setting it: the first b goes from 5 to
    // 6. The second b stays at 0, since one occurrence is counted, and the free a stays at 0.
    unsigned int counts[3] = {0, 5, 0};
    EXPECT_EQ(hook.countHardReferences(db.get(), ids, counts), eOk);
    EXPECT_EQ(std::vector<unsigned>(counts, counts + 3), (std::vector<unsigned>{0, 6, 0}));
    EXPECT_EQ(hook.countHardReferences(db.get(), ids, nullptr), eOk);
    const OdDbDatabasePtr plain = OdDbDatabase::createObject();
    EXPECT_EQ(hook.countHardReferences(plain.get(), ids, counts), eOk);
    // A database of the library's plain class has no blocked ids, so the count stays at 6.
    EXPECT_EQ(counts[1], 6u);
}

TEST_F(DatabaseHook, TheLibrarysPurgeKeepsABlockedObject)
{
    // From here db->purge asks the hook, so this test covers the path through the library.
    SetTqDbExtension(&hook);
    OdDbObjectIdArray candidates;
    const OdDbObjectId line = addLine();
    candidates.append(line);
    // Copied before the first purge, which filters the array it is given. Purging reports what may
    // go and does not erase the line, so the same id can be asked about twice.
    OdDbObjectIdArray blocked = candidates;
    db->purge(candidates);
    EXPECT_EQ(candidates.size(), 1u) << "an unreferenced line is purgeable";
    db->BlockPurge(line, true);
    db->purge(blocked);
    EXPECT_TRUE(blocked.isEmpty());
}

// Both kinds of event go into one list, so their order is checked along with the names.
class DatabaseHookLayoutLog : public CTqLayoutManagerReactor
{
public:
    std::vector<std::string> events;
    void layoutToBeActivated(const OdString& name, const OdDbObjectId&) override
    {
        events.push_back("on:" + std::string(CTqString(name).ansi_str()));
    }
    void layoutToBeDeactivated(const OdString& name, const OdDbObjectId&) override
    {
        events.push_back("off:" + std::string(CTqString(name).ansi_str()));
    }
};

// Derives from the library's reactor class and not the program's, so the hook must pass it over.
class DatabaseHookPlainLayoutLog : public OdDbLayoutManagerReactor
{
public:
    int heard = 0;
    void layoutToBeActivated(const OdString&, const OdDbObjectId&) override { ++heard; }
    void layoutToBeDeactivated(const OdString&, const OdDbObjectId&) override { ++heard; }
};

TEST_F(DatabaseHook, LayoutEventsReachProgramReactorsOnly)
{
    // OdStaticRxObject lets a reference-counted object live on the stack, where releasing it does
    // not delete it.
    OdStaticRxObject<DatabaseHookLayoutLog> program;
    OdStaticRxObject<DatabaseHookPlainLayoutLog> plain;
    const OdDbObjectId id;
    hook.fire_layoutToBeDeactivated(&program, OdString(L"Model"), id);
    hook.fire_layoutToBeActivated(&program, OdString(L"Layout1"), id);
    hook.fire_layoutToBeActivated(&plain, OdString(L"Layout1"), id);
    // A null reactor is skipped without a crash.
    hook.fire_layoutToBeActivated(nullptr, OdString(L"Layout1"), id);
    EXPECT_EQ(program.events, (std::vector<std::string>{"off:Model", "on:Layout1"}));
    EXPECT_EQ(plain.heard, 0);
}

TEST_F(DatabaseHook, PageSetupGoesThroughTheExtendedValidatorOnce)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(
        db->findLayoutNamed(OdString(L"Layout1")).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    OdDbPlotSettingsValidator* validator = oddbPlotSettingsValidator();
    // An object of the base validator class, which lacks the extended interface the hook needs.
    OdSmartPtr<OdDbPlotSettingsValidator> plainValidator =
        OdRxObjectImpl<OdDbPlotSettingsValidator>::createObject();
    // The cast gives nullptr the pointer type, so that the list has a single element type.
    for (OdDbPlotSettingsValidator* none : {static_cast<OdDbPlotSettingsValidator*>(nullptr),
                                            plainValidator.get()})
    {
        EXPECT_EQ(hook.setMargins(none, layout.get(), 1, 2, 3, 4), eNotImplementedYet);
        EXPECT_EQ(hook.setPlotPaperSize(none, layout.get(), 100, 200), eNotImplementedYet);
        EXPECT_EQ(hook.setStyleSheet(none, layout.get(), OdString(L"a.ctb")), eNotImplementedYet);
        EXPECT_EQ(hook.setPlotViewId(none, layout.get(), OdDbObjectId()), eNotImplementedYet);
    }
    double l = 0, b = 0, r = 0, t = 0;
    layout->getPlotPaperMargins(l, b, r, t);
    EXPECT_EQ(r, 0.0) << "untouched";

    // Installed, the hook is asked by the library's validator and hands the call back.
    SetTqDbExtension(&hook);
    // The cast has no run-time check, so it relies on the library's validator being of the
    // extended class.
    auto* extended = static_cast<OdDbPlotSettingsValidator2*>(validator);
    // The validator asks the hook, which calls the validator again. Getting eOk also shows that
    // this round trip ends. Of the margins 1, 2, 3, 4 the third is the right one, hence r is 3.
    EXPECT_EQ(extended->setMargins(layout.get(), 1, 2, 3, 4), eOk);
    layout->getPlotPaperMargins(l, b, r, t);
    EXPECT_EQ(r, 3.0);
    EXPECT_EQ(extended->setPlotPaperSize(layout.get(), -1, 5), eInvalidInput)
        << "the validator's own answer comes back";
    EXPECT_EQ(extended->setStyleSheet(layout.get(), OdString(L"mono.ctb")), eOk);
    EXPECT_EQ(layout->getCurrentStyleSheet(), OdString(L"mono.ctb"));
}

class DatabaseHookModel : public OdGsModel
{
public:
    std::map<const OdGiDrawable*, OdUInt32> flags;
    void onModified(OdGiDrawable*, OdGiDrawable*) override {}
    void onErased(OdGiDrawable*, OdGiDrawable*) override {}
    void invalidate() override {}
    void setDrawableFlags(OdGiDrawable* drawable, OdUInt32 set, OdUInt32 clear) override
    {
        // A drawable not seen before starts at 0. Clearing comes after setting, so a bit passed in
        // both ends up clear.
        flags[drawable] = (flags[drawable] | set) & ~clear;
    }
    OdUInt32 drawableFlags(const OdGiDrawable* drawable) const override
    {
        // Looks up with find because the method is const and asking must not add an entry.
        const auto it = flags.find(drawable);
        return it == flags.end() ? 0 : it->second;
    }
};

TEST_F(DatabaseHook, HighlightGoesToTheObjectsGraphicsModel)
{
    OdDbObjectPtr line = addLine().openObject(OdDb::kForWrite);
    // The line has no graphics node yet, and the next call has no object at all; both must do
    // nothing.
    hook.HighlightEntity(line.get(), true, nullptr);
    hook.HighlightEntity(nullptr, true, nullptr);

    OdStaticRxObject<DatabaseHookModel> model;
    OdStaticRxObject<OdGsCache> node(&model, line.get());
    line->setGsNode(&node);
    // A flag set beforehand that highlighting must keep: 0x10 becomes 0x12 when bit 0x2 is set,
    // and 0x10 again when it is cleared.
    model.flags[line.get()] = 0x10;
    hook.HighlightEntity(line.get(), true, nullptr);
    EXPECT_EQ(model.drawableFlags(line.get()), 0x12u);
    hook.HighlightEntity(line.get(), false, nullptr);
    EXPECT_EQ(model.drawableFlags(line.get()), 0x10u);
    // The node lives on the stack and is destroyed before the line pointer, so the line must
    // forget it first.
    line->setGsNode(nullptr);
}

TEST_F(DatabaseHook, ChangedAndDestroyedObjectsAreForgotten)
{
    OdDbObjectPtr line = addLine().openObject(OdDb::kForWrite);
    OdStaticRxObject<DatabaseHookModel> model;
    OdStaticRxObject<OdGsCache> node(&model, line.get());
    OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    node.setExtents(box);
    line->setGsNode(&node);
    // The extents are now held in two places, the graphics node and the object cache, and the two
    // events below treat them differently.
    CTqObjectCache::SetExtents(line.get(), box);

    hook.OnObjectModified(db.get(), line.get());
    OdGeExtents3d kept;
    EXPECT_FALSE(CTqObjectCache::GetExtents(line.get(), kept));
    EXPECT_TRUE(node.hasExtents()) << "a change leaves the graphics node to the model";

    // Filled again because the change above emptied it; otherwise the next check would pass
    // without the hook doing anything.
    CTqObjectCache::SetExtents(line.get(), box);
    hook.OnObjectAboutToDestroy(db.get(), line.get());
    EXPECT_FALSE(CTqObjectCache::GetExtents(line.get(), kept));
    // Unlike a change, destruction also clears the extents in the node.
    EXPECT_FALSE(node.hasExtents());
    line->setGsNode(nullptr);
}

TEST_F(DatabaseHook, UndoGroupEndEchoesGroupWithoutALineBreak)
{
    hook.OnUndoGroupBegin(db.get());
    EXPECT_TRUE(services.output.isEmpty());
    hook.OnUndoGroupEnd(nullptr);
    // The recorder puts a line break before WriteLine text, so the exact match shows that Write
    // was used. The null drawing is accepted.
    EXPECT_EQ(services.output, QStringLiteral("GROUP"));
}

// Flags are read before they are set, so their starting values are checked as well.
TEST_F(DatabaseHook, KeptValues)
{
    EXPECT_FALSE(hook.IsDrawAttDefsEnabled());
    hook.EnableDrawAttDefs(true);
    EXPECT_TRUE(hook.IsDrawAttDefsEnabled());
    EXPECT_FALSE(hook.GetUseWorldCoordinatesForZoom());
    hook.SetUseWorldCoordinatesForZoom(true);
    EXPECT_TRUE(hook.GetUseWorldCoordinatesForZoom());
    EXPECT_FALSE(hook.IsInsideXrefReload());
    hook.SetIsInsideXrefReload(true);
    EXPECT_TRUE(hook.IsInsideXrefReload());
    // These two accessors return references, and the value is assigned through them.
    hook.SuppressWriteFileEvents() = true;
    hook.ActualWriteFileName() = OdString(L"/tmp/x.dxf");
    EXPECT_TRUE(hook.SuppressWriteFileEvents());
    EXPECT_EQ(hook.ActualWriteFileName(), OdString(L"/tmp/x.dxf"));

    EXPECT_EQ(hook.Ole2FrameCount(), 0);
    hook.OnOle2FrameCreate();
    // Resets the count after one frame was created; without the reset the three that follow would
    // give 4.
    hook.InitOle2FrameCount();
    for (int i = 0; i < 3; ++i)
        hook.OnOle2FrameCreate();
    EXPECT_EQ(hook.Ole2FrameCount(), 3);
    EXPECT_TRUE(hook.IsPDFUnderlayEnabled());
    EXPECT_FALSE(hook.IsConstrainedDimension(nullptr)) << "no constraint utilities";
    EXPECT_FALSE(hook.DrawDynamicConstraint(nullptr, nullptr));
    EXPECT_FALSE(hook.IsDynamicDimensionVisibleOnLoading(nullptr));
}

TEST_F(DatabaseHook, PdfFontsSitBesideTheProgramFolder)
{
    // The last folder of the program's path is replaced by Fonts: Contents/MacOS gives
    // Contents/Fonts.
    SetApplicationDirPath(CTqString(L"/opt/App.app/Contents/MacOS"));
    EXPECT_EQ(hook.GetPDFFontsPath(), OdString(L"/opt/App.app/Contents/Fonts"));
    // The closing slash must not count as an empty last folder, or the result would be bin/Fonts.
    SetApplicationDirPath(CTqString(L"/usr/lib/vireoqt/bin/"));
    EXPECT_EQ(hook.GetPDFFontsPath(), OdString(L"/usr/lib/vireoqt/Fonts"));
    // The path is set for the whole process, so it is emptied for the tests that follow.
    SetApplicationDirPath(CTqString(L""));
}

TEST_F(DatabaseHook, HatchPatternsTheRenderBaseCannotDraw)
{
    // Builds one family of parallel lines from its angle and the offset from one line to the next.
    const auto family = [](double angle, double ox, double oy)
    {
        OdHatchPatternLine line;
        line.m_dLineAngle = angle;
        line.m_patternOffset = OdGeVector2d(ox, oy);
        return line;
    };
    struct Case
    {
        const char* what;
        std::vector<OdHatchPatternLine> lines;
        double scale;
        bool drawable;
    };
    // At angle 0 the offset (0, 1) sets the lines apart, while (2, 0) slides each along itself, so
    // they all coincide. Scale 0 shrinks the offset to nothing in the same way. One bad family is
    // enough to refuse the whole pattern.
    const Case cases[] = {
        {"plain lines", {family(0, 0, 1)}, 1.0, true},
        {"no lines", {}, 1.0, false},
        {"scale 0", {family(0, 0, 1)}, 0.0, false},
        {"offset along the lines", {family(0, 2, 0)}, 1.0, false},
        {"one good, one not a number", {family(0, 0, 1), family(std::nan(""), 0, 1)}, 1.0, false},
    };
    for (const Case& c : cases)
    {
        OdHatchPattern pattern;
        for (const OdHatchPatternLine& line : c.lines)
            pattern.append(line);
        EXPECT_EQ(hook.CheckPattern(&pattern, c.scale), c.drawable) << c.what;
    }
    EXPECT_FALSE(hook.CheckPattern(nullptr, 1.0));
}

} // namespace
