// The print preview: the page the export engine renders from a drawing, the dialog's
// actions, results and saved geometry, and the page area's fit, zoom drags, zoom
// windows and wheel steps.

#include "../documents/DocumentsTestSupport.h"

#include "app/TqPreviewDialogImp.h"
#include "settings/TqProfile.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqDlgPlotPreview.h"
#include "ui/TqPlotPreviewScrollArea.h"

#include <Tq/StandInHooks.h>
#include <TqCommandsBase/CTqMouseWheelAccumulator.h>
#include <TqExport/CTqPlPreviewEngine.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{

// Holds the engine and the two scroll bars that a page area works on through plain pointers. Areas
// are created inside the tests and so are gone before these members. The static helpers send mouse
// and wheel events directly to a widget, which needs no visible window.
class PlotPreviewTest : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        profiles.UseNewProfile();
        services.profiles = &profiles;
        // Fixed zoom settings give the wheel tests known steps: a factor of 60 and the normal
        // direction.
        host.setZOOMFACTOR(60);
        host.setZOOMWHEEL(0);
        // The accumulator is shared by the whole process, so half a notch left by one test would
        // otherwise count towards the next.
        CTqMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
    }
    void TearDown() override
    {
        // The queue of dialog answers outlives the fixture; an answer left unused would be taken
        // by the next dialog of this name.
        standin::kernel::dialogAnswers(QStringLiteral("ctqdlgplotpreview")).clear();
        // The services keep only a pointer to the profiles, which are destroyed along with the
        // fixture.
        services.profiles = nullptr;
        DocumentsFixture::TearDown();
    }

    // An area of 400 x 300 over a page of 1000 x 500, fitted.
    std::unique_ptr<CTqPlotPreviewScrollArea> fittedArea()
    {
        engine.GetPreviewPlotter()->SetImage(page(1000, 500));
        auto area = std::make_unique<CTqPlotPreviewScrollArea>(&engine, &vertical, &horizontal, nullptr);
        // The size has to be set before reset, which computes the fit from the area's current
        // height.
        area->resize(400, 300);
        area->reset();
        return area;
    }
    static QImage page(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }
    // The changed button follows from the event type, as a move has none. The last argument lists
    // the buttons down after the event, so a release passes none.
    static void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // One move covers the whole way, so the result depends on the distance between the two points
    // and not on steps in between.
    static void drag(QWidget* widget, QPoint from, QPoint to)
    {
        mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
        mouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // The pointer sits in the middle of the 400 x 300 area. Only the angle delta is set, where 120
    // is one notch of an ordinary wheel.
    static void wheel(QWidget* widget, int delta)
    {
        const QPointF at(200, 150);
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &event);
    }
    CTqSettingsImpl* settings()
    {
        return dynamic_cast<CTqSettingsImpl*>(profiles.ProfileGetCurrent()->GetSettings());
    }

    documentstest::MemoryProfiles profiles;
    CTqPlPreviewEngine engine;
    QScrollBar vertical{Qt::Vertical};
    QScrollBar horizontal{Qt::Horizontal};
};

TEST_F(PlotPreviewTest, EngineRendersTheLayoutOnAPageOfItsPaper)
{
    OdDbDatabasePtr database = host.createDatabase(true);
    {
        // The inner scope ends the write access to model space and to the line before the engine
        // reads the drawing.
        OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0, 0, 0));
        line->setEndPoint(OdGePoint3d(10, 10, 0));
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(line.get());
    }
    EXPECT_FALSE(engine.GetPreviewPlotter()->HasImage());
    ASSERT_TRUE(engine.Render(database.get(), database->currentLayoutId(), 700));
    const QImage& image = engine.GetPreviewPlotter()->GetImage();
    EXPECT_EQ(image.width(), 700);
    // 700 x 210 / 297 gives 494.9, rounded to 495.
    EXPECT_EQ(image.height(), 495) << "A4 landscape proportions without a paper";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    // The limit is kept low so that it does not depend on the line's width or smoothing; an empty
    // page would count 0.
    EXPECT_GT(inked, 20) << "the line is drawn on the page";
    EXPECT_FALSE(engine.isPlotAllowed());

    EXPECT_FALSE(engine.Render(database.get(), OdDbObjectId(), 700));
    // A failed rendering also drops the picture of the earlier successful one, so an old page
    // cannot be taken for the new one.
    EXPECT_FALSE(engine.GetPreviewPlotter()->HasImage());
}

