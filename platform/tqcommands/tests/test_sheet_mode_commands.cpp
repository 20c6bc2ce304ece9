// SHEETMODE and MODELMODE, which the MODEL/SHEET button and the view's double-click
// send: they move between a sheet's paper (CVPORT 1) and model space through one of
// its floating viewports, and leave the model layout alone.

#include "CommandTestSupport.h"

#include "TqModelModeCommand.h"
#include "TqSheetModeCommand.h"
#include "TqSheetViewports.h"

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbViewport.h>

using namespace commandtest;

namespace
{

class SheetModeCommands : public CommandTest
{
protected:
    // Makes the first sheet current with its own paper viewport followed by floating
    // viewports, one per entry, on or off as given (numbered 2, 3, ...); their ids.
    std::vector<OdDbObjectId> Sheet(std::initializer_list<bool> floatingOn)
    {
        std::vector<OdDbObjectId> ids;
        OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(
            document.drawing->getPaperSpaceId().safeOpenObject(OdDb::kForWrite).get());
        const OdDbObjectId layout = paper->getLayoutId();
        OdDbViewportPtr own = OdDbViewport::createObject();
        own->setOn();
        paper->appendOdDbEntity(own.get());
        for (const bool on : floatingOn)
        {
            OdDbViewportPtr window = OdDbViewport::createObject();
            if (on)
                window->setOn();
            ids.push_back(paper->appendOdDbEntity(window.get()));
        }
        document.drawing->setCurrentLayout(layout);
        return ids;
    }
    void Model() { OdStaticRxObject<CTqModelModeCommand>().execute(&document); }
    void Paper() { OdStaticRxObject<CTqSheetModeCommand>().execute(&document); }
    int Cvport() const { return document.drawing->getCVPORT(); }
};

TEST_F(SheetModeCommands, TheModelLayoutIsLeftAsItIs)
{
    ASSERT_TRUE(document.drawing->getTILEMODE());
    const int before = Cvport();
    Model();
    Paper();
    EXPECT_TRUE(document.drawing->getTILEMODE());
    EXPECT_EQ(Cvport(), before);
    EXPECT_TRUE(io().written.empty());
}

TEST_F(SheetModeCommands, ModelModeTakesTheFirstViewportOnAndSheetModeGoesBackToThePaper)
{
    Sheet({false, true, true});
    ASSERT_EQ(Cvport(), 1);
    Model();
    EXPECT_EQ(Cvport(), 3) << "viewport 2 is off";
    Model();
    EXPECT_EQ(Cvport(), 3) << "model space already current";
    Paper();
    EXPECT_EQ(Cvport(), 1);
    EXPECT_FALSE(document.drawing->getTILEMODE());
    Paper();
    EXPECT_EQ(Cvport(), 1);
    EXPECT_TRUE(io().written.empty());
}

// Back in model space through the viewport last current in the sheet: the one the
// paper was left from, or failing that the one the drawing names as the sheet's.
TEST_F(SheetModeCommands, ModelModeGoesBackToTheViewportLastCurrent)
{
    Sheet({true, true, true});
    document.drawing->setCVPORT(4);
    Paper();
    EXPECT_EQ(Cvport(), 1);
    Model();
    EXPECT_EQ(Cvport(), 4);

    Fresh();
    const std::vector<OdDbObjectId> named = Sheet({true, true});
    OdDbLayoutPtr layout =
        OdDbLayout::cast(document.drawing->currentLayoutId().safeOpenObject(OdDb::kForWrite).get());
    layout->setActiveViewportId(named[1]);
    layout.release();
    Model();
    EXPECT_EQ(Cvport(), 3);
    // A remembered viewport switched off since is passed over.
    Paper();
    OdDbViewport::cast(named[1].safeOpenObject(OdDb::kForWrite).get())->setOff();
    Model();
    EXPECT_EQ(Cvport(), 2);
}

// In a followed drawing a viewport made current by other means (a double-click into
// it sets CVPORT) is the one MODELMODE goes back to, also after a visit to the model
// layout; each sheet keeps its own.
TEST_F(SheetModeCommands, AFollowedDrawingRemembersEveryViewportMadeCurrent)
{
    Sheet({true, true, true});
    const OdDbObjectId sheet = document.drawing->currentLayoutId();
    CTqSheetViewports::Follow(document.drawing.get());
    document.drawing->setCVPORT(3);
    document.drawing->setCurrentLayout(OdString(L"Model"));
    ASSERT_TRUE(document.drawing->getTILEMODE());
    document.drawing->setCurrentLayout(sheet);
    ASSERT_EQ(Cvport(), 1);
    Model();
    EXPECT_EQ(Cvport(), 3);

    OdDbLayoutManager* manager = oddbLayoutManager();
    manager->createLayout(OdString(L"Second"), document.drawing.get());
    manager->setCurrentLayout(OdString(L"Second"), document.drawing.get());
    Sheet({true, true});
    Model();
    EXPECT_EQ(Cvport(), 2) << "the other sheet's choice does not carry over";
    document.drawing->setCurrentLayout(sheet);
    Model();
    EXPECT_EQ(Cvport(), 3);
}

TEST_F(SheetModeCommands, WithoutAFloatingViewportOnModelModeSaysSoAndChangesNothing)
{
    for (const auto& floating : {std::initializer_list<bool>{}, {false, false}})
    {
        Fresh();
        Sheet(floating);
        Model();
        EXPECT_EQ(Cvport(), 1);
        EXPECT_TRUE(Wrote("No floating viewport"));
    }
}

} // namespace
