// Text styles of many texts: the time to fill the graphics text style of one style
// record 10,000 times, as drawing that many texts does, with its font missing and
// with its font found in another letter case in the current folder.
#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

const int kTexts = 10000;

void fillStyles(benchmark::State& state, const wchar_t* font)
{
    QTemporaryDir folder;
    QFile(QDir(folder.path()).filePath(QStringLiteral("TXT.SHX"))).open(QIODevice::WriteOnly);
    for (int i = 0; i < 50; ++i)
        QFile(QDir(folder.path()).filePath(QStringLiteral("other%1.shx").arg(i)))
            .open(QIODevice::WriteOnly);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    odInitialize(nullptr);
    {
        OdSmartPtr<OdDbHostAppServices> services =
            OdRxObjectImpl<OdDbHostAppServices>::createObject();
        OdDbDatabasePtr db = services->createDatabase(true);
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(L"Notes"));
        record->setFileName(OdString(font));
        OdSmartPtr<OdDbSymbolTable> table =
            db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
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
    fillStyles(state, L"romans");
}
BENCHMARK(BM_StyleFontMissing)->Unit(benchmark::kMillisecond);

void BM_StyleFontInOtherCase(benchmark::State& state)
{
    fillStyles(state, L"txt");
}
BENCHMARK(BM_StyleFontInOtherCase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
