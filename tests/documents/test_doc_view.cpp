// A document's display device: made when a drawing is attached, gone when it is
// detached; the view over the current layout, layout switches, redraws and the
// picture in the document window.

#include "DocumentsTestSupport.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDocumentWindow.h"

#include <TqRenderBase/CTqDeviceReactor.h>
#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <Tq/CTqInputContextReactor.h>

#include <QImage>

#include <algorithm>

using namespace documentstest;

namespace
{
// Counts the redraw notices that a display device sends. The test that uses it keeps it on the
// stack and gives the device its bare address, so it has to come off the device before the test
// ends.
class RedrawRecorder : public CTqDeviceReactor
{
public:
    int redraws = 0;
    void RedrawStarted() override { ++redraws; }
};

// Tests get their documents from Created(), which leaves an owning reference in held, so a test
// can stop at a failed assertion and its document is still taken down properly.
class DocumentViewTest : public DocumentsFixture
{
protected:
    // A document that a test has already passed through OnDestroy answers IsValid() with false and
    // is skipped, so none is destroyed twice. The references go before the base TearDown, because
    // the attached drawings were made by the fixture's host.
    void TearDown() override
    {
        for (auto& document : held)
            if (document->IsValid())
                document->OnDestroy();
        held.clear();
        DocumentsFixture::TearDown();
    }

    // The reference goes into held before OnCreate runs, so the raw pointer handed out stays good
    // until TearDown, whatever the test does with it.
    CTqDocumentImpl* Created()
    {
        OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        held.push_back(document);
        document->OnCreate();
        return document.get();
    }
    // The block record and the line are closed when their smart pointers leave this scope, so the
    // caller can open the returned id again, even for writing. The database needs a model space
    // already, as createDatabase(true) provides.
    static OdDbObjectId AddLine(OdDbDatabase* db, const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        return static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    }

    std::vector<OdSmartPtr<CTqDocumentImpl>> held;
};
} // namespace

TEST_F(DocumentViewTest, TheDeviceLivesWhileADrawingIsAttached)
{
    CTqDocumentImpl* document = Created();
    // The command history hears the prompts only while there is a drawing.
    const auto listeners = [document]
    {
        const auto& all = document->GetTqUserIOImpl()->GetInputContextReactors();
        // The cast yields the address of the reactor base inside the document, which is what the
        // list stores; with several bases it can differ from the document's own address.
        return std::count(all.begin(), all.end(), static_cast<CTqInputContextReactor*>(document));
    };
    // ... and its last-point tracker is listed with them.
    const auto lastPointTrackers = [document]
    {
        const auto& all = document->GetTqUserIOImpl()->GetTrackers();
        return std::count(all.begin(), all.end(),
                          static_cast<CTqTracker*>(document->GetLastPointTracker()));
    };
    EXPECT_EQ(listeners(), 0);
    EXPECT_EQ(document->GetTqUserIOImpl()->GetDefaultTracker(), document->GetMainTracker());
    EXPECT_EQ(document->GetTqDisplayDevice(), nullptr);
    EXPECT_EQ(document->GetActiveTqView(), nullptr);
    // With no device yet, both calls have nothing to work on and must simply return.
    document->Redraw();
    document->ShrinkMemory();

    document->AttachDatabase(host.createDatabase(true));
    CTqDisplayDeviceImpl* first = document->GetTqDisplayDevice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CTqDisplayDeviceImpl::FromDocument(document), first);
    ASSERT_NE(document->GetActiveTqView(), nullptr);
    // A fresh drawing starts in model space, so the first view is not a paper-space one.
    EXPECT_FALSE(document->GetActiveTqView()->IsPaperSpaceView());
    EXPECT_NE(document->GetTqMainSelectionSet(), nullptr);
    EXPECT_NE(document->GetTqWorkingSelectionSet(), nullptr);
    EXPECT_EQ(first->GetDisplayContext(), document->GetTqDocumentWindow()->GetDisplayContext());
    EXPECT_EQ(document->GetTqUserIOImpl()->GetHitTestInfo().GetDocument(), document);
    EXPECT_EQ(listeners(), 1);
    EXPECT_EQ(lastPointTrackers(), 1);

    // Attaching again builds a new device.
    document->AttachDatabase(host.createDatabase(true));
    // The pointer is not compared with first: if the old device has been freed, the new one may
    // get the same address, so neither result would prove anything.
    ASSERT_NE(document->GetTqDisplayDevice(), nullptr);
    // One, not two: attaching over an existing drawing must not leave the document listed twice,
    // or it would hear each prompt double.
    EXPECT_EQ(listeners(), 1);
    EXPECT_EQ(lastPointTrackers(), 1);
    EXPECT_EQ(CTqDisplayDeviceImpl::FromDocument(document), document->GetTqDisplayDevice());

    document->DetachDatabase();
    EXPECT_EQ(document->GetTqDisplayDevice(), nullptr);
    EXPECT_EQ(document->GetActiveTqView(), nullptr);
    EXPECT_EQ(CTqDisplayDeviceImpl::FromDocument(document), nullptr);
    EXPECT_EQ(document->GetTqMainSelectionSet(), nullptr);
    EXPECT_EQ(document->GetTqWorkingSelectionSet(), nullptr);
    EXPECT_EQ(listeners(), 0);
    EXPECT_EQ(lastPointTrackers(), 0);

    document->OnDestroy();
    // The default tracker follows the document's life and not the drawing's: it was there before
    // the first attach and goes with OnDestroy.
    EXPECT_EQ(document->GetTqUserIOImpl()->GetDefaultTracker(), nullptr);
}

