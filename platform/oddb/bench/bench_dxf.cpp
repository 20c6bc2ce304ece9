// Reading and writing drawings of 100,000 entities made in memory: time per load
// and save, and the heap the loaded database holds per entity. The mixed drawing
// has the make-up of a typical plan: 40 % lines, 20 % circles, 15 % arcs, 15 %
// light-weight polylines and 10 % single-line texts. A one-line drawing shows what
// every read costs whatever its size; a copy of the mixed one lifted off the plane
// shows what points with a fractional z cost. Calls to operator new are counted (the
// heap's own work is much of a load's time), and so are the most bytes they held at
// once during a load; objects and item lists come from the block pool's slabs
// instead, which the heap in use counts.
#include <OdDb/OdDbBlockPool.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
std::atomic<size_t> g_benchDxfNews{0};
// Bytes handed out through operator new and not yet given back, and the most of them
// at once: a load's transient lists count at its peak, not after it.
std::atomic<size_t> g_benchDxfLive{0};
std::atomic<size_t> g_benchDxfPeak{0};

// The replaced operator new below takes its memory from malloc, so free is its match;
// GCC, inlining both into the containers, does not see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void benchDxfFree(void* p) noexcept
{
    if (p)
        g_benchDxfLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
#pragma GCC diagnostic pop
} // namespace

void* operator new(size_t size)
{
    g_benchDxfNews.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
    {
        const size_t bytes = malloc_usable_size(p);
        const size_t live = g_benchDxfLive.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        size_t peak = g_benchDxfPeak.load(std::memory_order_relaxed);
        while (live > peak &&
               !g_benchDxfPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed))
        {
        }
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    benchDxfFree(p);
}

void operator delete(void* p, size_t) noexcept
{
    benchDxfFree(p);
}

