// CHPROP and OPTCHPROP: the pick-first objects or the chosen ones get each property
// typed until Enter; a value the drawing cannot take is refused with a message and
// asked again, and objects without the property are left alone.

#include "CommandTestSupport.h"

#include "TqChPropCommand.h"
#include "TqOptChPropCommand.h"

#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdEdCancel.h>

#include <functional>

using namespace commandtest;

namespace
{

// Builds the objects, layers and styles a case needs in the document's drawing, then runs the
// command directly on that document. The pick-first set comes from the base fixture as main;
// answers are queued before the run, and results are read back by object id afterwards.
class ChPropCommandTest : public MainSelectionTest
{
protected:
    // The defaults are applied before the entity joins model space, so it starts with the
    // drawing's current properties. The tests rely on that start when they expect an untouched
    // object to be coloured by layer. The raw pointers passed in by AddLine and AddText stay valid
    // because the temporary smart pointer lives until the call returns.
    OdDbObjectId Append(OdDbEntity* entity)
    {
        entity->setDatabaseDefaults(document.drawing.get());
        return AddToModelSpace(document.drawing, entity);
    }
    OdDbObjectId AddLine() { return Append(OdDbLine::createObject().get()); }
    OdDbObjectId AddText() { return Append(OdDbText::createObject().get()); }
    OdDbObjectId AddLayer(const wchar_t* name)
    {
        // The table is opened for writing because a record is added to it; it is released when the
        // smart pointer goes out of scope, before a command runs.
        OdDbLayerTablePtr table =
            document.drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        return table->add(layer.get());
    }
    OdDbObjectId AddTextStyle(const wchar_t* name)
    {
        OdDbTextStyleTablePtr table =
            document.drawing->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName(OdString(name));
        return table->add(style.get());
    }
    // Opens for reading, and throws on a bad id instead of returning null, so the callers can use
    // the result without a check.
    static OdDbEntityPtr Entity(const OdDbObjectId& id) { return id.safeOpenObject(); }
    void RunChProp() { OdStaticRxObject<CTqChPropCommand>().execute(&document); }
    void RunOptChProp() { OdStaticRxObject<CTqOptChPropCommand>().execute(&document); }
};

} // namespace