// A drawing opens zoomed to what it holds, and the window's view shows it.
TEST_F(DocumentViewTest, AnAttachedDrawingIsFittedAndPainted)
{
    CTqDocumentImpl* document = Created();
    CTqDocumentWindow* window = document->GetTqDocumentWindow();
    ASSERT_NE(window, nullptr);
    // The window gets its size before the drawing is attached, so that the zoom has a real area to
    // fit the line into.
    window->resize(400, 300);
    OdDbDatabasePtr db = host.createDatabase(true);
    AddLine(db.get(), {1000, 1000, 0}, {3000, 2000, 0});
    document->AttachDatabase(db);

    CTqView* view = document->GetActiveTqView();
    ASSERT_NE(view, nullptr);
    const OdGePoint2d from = view->WorldToScreen({1000, 1000, 0});
    const OdGePoint2d to = view->WorldToScreen({3000, 2000, 0});
    EXPECT_TRUE(view->IsInside(from));
    EXPECT_TRUE(view->IsInside(to));

    QWidget* widget = window->GetDisplayContext();
    ASSERT_NE(widget, nullptr);
    // The window is never shown, so the display widget is given a size directly; grab() paints at
    // the widget's current size.
    widget->resize(400, 300);
    const QImage picture = widget->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // This is the midpoint of the line: (1000 + 3000) / 2 = 2000 and (1000 + 2000) / 2 = 1500.
    const OdGePoint2d middle = view->WorldToScreen({2000, 1500, 0});
    bool inked = false;
    // int() cuts off the fraction of the screen point, and the line may be drawn a pixel to the
    // side, so a block of 3 by 3 pixels is searched. Anything but black counts as ink, which
    // relies on a black background.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            inked = inked ||
                    picture.pixelColor(int(middle.x) + dx, int(middle.y) + dy) != QColor(0, 0, 0);
    EXPECT_TRUE(inked);
}

TEST_F(DocumentViewTest, RedrawReachesTheDevice)
{
    CTqDocumentImpl* document = Created();
    document->AttachDatabase(host.createDatabase(true));
    RedrawRecorder recorder;
    document->GetTqDisplayDevice()->AddReactor(&recorder);
    document->Redraw();
    EXPECT_EQ(recorder.redraws, 1);
    // The recorder is a local, so the device must forget it before it goes out of scope.
    document->GetTqDisplayDevice()->RemoveReactor(&recorder);
}

// Switching to a paper-space layout shows it; leaving a layout empties the main
// selection; erasing a selected object takes it out of the main selection.
TEST_F(DocumentViewTest, LayoutSwitchesAndErasesReachTheViewAndTheSelection)
{
    CTqDocumentImpl* document = Created();
    OdDbDatabasePtr db = host.createDatabase(true);
    document->AttachDatabase(db);
    const OdDbObjectId line = AddLine(db.get(), {0, 0, 0}, {10, 0, 0});
    document->GetTqMainSelectionSet()->Append(line, false);

    OdDbObjectId paperLayout;
    {
        // The block record is opened in a scope of its own, so it is closed again before the
        // layout switch below works on the same paper space.
        OdDbObjectPtr block = db->getPaperSpaceId().safeOpenObject();
        paperLayout = static_cast<OdDbBlockTableRecord*>(block.get())->getLayoutId();
    }
    // The layout notices are called directly on the document, in the order of a real switch: first
    // the old layout is left, then the new one is reported.
    document->layoutToBeDeactivated(OdString(L"Model"), db->currentLayoutId());
    EXPECT_TRUE(document->GetTqMainSelectionSet()->IsEmpty());
    // The first switch gives the empty layout its viewport and shows it at once.
    document->layoutSwitched(OdString(L"Layout1"), paperLayout);
    ASSERT_NE(document->GetActiveTqView(), nullptr);
    EXPECT_TRUE(document->GetActiveTqView()->IsPaperSpaceView());
    EXPECT_EQ(document->GetActiveTqView()->GetBlockId(), db->getPaperSpaceId());

    // Leaving the model layout emptied the selection, so the line is added again to give the erase
    // something to remove.
    document->GetTqMainSelectionSet()->Append(line, false);
    // The opened line is held by a temporary that ends with this statement, so the line is erased
    // and closed by the time the selection is asked.
    OdDbEntity::cast(line.safeOpenObject(OdDb::kForWrite).get())->erase();
    EXPECT_FALSE(document->GetTqMainSelectionSet()->IsMember(line));
}
