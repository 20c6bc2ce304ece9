// The commands that ask the program's automation helper. SHAPE: a shape name is
// looked up and its style and number reported; "?" lists the shapes; an unknown name
// is refused. COLOR: the picker's colour becomes CECOLOR once the picker is accepted.

#include "CommandTestSupport.h"

#include "TqShapeCommand.h"

#include "TqColorCommand.h"

#include <Tq/CTqDialog.h>
#include <Tq/CTqJWAPIHelper.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdCmColor.h>

#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>

using namespace commandtest;

namespace
{

// Knows one shape, BOX, number 7 of the style it is given; its colour picker shows
// and answers the colours the test keeps.
class ShapeCommandHelper : public CTqJWAPIHelper
{
public:
    OdDbObjectId style;
    std::vector<CTqString> shapes;
    OdCmColor shown;
    OdCmColor chosen;
    bool pickerFlags[2] = {false, false};

    OdSmartPtr<OdRxObject> CreateFakeDocument(int) override { return OdSmartPtr<OdRxObject>(); }
    void DestroyFakeDocument(CTqDocument*) override {}
    bool SaveCurrentUCS(OdDbDatabase*) override { return false; }
    bool GetPreviousUCS(OdDbDatabase*, OdGeMatrix3d&, OdDbObjectId&, int&) override
    {
        return false;
    }
    bool GetShapeDefinition(const CTqString& name, OdDbDatabase*, OdDbObjectId* id,
                            unsigned short* number) override
    {
        const bool box = name.compareNoCase(CTqString(L"BOX")) == 0;
        *id = box ? style : OdDbObjectId();
        *number = box ? 7 : 0;
        return box;
    }
    bool IsShapeFile(const CTqString&) override { return false; }
    bool GetAvailableShapes(OdDbDatabase*, std::vector<CTqString>* names) override
    {
        *names = shapes;
        return true;
    }
    void GetLISPFuncName(CTqDocument*, CTqString&) override {}
    void FixEmptyLayouts(const OdArray<OdDbObjectId>&, OdDbDatabase*) override {}
    void GetDefaultSaveAsData(int&, int&) override {}
    QDialog* CreateColorPicker(bool first, bool second) override
    {
        pickerFlags[0] = first;
        pickerFlags[1] = second;
        auto* dialog = new CTqDialog;
        dialog->setObjectName(QStringLiteral("ColorPicker"));
        return dialog;
    }
    void getColorPickerColor(QDialog*, OdCmColor& color) override { color = chosen; }
    void setColorPickerColor(QDialog*, const OdCmColor& color) override { shown = color; }
    void SetVisibleOnStartup(QWidget*) override {}
    int DoPaperSpaceSelection(CTqSelectionSet&, const CTqString&, const ksx_resbufW*,
                              const OdArray<OdGePoint3d>&, const std::vector<CTqTracker*>&,
                              int) override
    {
        return 5100;
    }
    void UpdateLayoutTabs(CTqDocument*) override {}
};

class ShapeCommand : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(L"SHAPES"));
        record->setIsShapeFile(true);
        OdSmartPtr<OdDbSymbolTable> table =
            document.drawing->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        helper.style = table->add(record);
        SetJWAPIHelper(&helper);
    }
    void TearDown() override
    {
        SetJWAPIHelper(nullptr);
        CommandTest::TearDown();
    }
    std::vector<QString> run(const wchar_t* answer)
    {
        io().answers.push_back(Text(answer));
        OdStaticRxObject<CTqShapeCommand>().execute(&document);
        std::vector<QString> lines;
        for (const CTqString& text : io().written)
            lines.push_back(text.toQString());
        io().written.clear();
        return lines;
    }

    ShapeCommandHelper helper;
};

TEST_F(ShapeCommand, NamesListsAndRefusals)
{
    EXPECT_EQ(run(L"box"), std::vector<QString>{"\nbox: shape 7 of style \"SHAPES\""});
    EXPECT_EQ(run(L"circle"), std::vector<QString>{"\nUndefined shape name"});
    EXPECT_EQ(run(L"?"), std::vector<QString>{"\nNo shape files are loaded."});
    helper.shapes = {CTqString(L"BOX"), CTqString(L"TRI")};
    EXPECT_EQ(run(L"?"), (std::vector<QString>{"\nBOX", "\nTRI"}));
}

TEST_F(ShapeCommand, WithoutHelperNothingIsAsked)
{
    SetJWAPIHelper(nullptr);
    OdStaticRxObject<CTqShapeCommand>().execute(&document);
    EXPECT_TRUE(io().prompts.empty());
}

TEST_F(ShapeCommand, ColourOfTheAcceptedPickerBecomesTheCurrentColour)
{
    OdCmColor red(OdCmEntityColor::kByACI);
    red.setColorIndex(1);
    document.drawing->setCECOLOR(red);
    helper.chosen = OdCmColor(OdCmEntityColor::kByACI);
    helper.chosen.setColorIndex(5);

    standin::kernel::dialogAnswers(QStringLiteral("ColorPicker")).push(0);
    OdStaticRxObject<CTqColorCommand>().execute(&document);
    EXPECT_EQ(helper.shown, red);
    EXPECT_TRUE(helper.pickerFlags[0]);
    EXPECT_FALSE(helper.pickerFlags[1]);
    EXPECT_EQ(document.drawing->getCECOLOR(), red) << "a cancelled picker changes nothing";

    standin::kernel::dialogAnswers(QStringLiteral("ColorPicker")).push(1);
    OdStaticRxObject<CTqColorCommand>().execute(&document);
    EXPECT_EQ(document.drawing->getCECOLOR(), helper.chosen);
}

} // namespace
