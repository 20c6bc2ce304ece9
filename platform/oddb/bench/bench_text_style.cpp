// Text styles of many texts: the time to fill the graphics text style of one style
// record 10,000 times, as drawing that many texts does, with its font missing and
// with its font found in another letter case in the current folder; and the time to
// draw (measure) 10,000 texts of one style alone and inside one walk.
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

const int kTexts = 10000;

// Everything up to the state loop is setup outside the measured time. The record outlives the
// iterations, so font answers it keeps from the first fill can serve all later ones.
void fillStyles(benchmark::State& state, const wchar_t* font)
{
    QTemporaryDir folder;
    // The temporary QFile closes at the end of the statement, leaving an empty file: only its name
    // matters to the search.
    QFile(QDir(folder.path()).filePath(QStringLiteral("TXT.SHX"))).open(QIODevice::WriteOnly);
    // Adds other0.shx to other49.shx, so the folder holds 51 files and a search through its names
    // has more than the match to pass.
    for (int i = 0; i < 50; ++i)
        QFile(QDir(folder.path()).filePath(QStringLiteral("other%1.shx").arg(i)))
            .open(QIODevice::WriteOnly);
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back at the end, before the
    // QTemporaryDir destructor removes this one.
    QDir::setCurrent(folder.path());

    odInitialize(nullptr);
    {
        // The inner block makes these smart pointers let go of their objects before odUninitialize
        // runs.
        OdSmartPtr<OdDbHostAppServices> services =
            OdRxObjectImpl<OdDbHostAppServices>::createObject();
        OdDbDatabasePtr db = services->createDatabase(true);
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(L"Notes"));
        record->setFileName(OdString(font));
        OdSmartPtr<OdDbSymbolTable> table =
            db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        // Fonts are searched through the host services of the record's database, so the record
        // joins the table before the first fill.
        table->add(record);
        for (auto _ : state)
        {
            OdGiTextStyle style;
            for (int i = 0; i < kTexts; ++i)
                giFromDbTextStyle(record, style);
            benchmark::DoNotOptimize(style);
        }
        state.SetItemsProcessed(state.iterations() * kTexts);
    }
    odUninitialize();
    QDir::setCurrent(previous);
}

void BM_StyleFontMissing(benchmark::State& state)
{
    // No file made in the folder bears this name in any letter case.
    fillStyles(state, L"romans");
}
BENCHMARK(BM_StyleFontMissing)->Unit(benchmark::kMillisecond);

void BM_StyleFontInOtherCase(benchmark::State& state)
{
    fillStyles(state, L"txt");
}
BENCHMARK(BM_StyleFontInOtherCase)->Unit(benchmark::kMillisecond);

// Both variants open and draw the same texts; inWalk only decides whether the style work is shared
// within an iteration.
void drawTexts(benchmark::State& state, bool inWalk)
{
    odInitialize(nullptr);
    {
        OdSmartPtr<OdDbHostAppServices> services =
            OdRxObjectImpl<OdDbHostAppServices>::createObject();
        OdDbDatabasePtr db = services->createDatabase(true);
        std::vector<OdDbObjectId> ids;
        {
            // Write access to model space ends with this block, before the first text is drawn.
            OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
            for (int i = 0; i < kTexts; ++i)
            {
                OdDbTextPtr text = OdDbText::createObject();
                text->setDatabaseDefaults(db.get());
                text->setTextString(OdString(L"T") + OdString(std::to_wstring(i).c_str()));
                // Texts stand 10 units apart along x, from T0 at 0 to T9999 at 99990.
                text->setPosition(OdGePoint3d(i * 10.0, 0.0, 0.0));
                ids.push_back(space->appendOdDbEntity(text.get()));
            }
        }
        OdStaticRxObject<OdGiContextForDbDatabase> context;
        context.setDatabase(db, true);
        for (auto _ : state)
        {
            // A new calculator for each iteration keeps extents from adding up across iterations.
            OdStaticRxObject<OdGiFastExtCalc> calc;
            calc.setContext(&context);
            // The scope ends with the iteration, so each one pays for reading the style once; when
            // inWalk is false the pointer stays null and no scope opens here.
            std::unique_ptr<OdDbTextStyleWalkScope> walk;
            if (inWalk)
                walk = std::make_unique<OdDbTextStyleWalkScope>();
            for (const OdDbObjectId& id : ids)
            {
                const OdDbObjectPtr text = id.openObject();
                calc.draw(static_cast<const OdDbEntity*>(text.get()));
            }
            OdGeExtents3d extents;
            calc.getExtents(extents);
            benchmark::DoNotOptimize(extents);
        }
        state.SetItemsProcessed(state.iterations() * kTexts);
    }
    odUninitialize();
}

void BM_TextsDrawnAlone(benchmark::State& state)
{
    drawTexts(state, false);
}
BENCHMARK(BM_TextsDrawnAlone)->Unit(benchmark::kMillisecond);

void BM_TextsDrawnInOneWalk(benchmark::State& state)
{
    drawTexts(state, true);
}
BENCHMARK(BM_TextsDrawnInOneWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
