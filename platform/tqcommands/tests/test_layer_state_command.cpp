// -LAYER: each option asks its layers and acts on them until Enter ends the command;
// layers are made and coloured, the current layer is not frozen and a frozen one is not
// made current.

#include "CommandTestSupport.h"

#include "TqLayerStateCommand.h"

#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdEdCancel.h>

using namespace commandtest;

namespace
{

bool layerStateCommandWrote(const ScriptedIO& io, const char* text)
{
    for (const CTqString& line : io.written)
        if (line.toQString().contains(QString::fromUtf8(text)))
            return true;
    return false;
}

class LayerStateCommandTest : public CommandTest
{
protected:
    OdDbObjectId AddLayer(const wchar_t* name)
    {
        OdDbLayerTablePtr table = document.drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        return table->add(layer.get());
    }
    OdDbLayerTableRecordPtr Layer(const OdDbObjectId& id) { return id.safeOpenObject(); }
    void Run() { OdStaticRxObject<CTqLayerStateCommand>().execute(&document); }
};

} // namespace

TEST_F(LayerStateCommandTest, EachOptionActsOnTheNamedLayerUntilEnter)
{
    const OdDbObjectId walls = AddLayer(L"Walls");
    Queue({Keyword(L"_OFF"), Text(L"walls"), Keyword(L"_LOck"), Text(L"Walls"),
           Keyword(L"_Freeze"), Text(L"Walls"), Enter()});
    Run();
    EXPECT_TRUE(Layer(walls)->isOff());
    EXPECT_TRUE(Layer(walls)->isLocked());
    EXPECT_TRUE(Layer(walls)->isFrozen());
    EXPECT_TRUE(io().answers.empty());

    Queue({Keyword(L"_ON"), Text(L"Walls"), Keyword(L"_Unlock"), Text(L"Walls"),
           Keyword(L"_Thaw"), Text(L"Walls"), Keyword(L"_Set"), Text(L"Walls"), Enter()});
    Run();
    EXPECT_FALSE(Layer(walls)->isOff());
    EXPECT_FALSE(Layer(walls)->isLocked());
    EXPECT_FALSE(Layer(walls)->isFrozen());
    EXPECT_EQ(document.drawing->getCLAYER(), walls);
}

TEST_F(LayerStateCommandTest, RefusalsAreSaidAndTheCommandGoesOn)
{
    const OdDbObjectId walls = AddLayer(L"Walls");
    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        const char* message;
    };
    const Case cases[] = {
        {"unknown layer", {Keyword(L"_OFF"), Text(L"Roof"), Enter()}, "No layer is named Roof."},
        {"current layer frozen", {Keyword(L"_Freeze"), Text(L"0"), Enter()},
         "Cannot freeze the current layer."},
        {"unknown option", {Text(L"BLINK"), Enter()}, "Unknown layer option."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document.io = ScriptedIO();
        Queue(c.answers);
        Run();
        EXPECT_TRUE(layerStateCommandWrote(io(), c.message));
        EXPECT_TRUE(io().answers.empty());
    }
    EXPECT_FALSE(Layer(document.drawing->getLayerZeroId())->isFrozen());

    // A frozen layer does not become current.
    Queue({Keyword(L"_Freeze"), Text(L"Walls"), Keyword(L"_Set"), Text(L"Walls"), Enter()});
    Run();
    EXPECT_TRUE(layerStateCommandWrote(io(), "Cannot set a frozen layer current."));
    EXPECT_NE(document.drawing->getCLAYER(), walls);

    Queue({Cancel()});
    EXPECT_THROW(Run(), OdEdCancel);
}

namespace
{
class LayerOptionsTest : public LayerStateCommandTest
{
protected:
    OdDbObjectId Find(const wchar_t* name)
    {
        OdDbLayerTablePtr table = document.drawing->getLayerTableId().safeOpenObject();
        return table->getAt(OdString(name));
    }
    void RunWith(std::initializer_list<Answer> answers)
    {
        document.io = ScriptedIO();
        Queue(answers);
        Run();
        EXPECT_TRUE(io().answers.empty());
    }
    bool Wrote(const char* text) { return layerStateCommandWrote(io(), text); }
};
} // namespace