TEST_F(PlotPreviewTest, DialogOffersItsActionsAndEndsWithPrintOrClose)
{
    engine.GetPreviewPlotter()->SetImage(page(100, 70));
    CTqDlgPlotPreview dialog(&engine, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ctqdlgplotpreview"));
    EXPECT_EQ(dialog.GetHelpId(), 2205);
    QStringList texts;
    for (QAction* action : dialog.GetActions())
        texts << action->text();
    // The order matters below, where actions are picked by index: 0 prints, 1 pans, 2 zooms and 3
    // zooms to a window.
    EXPECT_EQ(texts, QStringList({"&Print", "&Pan", "&Zoom", "Zoom &Window", "Zoom &Original", "&Close"}));
    EXPECT_FALSE(dialog.GetActions()[0]->isVisible()) << "no device: printing is not offered";
    EXPECT_TRUE(dialog.GetActions()[2]->isChecked());
    EXPECT_EQ(dialog.GetScrollArea()->mode(), CTqPlotPreviewScrollArea::kZoom);

    dialog.GetActions()[1]->trigger();
    EXPECT_EQ(dialog.GetScrollArea()->mode(), CTqPlotPreviewScrollArea::kPan);
    dialog.GetActions()[3]->trigger();
    EXPECT_EQ(dialog.GetScrollArea()->mode(), CTqPlotPreviewScrollArea::kZoomWindow);
    // Zoom and zoom window are separate modes, so choosing one must not leave the other checked.
    EXPECT_FALSE(dialog.GetActions()[2]->isChecked());

    dialog.print();
    EXPECT_EQ(dialog.result(), 1);
    dialog.cancel();
    EXPECT_EQ(dialog.result(), 2);

    // The program's preview interface answers 1 for print, 2 for anything else.
    const CTqPreviewDialogImp preview;
    // Each answer pushed here ends one run of the dialog as a user's choice would, so Run returns
    // without waiting for input.
    auto& answers = standin::kernel::dialogAnswers(QStringLiteral("ctqdlgplotpreview"));
    // The pair (0, 2) covers a dialog ended with neither print nor close, which counts as closed.
    for (const auto& [answer, expected] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{0, 2}})
    {
        answers.push(answer);
        EXPECT_EQ(preview.Run(&engine), expected) << answer;
    }
}

TEST_F(PlotPreviewTest, OpensMaximisedWithoutSavedGeometryAndKeepsASavedSize)
{
    standin::kernel::dialogAnswers(QStringLiteral("ctqdlgplotpreview")).push(2);
    {
        CTqDlgPlotPreview dialog(&engine, nullptr);
        EXPECT_EQ(dialog.exec(), 2);
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    }
    const CTqString group(CTqDialog::GetGroupName() + QStringLiteral("ctqdlgplotpreview"));
    // The first run has stored its geometry under the dialog's object name, although nothing was
    // saved before it.
    EXPECT_FALSE(settings()->Read<QByteArray>(group, CTqString(L"geometry")).isEmpty());

    QWidget sized;
    sized.resize(640, 480);
    // A plain widget supplies a valid geometry record of a window that is not maximised. It is
    // written before the second dialog is created, so that the dialog can find it.
    settings()->Write<QByteArray>(group, CTqString(L"geometry"), sized.saveGeometry());
    standin::kernel::dialogAnswers(QStringLiteral("ctqdlgplotpreview")).push(2);
    CTqDlgPlotPreview dialog(&engine, nullptr);
    dialog.exec();
    EXPECT_FALSE(dialog.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dialog.size(), QSize(640, 480)) << "the saved size is not replaced by the screen's";
}

TEST_F(PlotPreviewTest, FitCentresThePageAtEightyPercentOfTheHeight)
{
    auto area = fittedArea();
    QLabel* holder = area->widget();
    // Eighty percent of 300 is 240, and the 2:1 page is then 480 wide. Centred, that gives x =
    // (400 - 480) / 2 = -40 and y = (300 - 240) / 2 = 30.
    EXPECT_EQ(holder->geometry(), QRect(-40, 30, 480, 240));
    EXPECT_FALSE(vertical.isEnabled()) << "the page fits vertically";
    EXPECT_TRUE(horizontal.isEnabled());
    // The bar's value is the page's own x position, so it turns negative when the page is wider
    // than the area.
    EXPECT_EQ(horizontal.value(), -40);
    EXPECT_EQ(holder->pixmap().size(), QSize(480, 240)) << "the page is rendered smoothly at its size";

    // The horizontal bar moves the page; a disabled bar does not.
    horizontal.setValue(-10);
    EXPECT_EQ(holder->x(), -10);
    // The slot is called directly, since the disabled bar gives a user no way to do it. The page
    // must stay at y 30.
    area->onVSliderChanged(5);
    EXPECT_EQ(holder->y(), 30);

    // Without a rendered page and without a picture the fit has nothing to divide by.
    CTqPlPreviewEngine empty;
    CTqPlotPreviewScrollArea bare(&empty, nullptr, nullptr, nullptr);
    bare.resize(400, 300);
    // The null pixmap leaves neither a rendered page nor a size to fall back on. The scroll bars
    // are null here as well, and getting through reset without a crash is the whole check.
    bare.widget()->setPixmap(QPixmap());
    bare.reset();
    bare.repaint();
}