namespace
{

const int kEntities = 100000;

void pair(std::string& out, int code, const char* value)
{
    char line[64];
    std::snprintf(line, sizeof(line), "%3d\r\n", code);
    out += line;
    out += value;
    out += "\r\n";
}

void pairReal(std::string& out, int code, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.16g", value);
    pair(out, code, text);
}

// A point's x, y and z under code, code + 10 and code + 20.
void pairPoint(std::string& out, int code, double x, double y, double z)
{
    pairReal(out, code, x);
    pairReal(out, code + 10, y);
    pairReal(out, code + 20, z);
}

void pairHex(std::string& out, int code, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%X", value);
    pair(out, code, text);
}

// Closes the entities section and the file.
void endEntities(std::string& out)
{
    pair(out, 0, "ENDSEC");
    pair(out, 0, "EOF");
}

// A version 31 file: the tables the entities name, then lines, circles, texts and
// light-weight polylines in turn, each with its handle and owner.
std::string makeDrawing()
{
    std::string out;
    out.reserve(size_t(kEntities) * 200);
    pair(out, 0, "SECTION");
    pair(out, 2, "HEADER");
    pair(out, 9, "$ACADVER");
    pair(out, 1, "AC1027");
    pair(out, 9, "$HANDSEED");
    pairHex(out, 5, 0x100 + kEntities);
    pair(out, 0, "ENDSEC");
    pair(out, 0, "SECTION");
    pair(out, 2, "TABLES");
    pair(out, 0, "TABLE");
    pair(out, 2, "BLOCK_RECORD");
    pairHex(out, 5, 1);
    pair(out, 330, "0");
    pair(out, 100, "AcDbSymbolTable");
    pair(out, 70, "1");
    pair(out, 0, "BLOCK_RECORD");
    pairHex(out, 5, 0x1F);
    pairHex(out, 330, 1);
    pair(out, 100, "AcDbSymbolTableRecord");
    pair(out, 100, "AcDbBlockTableRecord");
    pair(out, 2, "*Model_Space");
    pair(out, 0, "ENDTAB");
    pair(out, 0, "ENDSEC");
    pair(out, 0, "SECTION");
    pair(out, 2, "ENTITIES");
    for (int i = 0; i < kEntities; ++i)
    {
        const double x = i % 1000;
        const double y = i / 1000;
        static const char* const kTypes[] = {"LINE", "CIRCLE", "TEXT", "LWPOLYLINE"};
        const int kind = i % 4;
        pair(out, 0, kTypes[kind]);
        pairHex(out, 5, 0x100 + unsigned(i));
        pairHex(out, 330, 0x1F);
        pair(out, 100, "AcDbEntity");
        pair(out, 8, (i % 7) ? "Walls" : "0");
        switch (kind)
        {
        case 0:
            pair(out, 100, "AcDbLine");
            pairPoint(out, 10, x, y, 0.0);
            pairPoint(out, 11, x + 0.5, y + 0.25, 0.0);
            break;
        case 1:
            pair(out, 100, "AcDbCircle");
            pairPoint(out, 10, x, y, 0.0);
            pairReal(out, 40, 0.125 + i % 3);
            break;
        case 2:
            pair(out, 100, "AcDbText");
            pairPoint(out, 10, x, y, 0.0);
            pairReal(out, 40, 0.2);
            pair(out, 1, ("Label " + std::to_string(i)).c_str());
            pair(out, 100, "AcDbText");
            break;
        default:
            pair(out, 100, "AcDbPolyline");
            pair(out, 90, "3");
            pair(out, 70, "1");
            for (int v = 0; v < 3; ++v)
            {
                pairReal(out, 10, x + v);
                pairReal(out, 20, y + (v & 1));
            }
            break;
        }
    }
    endEntities(out);
    return out;
}

const std::string& drawing()
{
    static const std::string text = makeDrawing();
    return text;
}

// makeDrawing up to the start of its entities section.
std::string tablesOfDrawing()
{
    const std::string plain = makeDrawing();
    const size_t entities = plain.find("ENTITIES\r\n");
    return plain.substr(0, entities + 10);
}

// z is the height of every point: 0 as in most plans; one with a fraction is kept
// apart from the item, as in drawings off the plane.
void mixedEntity(std::string& out, int i, double z = 0.0)
{
    const double x = (i % 1000) * 10.0;
    const double y = (i / 1000) * 10.0;
    const int slot = i % 20;
    const char* type = slot < 8    ? "LINE"
                       : slot < 12 ? "CIRCLE"
                       : slot < 15 ? "ARC"
                       : slot < 18 ? "LWPOLYLINE"
                                   : "TEXT";
    pair(out, 0, type);
    pairHex(out, 5, 0x100 + unsigned(i));
    pairHex(out, 330, 0x1F);
    pair(out, 100, "AcDbEntity");
    pair(out, 8, (i % 7) ? "Walls" : "0");
    if (slot < 8)
    {
        pair(out, 100, "AcDbLine");
        pairPoint(out, 10, x, y, z);
        pairPoint(out, 11, x + 5.0, y + 3.0, z);
    }
    else if (slot < 15)
    {
        pair(out, 100, "AcDbCircle");
        pairPoint(out, 10, x, y, z);
        pairReal(out, 40, slot < 12 ? 2.5 : 3.0);
        if (slot >= 12)
        {
            pair(out, 100, "AcDbArc");
            pairReal(out, 50, 10.0);
            pairReal(out, 51, 200.0);
        }
    }
    else if (slot < 18)
    {
        pair(out, 100, "AcDbPolyline");
        pair(out, 90, "4");
        pair(out, 70, "0");
        const double corners[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 4}};
        for (const auto& c : corners)
        {
            pairReal(out, 10, x + c[0]);
            pairReal(out, 20, y + c[1]);
        }
    }
    else
    {
        pair(out, 100, "AcDbText");
        pairPoint(out, 10, x, y, z);
        pairReal(out, 40, 1.0);
        pair(out, 1, ("T" + std::to_string(i)).c_str());
        pair(out, 100, "AcDbText");
    }
}

