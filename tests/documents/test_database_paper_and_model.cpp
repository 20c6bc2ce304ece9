// What the drawing keeps beside its variables: paper limits from the paper-space
// layout's paper, its own units formatter, its graphics model, and the views that
// show its viewports.

#include "DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "input/TqUserIOImpl.h"

#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdRxObjectImpl.h>

using namespace documentstest;

namespace
{
class DrawingParts : public DocumentsFixture
{
protected:
    CTqDatabaseImplPtr newDrawing()
    {
        OdDbDatabasePtr made = host.createDatabase(true);
        return CTqDatabaseImplPtr(dynamic_cast<CTqDatabaseImpl*>(made.get()));
    }
    // Gives the paper-space layout a paper of width x height with margins.
    static void setPaper(CTqDatabaseImpl* db, double width, double height, double left,
                         double bottom, double right, double top)
    {
        OdDbBlockTableRecordPtr paper =
            OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject().get());
        OdSmartPtr<OdDbLayout> layout =
            OdDbLayout::cast(paper->getLayoutId().safeOpenObject(OdDb::kForWrite).get());
        layout->setPlotPaperSize(width, height);
        layout->setPlotPaperMargins(left, bottom, right, top);
    }
};
} // namespace

TEST_F(DrawingParts, PaperLimitsAreThePaperOutlineAroundThePrintableArea)
{
    CTqDatabaseImplPtr db = newDrawing();
    setPaper(db.get(), 297.0, 210.0, 5.0, 10.0, 7.0, 3.0);
    EXPECT_EQ(db->getPLIMMIN(), OdGePoint2d(-5.0, -10.0));
    EXPECT_EQ(db->getPLIMMAX(), OdGePoint2d(292.0, 200.0));
}

TEST_F(DrawingParts, PaperLimitsWithoutAPaperAreTheStoredOnes)
{
    // A layout that names no paper would give inverted empty extents; the stored
    // limits stand instead.
    CTqDatabaseImplPtr db = newDrawing();
    db->setPLIMMIN(OdGePoint2d(1.0, 2.0));
    db->setPLIMMAX(OdGePoint2d(30.0, 40.0));
    for (const auto& [width, height] : {std::pair{0.0, 0.0}, std::pair{210.0, 0.0}})
    {
        setPaper(db.get(), width, height, 0.0, 0.0, 0.0, 0.0);
        EXPECT_EQ(db->getPLIMMIN(), OdGePoint2d(1.0, 2.0)) << width;
        EXPECT_EQ(db->getPLIMMAX(), OdGePoint2d(30.0, 40.0)) << width;
    }
}

TEST_F(DrawingParts, EachDrawingFormatsInItsOwnUnits)
{
    CTqDatabaseImplPtr decimal = newDrawing();
    CTqDatabaseImplPtr architectural = newDrawing();
    decimal->setLUNITS(2);
    decimal->setLUPREC(2);
    architectural->setLUNITS(4);
    architectural->setLUPREC(0);
    CTqString text;
    ASSERT_EQ(decimal->GetUnitsFormatter()->DistanceToString(text, 18.0), 5100);
    EXPECT_EQ(text.toQString(), QLatin1String("18.00"));
    ASSERT_EQ(architectural->GetUnitsFormatter()->DistanceToString(text, 18.0), 5100);
    EXPECT_EQ(text.toQString(), QLatin1String("1'-6\""));
}

// Prompts of a document read and write in the drawing's units: its user input works
// with the drawing's own formatter, and follows a newly attached drawing.
TEST_F(DrawingParts, TheUserInputFormatsWithItsDrawingsFormatter)
{
    OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    ASSERT_NE(document->GetTqUserIOImpl()->GetUnitsFormatter(), nullptr);
    CTqDatabaseImplPtr first = newDrawing();
    document->AttachDatabase(first);
    EXPECT_EQ(document->GetTqUserIOImpl()->GetUnitsFormatter(), first->GetUnitsFormatter());
    CTqDatabaseImplPtr second = newDrawing();
    document->AttachDatabase(second);
    EXPECT_EQ(document->GetTqUserIOImpl()->formatter(), second->GetUnitsFormatter());
    document->DetachDatabase();
    EXPECT_NE(document->GetTqUserIOImpl()->GetUnitsFormatter(), nullptr);
}

TEST_F(DrawingParts, AttachingMarksTheModelShown)
{
    CTqDatabaseImplPtr db = newDrawing();
    EXPECT_FALSE(db->GetTqGsModel()->IsShown());
    OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    document->AttachDatabase(db);
    EXPECT_TRUE(db->GetTqGsModel()->IsShown());
    document->DetachDatabase();
}

class DrawingViews : public DocInitFixture
{
};

TEST_F(DrawingViews, NoViewWithoutDocumentOrForANullViewport)
{
    OdDbDatabasePtr loose = host.createDatabase(true);
    auto* looseDrawing = dynamic_cast<CTqDatabaseImpl*>(loose.get());
    EXPECT_EQ(looseDrawing->GetGsView(looseDrawing->activeViewportId()), nullptr);

    CTqDocument* document = manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L""));
    ASSERT_NE(document, nullptr);
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(
        dynamic_cast<CTqDocumentImpl*>(document)->GetDatabase());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetGsView(OdDbObjectId()), nullptr);
}

// The view of the document's display device that shows a viewport is that viewport's
// graphics view; another viewport has none.
TEST_F(DrawingViews, TheViewShowingAViewportIsItsGraphicsView)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(
        manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    ASSERT_NE(document, nullptr);
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
    ASSERT_NE(drawing, nullptr);
    CTqView* view = document->GetActiveTqView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetGsView(), nullptr);
    EXPECT_EQ(drawing->GetGsView(drawing->activeViewportId()), view->GetGsView());
    EXPECT_EQ(drawing->GetGsView(drawing->getModelSpaceId()), nullptr);
}