TEST_F(ChPropCommandTest, EachPropertyInTheFormsItIsTypedOrRecordedReachesEveryObject)
{
    AddLayer(L"Walls");
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        // Run on both the line and the text, so it may use only what entities have in common.
        std::function<bool(const OdDbEntityPtr&)> holds;
    };
    // The lineweight rows show how one typed number is read: 0.35 is millimetres and becomes 35
    // hundredths, 1 becomes 100, but 50 is taken as hundredths already and stays 50. The code -2
    // selects the by-block weight. For colours, a number is an index, a name such as Blue gives
    // index 5, and three numbers give red, green and blue.
    const Case cases[] = {
        {"colour number",
         {Keyword(L"_COLOR"), Text(L"3")},
         [](const OdDbEntityPtr& e) { return e->color().colorIndex() == 3; }},
        {"colour name",
         {Keyword(L"_COLOR"), Text(L"Blue")},
         [](const OdDbEntityPtr& e) { return e->color().colorIndex() == 5; }},
        {"colour by block",
         {Keyword(L"_COLOR"), Text(L"byblock")},
         [](const OdDbEntityPtr& e) { return e->color().isByBlock(); }},
        {"true colour",
         {Keyword(L"_COLOR"), Text(L"10,20,30")},
         [](const OdDbEntityPtr& e)
         {
             // The method is checked as well as the parts, so an indexed colour that happens to
             // look alike does not pass.
             return e->color().colorMethod() == OdCmEntityColor::kByColor &&
                    e->color().red() == 10 && e->color().green() == 20 && e->color().blue() == 30;
         }},
        {"layer by another case",
         {Keyword(L"_LAYER"), Text(L"WALLS")},
         [](const OdDbEntityPtr& e) { return e->layer() == OdString(L"Walls"); }},
        {"linetype",
         {Keyword(L"_LTYPE"), Text(L"Continuous")},
         [](const OdDbEntityPtr& e)
         {
             // The entity holds an id, so the record is opened to compare names, ignoring case.
             OdDbSymbolTableRecordPtr linetype = e->linetypeId().safeOpenObject();
             return linetype->getName().iCompare(OdString(L"Continuous")) == 0;
         }},
        {"linetype scale",
         {Keyword(L"_LTSCALE"), Text(L"2.5")},
         [](const OdDbEntityPtr& e) { return e->linetypeScale() == 2.5; }},
        {"lineweight in millimetres",
         {Keyword(L"_LINEWEIGHT"), Text(L"0.35")},
         [](const OdDbEntityPtr& e) { return e->lineWeight() == OdDb::LineWeight(35); }},
        // A recorded lineweight comes back in hundredths.
        {"lineweight as recorded",
         {Keyword(L"_LINEWEIGHT"), Text(L"50")},
         [](const OdDbEntityPtr& e) { return e->lineWeight() == OdDb::LineWeight(50); }},
        {"lineweight whole millimetres",
         {Keyword(L"_LINEWEIGHT"), Text(L"1")},
         [](const OdDbEntityPtr& e) { return e->lineWeight() == OdDb::LineWeight(100); }},
        {"lineweight by block code",
         {Keyword(L"_LINEWEIGHT"), Text(L"-2")},
         [](const OdDbEntityPtr& e) { return e->lineWeight() == OdDb::kLnWtByBlock; }},
        {"plot style",
         {Keyword(L"_PLOTSTYLE"), Text(L"ByBlock")},
         [](const OdDbEntityPtr& e) { return e->plotStyleName() == OdString(L"ByBlock"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New objects for each case, so a property set by an earlier case cannot make a later one
        // pass.
        const OdDbObjectId first = AddLine();
        const OdDbObjectId second = AddText();
        main->Clear();
        main->Append(first, false);
        main->Append(second, false);
        // Must come before Queue, since the assignment replaces the scripted input together with
        // answers already waiting in it.
        document.io = ScriptedIO();
        Queue(c.answers);
        // The case's answers cover one property; this Enter at the next property prompt ends the
        // command.
        Queue({Enter()});
        RunChProp();
        EXPECT_TRUE(c.holds(Entity(first)));
        EXPECT_TRUE(c.holds(Entity(second)));
        // An empty queue shows that the command asked for everything scripted, including the final
        // Enter.
        EXPECT_TRUE(io().answers.empty());
        EXPECT_TRUE(io().written.empty());
        // The pick-first set was taken: nothing was asked and the set is let go.
        EXPECT_TRUE(io().selectModes.empty());
        EXPECT_TRUE(main->IsEmpty());
    }
}

TEST_F(ChPropCommandTest, WithoutPickFirstObjectsAreAskedAndSeveralPropertiesFollowUntilEnter)
{
    const OdDbObjectId walls = AddLayer(L"Walls");
    const OdDbObjectId line = AddLine();
    const OdDbObjectId other = AddLine();
    // The answer to the object prompt. The second line is left out of it, so the test can show
    // that it stays on its own layer.
    io().selected.append(line);
    // A local keyword typed, as a person types it, and a value answered with Enter.
    Queue({Keyword(L"LAyer"), Text(L"Walls"), Keyword(L"_COLOR"), Enter(), Keyword(L"lweight"),
           Text(L"0.5"), Enter()});
    RunChProp();
    EXPECT_EQ(io().selectModes.size(), 1u);
    EXPECT_EQ(Entity(line)->layerId(), walls);
    // Enter at the colour value left the colour alone, and the command went on to the lineweight,
    // where 0.5 became 50.
    EXPECT_TRUE(Entity(line)->color().isByLayer());
    EXPECT_EQ(Entity(line)->lineWeight(), OdDb::LineWeight(50));
    EXPECT_NE(Entity(other)->layerId(), walls);
    EXPECT_TRUE(io().answers.empty());

    // Nothing chosen: no property is asked.
    document.io = ScriptedIO();
    Queue({Enter()});
    RunChProp();
    // The queued Enter is still waiting, which shows that the command ended after the empty
    // selection without reaching the property prompt.
    EXPECT_EQ(io().answers.size(), 1u);
}

TEST_F(ChPropCommandTest, AValueTheDrawingCannotTakeIsSaidAndAskedAgain)
{
    struct Case
    {
        const char* name;
        // A refused value is asked again: Enter there leaves the property, the next
        // Enter ends the command.
        std::initializer_list<Answer> answers;
        const char* message;
    };
    // In the first row Roof is refused and the layer asked again; the first Enter leaves that
    // question and the second ends the command. The unknown property needs just one Enter, because
    // it is refused at the property prompt itself. The value 256 is one above the highest colour
    // index, 255, and 0.33 falls between the standard weights 0.30 and 0.35.
    const Case cases[] = {
        {"unknown layer",
         {Keyword(L"_LAYER"), Text(L"Roof"), Enter(), Enter()},
         "No layer is named Roof."},
        {"unknown linetype",
         {Keyword(L"_LTYPE"), Text(L"Zigzag"), Enter(), Enter()},
         "No linetype is named Zigzag."},
        {"colour out of range",
         {Keyword(L"_COLOR"), Text(L"256"), Enter(), Enter()},
         "Invalid color: 256."},
        {"colour part out of range",
         {Keyword(L"_COLOR"), Text(L"1,2,300"), Enter(), Enter()},
         "Invalid color: 1,2,300."},
        {"lineweight not standard",
         {Keyword(L"_LINEWEIGHT"), Text(L"0.33"), Enter(), Enter()},
         "Invalid lineweight: 0.33."},
        {"zero linetype scale",
         {Keyword(L"_LTSCALE"), Text(L"0"), Enter(), Enter()},
         "The linetype scale must be a number greater than 0."},
        {"plot style without table",
         {Keyword(L"_PLOTSTYLE"), Text(L"Heavy"), Enter(), Enter()},
         "No plot style is named Heavy."},
        {"unknown property", {Text(L"Thickness"), Enter()}, "Unknown property."},
    };
    const OdDbObjectId line = AddLine();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Added again in each round because a run lets the pick-first set go. The same line can
        // serve all the cases, since a refused value must not change it.
        main->Append(line, false);
        document.io = ScriptedIO();
        Queue(c.answers);
        RunChProp();
        EXPECT_TRUE(Wrote(c.message));
        EXPECT_TRUE(io().answers.empty());
    }
    // Checked once after the loop: a colour or layer that slipped through in some case would still
    // be on the line here.
    EXPECT_TRUE(Entity(line)->color().isByLayer());
    EXPECT_EQ(Entity(line)->layerId(), document.drawing->getLayerZeroId());

    main->Append(line, false);
    document.io = ScriptedIO();
    Queue({Keyword(L"_COLOR"), Cancel()});
    // Cancelling is not handled like Enter: it leaves the command as an exception, which the
    // caller has to expect.
    EXPECT_THROW(RunChProp(), OdEdCancel);
}

TEST_F(ChPropCommandTest, StylesGoToTheObjectsThatHaveThemAndTheOthersAreCounted)
{
    const OdDbObjectId notes = AddTextStyle(L"Notes");
    const OdDbObjectId text = AddText();
    const OdDbObjectId line = AddLine();
    main->Append(text, false);
    main->Append(line, false);
    // The typed "notes" finds the style Notes in spite of its case. Metric does not exist, so it
    // is asked again; the first Enter leaves that question and the second ends the command.
    Queue({Keyword(L"_TEXTSTYLE"), Text(L"notes"), Keyword(L"_DIMSTYLE"), Text(L"Metric"), Enter(),
           Enter()});
    RunOptChProp();
    EXPECT_EQ(OdDbTextPtr(text.safeOpenObject())->textStyle(), notes);
    // Of the two objects, the text takes the style and the line has no text style, which gives the
    // count of 1.
    EXPECT_TRUE(Wrote("1 object(s) without this property were not changed."));
    EXPECT_TRUE(Wrote("No dimension style is named Metric."));
    EXPECT_TRUE(io().answers.empty());

    // The prompt offers the four styles.
    ASSERT_FALSE(io().prompts.empty());
    // The first prompt is compared whole, so the order of the styles and the capitals that mark
    // their short forms are fixed by this test.
    EXPECT_EQ(
        io().prompts.front().toQString(),
        QStringLiteral("Enter property to change [DImstyle/Mlinestyle/TAblestyle/TExtstyle]"));
}

// Chosen beforehand, objects on a locked layer stay as they are and are counted once;
// the others take the property.
TEST_F(ChPropCommandTest, PickFirstObjectsOnALockedLayerAreLeftAndCounted)
{
    const OdDbObjectId fixed = AddLayer(L"Fixed");
    const OdDbObjectId plain = AddLine();
    const OdDbObjectId first = AddLine();
    const OdDbObjectId second = AddLine();
    // The lines are moved to the layer before it is locked below, because entities on a locked
    // layer cannot be opened for writing in the ordinary way.
    for (const OdDbObjectId& id : {first, second})
        OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(fixed);
    OdDbLayerTableRecordPtr(fixed.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    // The unlocked line goes in first and the two locked ones after it, so one run has to treat
    // both kinds.
    for (const OdDbObjectId& id : {plain, first, second})
        main->Append(id, false);
    Queue({Keyword(L"_COLOR"), Text(L"5"), Enter()});
    RunChProp();
    EXPECT_EQ(Entity(plain)->colorIndex(), 5);
    EXPECT_TRUE(Entity(first)->color().isByLayer());
    EXPECT_TRUE(Entity(second)->color().isByLayer());
    // One message covers both locked lines, and the queue holds a single colour answer: the locked
    // objects cause no further question.
    EXPECT_TRUE(Wrote("\n2 were on a locked layer."));
    EXPECT_TRUE(io().answers.empty());
}