// The same tables as makeDrawing, then the mixed entities.
std::string makeMixedDrawing(double z = 0.0)
{
    std::string out = tablesOfDrawing();
    out.reserve(size_t(kEntities) * 200);
    for (int i = 0; i < kEntities; ++i)
        mixedEntity(out, i, z);
    endEntities(out);
    return out;
}

const std::string& mixedDrawing()
{
    static const std::string text = makeMixedDrawing();
    return text;
}

const std::string& raisedMixedDrawing()
{
    static const std::string text = makeMixedDrawing(2.5);
    return text;
}

// Bytes the heap has handed out, large blocks (mapped apart) included, less the
// blocks that wait in the block pool's slabs for reuse.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd - OdDbBlockPool::usage().freeBytes;
}

OdMemoryStreamPtr streamOf(const std::string& bytes)
{
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    return stream;
}

OdDbDatabasePtr load(OdStreamBuf* stream)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(db.get(), stream);
    return db;
}

// Loads the drawing text once an iteration; reports the heap the loaded database
// holds and the allocations the load made, per entity (or per record of what the
// drawing is made of, named by the two words).
void loadDrawing(benchmark::State& state, const std::string& text, int entities = kEntities,
                 const std::string& many = "entities", const std::string& one = "entity")
{
    odInitialize(nullptr);
    double bytesPerEntity = 0.0;
    double newsPerEntity = 0.0;
    double peakPerEntity = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        OdMemoryStreamPtr stream = streamOf(text);
        malloc_trim(0);
        const size_t before = heapInUse();
        const size_t newsBefore = g_benchDxfNews.load();
        const size_t liveBefore = g_benchDxfLive.load();
        g_benchDxfPeak.store(liveBefore);
        state.ResumeTiming();
        OdDbDatabasePtr db = load(stream.get());
        state.PauseTiming();
        newsPerEntity = double(g_benchDxfNews.load() - newsBefore) / entities;
        peakPerEntity = (double(g_benchDxfPeak.load()) - double(liveBefore)) / entities;
        // Before the stream goes: the heap before the load held it too.
        bytesPerEntity = (double(heapInUse()) - double(before)) / entities;
        stream.release();
        db.release();
        state.ResumeTiming();
    }
    state.counters[many] = entities;
    state.counters["bytes_per_" + one] = bytesPerEntity;
    state.counters["news_per_" + one] = newsPerEntity;
    state.counters["peak_new_bytes_per_" + one] = peakPerEntity;
    state.counters["file_bytes"] = double(text.size());
}

// A drawing of 100,000 layers and one line, as some exporters write them: a layer
// costs about what a few entities do, and the time grows with the count, not its square.
constexpr int kLayers = 100000;
const std::string& manyLayersDrawing()
{
    static const std::string text = []
    {
        std::string out = tablesOfDrawing();
        const size_t tables = out.find("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES");
        std::string layers;
        pair(layers, 0, "TABLE");
        pair(layers, 2, "LAYER");
        pairHex(layers, 5, 2);
        pair(layers, 330, "0");
        pair(layers, 100, "AcDbSymbolTable");
        pair(layers, 70, std::to_string(kLayers).c_str());
        for (int i = 0; i < kLayers; ++i)
        {
            pair(layers, 0, "LAYER");
            pairHex(layers, 5, 0x200000 + unsigned(i));
            pairHex(layers, 330, 2);
            pair(layers, 100, "AcDbSymbolTableRecord");
            pair(layers, 100, "AcDbLayerTableRecord");
            pair(layers, 2, ("LAYER_" + std::to_string(i)).c_str());
            pair(layers, 70, "0");
            pair(layers, 62, std::to_string(1 + i % 255).c_str());
            pair(layers, 6, "Continuous");
        }
        pair(layers, 0, "ENDTAB");
        out.insert(tables, layers);
        mixedEntity(out, 0);
        endEntities(out);
        return out;
    }();
    return text;
}