// Make creates a layer when it is missing and makes it current; New makes each layer of a
// list; Set takes an existing layer that is not frozen.
TEST_F(LayerOptionsTest, MakeNewAndSetCreateAndChooseLayers)
{
    RunWith({Keyword(L"_Make"), Text(L"Walls"), Enter()});
    const OdDbObjectId walls = Find(L"Walls");
    ASSERT_FALSE(walls.isNull());
    EXPECT_EQ(document.drawing->getCLAYER(), walls);
    EXPECT_EQ(Layer(walls)->colorIndex(), 7);

    RunWith({Keyword(L"_New"), Text(L"Doors, Windows,Roof"), Enter()});
    for (const wchar_t* name : {L"Doors", L"Windows", L"Roof"})
        EXPECT_FALSE(Find(name).isNull()) << CTqString(name).ansi_str();
    EXPECT_EQ(document.drawing->getCLAYER(), walls);

    struct Case
    {
        const char* name;
        std::initializer_list<Answer> answers;
        const char* message;
    };
    const Case cases[] = {
        {"new layer taken", {Keyword(L"_New"), Text(L"doors"), Enter()}, "Layer doors already exists."},
        {"new name not valid", {Keyword(L"_New"), Text(L"a<b"), Enter()}, "Invalid layer name: a<b."},
        {"make name not valid", {Keyword(L"_Make"), Text(L"a*b"), Enter()}, "Invalid layer name: a*b."},
        {"set missing layer", {Keyword(L"_Set"), Text(L"Stairs"), Enter()}, "No layer is named Stairs."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunWith(c.answers);
        EXPECT_TRUE(Wrote(c.message));
    }
    EXPECT_TRUE(Find(L"a<b").isNull());
    EXPECT_TRUE(Find(L"a*b").isNull());

    // Make of an existing layer makes it current; Set of a frozen one is refused.
    RunWith({Keyword(L"_Make"), Text(L"ROOF"), Enter()});
    EXPECT_EQ(document.drawing->getCLAYER(), Find(L"Roof"));
    RunWith({Keyword(L"_Freeze"), Text(L"Doors"), Keyword(L"_Set"), Text(L"Doors"), Enter()});
    EXPECT_TRUE(Wrote("Cannot set a frozen layer current."));
    EXPECT_EQ(document.drawing->getCLAYER(), Find(L"Roof"));
    RunWith({Keyword(L"_Set"), Text(L"walls"), Enter()});
    EXPECT_EQ(document.drawing->getCLAYER(), walls);
}

// Color and Ltype ask the value, then the layers: a list with wildcards, or the current
// layer; a colour is a number 1-255 or a name, a line type one the drawing holds.
TEST_F(LayerOptionsTest, ColorAndLinetypeGoToTheListedLayers)
{
    const OdDbObjectId a1 = AddLayer(L"A-Wall"), a2 = AddLayer(L"A-Door"), b = AddLayer(L"B-Wall");
    RunWith({Keyword(L"_Color"), Text(L"red"), Text(L"A-*"), Keyword(L"_Color"), Text(L"42"),
             Text(L"b-wall,0"), Enter()});
    EXPECT_EQ(Layer(a1)->colorIndex(), 1);
    EXPECT_EQ(Layer(a2)->colorIndex(), 1);
    EXPECT_EQ(Layer(b)->colorIndex(), 42);
    EXPECT_EQ(Layer(document.drawing->getLayerZeroId())->colorIndex(), 42);

    // A colour that is none is asked again; a list naming no layer is said.
    RunWith({Keyword(L"_Color"), Text(L"300"), Text(L"purple"), Text(L"5"), Text(L"Z*"), Enter()});
    EXPECT_TRUE(Wrote("Invalid color."));
    EXPECT_TRUE(Wrote("No layer is named Z*."));

    RunWith({Keyword(L"_Ltype"), Text(L"DASHED"), Enter()});
    EXPECT_TRUE(Wrote("No linetype is named DASHED"));
    const OdDbObjectId continuous = document.drawing->getLinetypeContinuousId();
    RunWith({Keyword(L"_Ltype"), Text(L"continuous"), Text(L"*wall"), Enter()});
    EXPECT_EQ(Layer(a1)->linetypeObjectId(), continuous);
    EXPECT_EQ(Layer(b)->linetypeObjectId(), continuous);
}

// The switches take a list with wildcards; the current layer is turned off only when the
// user says so (No by default) and is never frozen.
TEST_F(LayerOptionsTest, SwitchesTakeListsAndAskBeforeTheCurrentLayerGoesOff)
{
    const OdDbObjectId walls = AddLayer(L"Walls"), doors = AddLayer(L"Doors");
    const OdDbObjectId zero = document.drawing->getLayerZeroId();
    RunWith({Keyword(L"_OFF"), Text(L"*"), Enter(), Enter()});
    EXPECT_TRUE(Layer(walls)->isOff());
    EXPECT_TRUE(Layer(doors)->isOff());
    EXPECT_FALSE(Layer(zero)->isOff());
    ASSERT_GE(io().prompts.size(), 3u);
    EXPECT_TRUE(io().prompts[2].toQString().contains(QStringLiteral("the CURRENT layer")));

    RunWith({Keyword(L"_OFF"), Text(L"0"), Keyword(L"_Yes"), Keyword(L"_ON"), Text(L"walls"),
             Enter()});
    EXPECT_TRUE(Layer(zero)->isOff());
    EXPECT_FALSE(Layer(walls)->isOff());

    RunWith({Keyword(L"_Freeze"), Text(L"*"), Keyword(L"_LOck"), Text(L"W*,D*"), Enter()});
    EXPECT_TRUE(Wrote("Cannot freeze the current layer."));
    EXPECT_FALSE(Layer(zero)->isFrozen());
    EXPECT_TRUE(Layer(walls)->isFrozen());
    EXPECT_TRUE(Layer(doors)->isLocked());
}
