// -LAYER: each option asks a layer and acts on it until Enter ends the command; the
// current layer is not frozen and a frozen one is not made current.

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