TEST_F(PlotPreviewTest, ZoomDragScalesAboutThePageCentreAndStaysPositive)
{
    auto area = fittedArea();
    const QPoint centre = area->widget()->geometry().center();
    // The pointer travels 300 up, the full height of the area, which adds the page's own size
    // once: 480 becomes 960.
    drag(area.get(), QPoint(200, 150), QPoint(200, -150));
    EXPECT_NEAR(area->widget()->width(), 960, 2) << "up by the whole height doubles the page";
    EXPECT_NEAR(area->widget()->height(), 480, 2);
    // The two pixels allow for rounding, as QRect::center works in whole pixels.
    EXPECT_LE((area->widget()->geometry().center() - centre).manhattanLength(), 2);

    area->reset();
    // 600 down is twice the area's height. A plain linear scale would reach 1 - 2 = -1 here and
    // turn the page's size negative.
    drag(area.get(), QPoint(200, 0), QPoint(200, 600));
    EXPECT_GT(area->widget()->width(), 0) << "a long drag down leaves a page";
    EXPECT_GT(area->widget()->height(), 0);
    EXPECT_LT(area->widget()->width(), 480);
}

TEST_F(PlotPreviewTest, ZoomWindowFitsItsContentOrIgnoresDegenerateWindows)
{
    auto area = fittedArea();
    int finished = 0;
    QObject::connect(area.get(), &CTqPlotPreviewScrollArea::zoomWindowFinished, [&finished] { ++finished; });
    const QRect fitted = area->widget()->geometry();
    struct Case
    {
        QPoint from;
        QPoint to;
    };
    // A click without movement, a window without height and one without width: each would mean
    // dividing by zero.
    for (const Case& c : {Case{{100, 100}, {100, 100}}, Case{{100, 100}, {200, 100}},
                          Case{{100, 100}, {100, 180}}})
    {
        area->setMode(CTqPlotPreviewScrollArea::kZoomWindow);
        drag(area.get(), c.from, c.to);
        EXPECT_EQ(area->widget()->geometry(), fitted);
        // The mode stays on after a useless window, so the next drag can still draw a proper one.
        EXPECT_EQ(area->mode(), CTqPlotPreviewScrollArea::kZoomWindow);
    }
    EXPECT_EQ(finished, 0);

    // A window of 100 x 75 fills the 400 x 300 area: four times the page.
    area->setMode(CTqPlotPreviewScrollArea::kZoomWindow);
    // Both directions give the same factor, 400 / 100 = 300 / 75 = 4, so it does not matter which
    // one decides. The page grows from 480 x 240 to 1920 x 960.
    drag(area.get(), QPoint(150, 110), QPoint(250, 185));
    EXPECT_EQ(area->widget()->size(), QSize(1920, 960));
    // A successful window ends its own mode: the area falls back to zooming, reports once, and
    // clears the rectangle.
    EXPECT_EQ(area->mode(), CTqPlotPreviewScrollArea::kZoom);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(area->zoomWindow().isNull());
}

TEST_F(PlotPreviewTest, WheelZoomsByWholeNotchesInTheWheelsDirection)
{
    auto area = fittedArea();
    // With a factor of 60 this is 1 / 0.9, about 1.11, so one notch takes the width from 480 to
    // about 533.
    const double step = 1.0 / (1.0 - 60.0 / 600.0);
    wheel(area.get(), 120);
    EXPECT_NEAR(area->widget()->width(), 480 * step, 2);

    area->reset();
    wheel(area.get(), 60);
    EXPECT_EQ(area->widget()->width(), 480) << "half a notch waits for the next";
    // The two halves add up to 120 and act as one full notch, with the same result as a single
    // event of 120.
    wheel(area.get(), 60);
    EXPECT_NEAR(area->widget()->width(), 480 * step, 2);

    area->reset();
    host.setZOOMWHEEL(1);
    wheel(area.get(), 120);
    // The same notch now divides by the step: 480 x 0.9 = 432.
    EXPECT_NEAR(area->widget()->width(), 480 / step, 2) << "ZOOMWHEEL 1 turns the direction";

    area->reset();
    area->setMode(CTqPlotPreviewScrollArea::kPan);
    // Two whole notches, enough to zoom twice, must leave the page alone while panning.
    wheel(area.get(), 240);
    EXPECT_EQ(area->widget()->width(), 480);
}

TEST_F(PlotPreviewTest, LargePagesAreNotRenderedSmoothly)
{
    auto area = fittedArea();
    QLabel* holder = area->widget();
    // The cache key identifies a pixmap's contents, so an equal key later proves that the picture
    // was not replaced.
    const qint64 before = holder->pixmap().cacheKey();
    holder->resize(4001, 2000);
    area->drawSmoothPixmap();
    EXPECT_EQ(holder->pixmap().cacheKey(), before);
    // At a moderate size the same call renders again, so the large page was skipped because of its
    // size and not because rendering had stopped.
    holder->resize(2000, 1000);
    area->drawSmoothPixmap();
    EXPECT_EQ(holder->pixmap().size(), QSize(2000, 1000));
}

} // namespace