// The tables of makeDrawing and one line.
const std::string& oneLineDrawing()
{
    static const std::string text = []
    {
        std::string out = tablesOfDrawing();
        mixedEntity(out, 0);
        endEntities(out);
        return out;
    }();
    return text;
}

// Writes the loaded drawing as DXF once an iteration.
void saveDrawing(benchmark::State& state, const std::string& text)
{
    odInitialize(nullptr);
    OdMemoryStreamPtr input = streamOf(text);
    OdDbDatabasePtr db = load(input.get());
    input.release();
    size_t written = 0;
    for (auto _ : state)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(31));
        written = size_t(out->length());
    }
    state.counters["entities"] = kEntities;
    state.counters["file_bytes"] = double(written);
}

void BM_LoadDxf(benchmark::State& state) { loadDrawing(state, drawing()); }
BENCHMARK(BM_LoadDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDxf(benchmark::State& state) { saveDrawing(state, drawing()); }
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadMixedDxf(benchmark::State& state) { loadDrawing(state, mixedDrawing()); }
BENCHMARK(BM_LoadMixedDxf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveMixedDxf(benchmark::State& state) { saveDrawing(state, mixedDrawing()); }
BENCHMARK(BM_SaveMixedDxf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadRaisedMixedDxf(benchmark::State& state) { loadDrawing(state, raisedMixedDrawing()); }
BENCHMARK(BM_LoadRaisedMixedDxf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOneLineDxf(benchmark::State& state) { loadDrawing(state, oneLineDrawing(), 1); }
BENCHMARK(BM_LoadOneLineDxf)->Unit(benchmark::kMicrosecond);

void BM_LoadManyLayersDxf(benchmark::State& state)
{
    loadDrawing(state, manyLayersDrawing(), kLayers, "layers", "layer");
}
BENCHMARK(BM_LoadManyLayersDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

// A drawing whose comment is one line of the given megabytes: the time grows with the
// length, not with its square.
void BM_LoadLongLineDxf(benchmark::State& state)
{
    std::string text = "999\n";
    text.append(size_t(state.range(0)) << 20, 'c');
    text += "\n";
    text += oneLineDrawing();
    loadDrawing(state, text, 1);
}
BENCHMARK(BM_LoadLongLineDxf)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tables of makeDrawing and one solid hatch whose boundary is one closed polyline
// path of the given number of vertices on a circle.
std::string hatchDrawing(int vertices)
{
    std::string out = tablesOfDrawing();
    pair(out, 0, "HATCH");
    pairHex(out, 5, 0x100);
    pairHex(out, 330, 0x1F);
    pair(out, 100, "AcDbEntity");
    pair(out, 8, "0");
    pair(out, 100, "AcDbHatch");
    pairPoint(out, 10, 0.0, 0.0, 0.0);
    pairPoint(out, 210, 0.0, 0.0, 1.0);
    pair(out, 2, "SOLID");
    pair(out, 70, "1");
    pair(out, 71, "0");
    pair(out, 91, "1");
    pair(out, 92, "3");
    pair(out, 72, "0");
    pair(out, 73, "1");
    pair(out, 93, std::to_string(vertices).c_str());
    for (int v = 0; v < vertices; ++v)
    {
        const double t = 2.0 * 3.141592653589793 * v / vertices;
        pairReal(out, 10, 100.0 * std::cos(t));
        pairReal(out, 20, 100.0 * std::sin(t));
    }
    pair(out, 97, "0");
    pair(out, 75, "1");
    pair(out, 76, "1");
    pair(out, 98, "0");
    endEntities(out);
    return out;
}

// Writes a drawing of one hatch with a large boundary (its extents go into the
// header): the time grows with the vertices, not with their square.
void BM_SaveHatchDxf(benchmark::State& state)
{
    const int vertices = int(state.range(0));
    odInitialize(nullptr);
    OdMemoryStreamPtr input = streamOf(hatchDrawing(vertices));
    OdDbDatabasePtr db = load(input.get());
    input.release();
    for (auto _ : state)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(31));
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_SaveHatchDxf)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
