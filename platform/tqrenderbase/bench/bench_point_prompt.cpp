// The display at a point prompt in a drawing of many lines (Arg: how many): the object
// snaps of one cursor position, walking the drawing and through the display's index of
// the shown entities; and the paint of one highlighted line right after a change of the
// drawing, while the index is not yet built again. Run by hand with
// QT_QPA_PLATFORM=offscreen.
#include "../src/TqOsnapEngine.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqDocument.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLine.h>
#include <OdRoot/OdInitialize.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

class BenchDocument : public CTqDocument
{
public:
    short GetTqNumber() const override { return 1; }
    CTqCommandContext* GetTqCommandContext() override { return nullptr; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }
};

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// Every osnap mode the engine asks of entities, nearest points among them.
constexpr short kModes = short(0x3FFF & ~0x400);

// A drawing of count short lines in rows of a thousand, shown on a device of a window's size.
struct Shown
{
    BenchDocument document;
    OdDbDatabasePtr drawing;
    CTqDisplayDeviceImplPtr device;
    OdDbObjectId first;

    explicit Shown(int count)
    {
        odInitialize(nullptr);
        drawing = OdDbDatabase::createObject();
        drawing->initialize();
        OdDbObjectPtr object = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        auto* block = static_cast<OdDbBlockTableRecord*>(object.get());
        for (int i = 0; i < count; ++i)
        {
            const double x = (i % 1000) * 10.0;
            const double y = (i / 1000) * 10.0;
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(x, y, 0));
            line->setEndPoint(OdGePoint3d(x + 5, y + 3, 0));
            const OdDbObjectId id = block->appendOdDbEntity(line.get());
            if (i == 0)
                first = id;
        }
        object.release();
        device = CTqDisplayDeviceImpl::Create(&document, drawing.get());
        device->SetDeviceRect(QPoint(0, kHeight), QPoint(kWidth, 0));
        device->ShowLayout(drawing->currentLayoutId());
        // Zoomed in on a part, as when snapping: ten-pixel apertures are six units.
        device->GetActiveView()->SetView(OdGePoint3d(5000, 50, 1), OdGePoint3d(5000, 50, 0),
                                         OdGeVector3d::kYAxis, 1000, 1000.0 * kHeight / kWidth);
    }
    ~Shown()
    {
        device.release();
        drawing.release();
        odUninitialize();
    }

    // A picture drawn whole builds the index.
    void Index()
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        device->RenderToImage(image);
    }
    double Aperture() const { return device->GetActiveView()->GetPixelSize() * 10; }
};

void BM_SnapsWalkingTheDrawing(benchmark::State& state)
{
    Shown shown(int(state.range(0)));
    const OdGePoint3d at(5004.2, 52.9, 0);
    const double aperture = shown.Aperture();
    const OdGeMatrix3d xform = shown.device->GetActiveView()->GetViewingMatrix();
    for (auto _ : state)
        benchmark::DoNotOptimize(CTqOsnapEngine::Find(shown.drawing->getModelSpaceId(), at,
                                                      aperture, kModes, at, xform));
}
BENCHMARK(BM_SnapsWalkingTheDrawing)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SnapsThroughTheIndex(benchmark::State& state)
{
    Shown shown(int(state.range(0)));
    shown.Index();
    const OdGePoint3d at(5004.2, 52.9, 0);
    const double aperture = shown.Aperture();
    const OdGeMatrix3d xform = shown.device->GetActiveView()->GetViewingMatrix();
    std::vector<OdDbObjectId> candidates;
    for (auto _ : state)
    {
        if (!shown.device->SnapCandidates(shown.drawing->getModelSpaceId(), at, aperture,
                                          candidates))
        {
            state.SkipWithError("the index did not serve");
            break;
        }
        benchmark::DoNotOptimize(CTqOsnapEngine::Find(shown.drawing->getModelSpaceId(), at,
                                                      aperture, kModes, at, xform, &candidates));
    }
}
BENCHMARK(BM_SnapsThroughTheIndex)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One change and one paint, the picture drawn a few entities at a time: what the paint
// costs besides that part is the highlighted line's.
void BM_HighlightedPaintAfterAChange(benchmark::State& state)
{
    Shown shown(int(state.range(0)));
    shown.device->SetDrawSlice(0);
    shown.device->SetHighlighted(shown.first, true);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double length = 5;
    for (auto _ : state)
    {
        {
            OdDbObjectPtr object = shown.first.safeOpenObject(OdDb::kForWrite);
            length = length == 5 ? 6 : 5;
            static_cast<OdDbLine*>(object.get())->setEndPoint(OdGePoint3d(length, 3, 0));
        }
        QPainter painter(&image);
        shown.device->Paint(painter);
    }
}
BENCHMARK(BM_HighlightedPaintAfterAChange)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
