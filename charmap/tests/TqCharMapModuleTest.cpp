// The TqCharMap module: its entry points, the path it hands the character mapper,
// loading by name through the dynamic linker, and the tables reaching the mapper.

#include "CharMapBlock.h"

#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxModule.h>
#include <OdRoot/StandInAllocHooks.h>
#include <StandIn/Reset.h>
#include <Tq/CTqString.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <optional>
#include <new>
#include <string>
#include <vector>

namespace
{

// The paths given to OdCharMapper::initialize since the last clear. The list is shared by the
// whole process, so the fixtures empty it in SetUp.
std::vector<std::wstring> g_mapperPaths;

using InitializeFn = OdResult (*)(const OdString&);

} // namespace

// Stands between the module and the CAD library's mapper (the test executable
// exports it, so the module binds to it) to record the path it is given.
OdResult OdCharMapper::initialize(const OdString& path)
{
    // RTLD_NEXT searches the libraries after this executable and so passes over the definition
    // here. The string is the mangled name of this very signature; if the parameter type changes,
    // it has to change too.
    static const auto real = reinterpret_cast<InitializeFn>(
        dlsym(RTLD_NEXT, "_ZN12OdCharMapper10initializeERK8OdString"));
    // Recorded before the call is passed on, so the path is kept even when the real mapper fails.
    g_mapperPaths.emplace_back(path.c_str());
    return real ? real(path) : eNotImplementedYet;
}

namespace
{

const std::string kModuleFile = TQ_CHARMAP_MODULE_PATH;

// The absolute folder without a trailing slash, so the separator that initApp adds gives the
// module's path with a single one.
std::wstring moduleFolder()
{
    return QFileInfo(QString::fromStdString(kModuleFile)).absolutePath().toStdWString();
}

// The module's entry points, looked up in the module file opened directly.
class ModuleEntryPoints
{
public:
    // RTLD_NOW resolves the module's symbols at once, so an unresolved function fails here and not
    // in the middle of a test. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // later.
    ModuleEntryPoints() : m_handle(dlopen(kModuleFile.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        // The pointers stay null, complete() returns false, and SetUp fails with the text from
        // dlerror.
        if (!m_handle)
            return;
        create = reinterpret_cast<decltype(create)>(dlsym(m_handle, "odrxCreateModuleObject"));
        apiVersion = reinterpret_cast<decltype(apiVersion)>(dlsym(m_handle, "odrxGetAPIVersion"));
        forget = reinterpret_cast<decltype(forget)>(dlsym(m_handle, "deleteModuleObject"));
        // Qt's resource functions are C++ functions and are found by their mangled names, unlike
        // the three above, which are exported under plain names.
        initResources = reinterpret_cast<decltype(initResources)>(
            dlsym(m_handle, "_Z24qInitResources_TqCharMapv"));
        cleanupResources = reinterpret_cast<decltype(cleanupResources)>(
            dlsym(m_handle, "_Z27qCleanupResources_TqCharMapv"));
    }
    // The code of a module object lives in the module, so the tests delete their objects before
    // the fixture, and with it this handle, goes away.
    ~ModuleEntryPoints()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    // A copy would close the same handle a second time.
    ModuleEntryPoints(const ModuleEntryPoints&) = delete;
    ModuleEntryPoints& operator=(const ModuleEntryPoints&) = delete;

    bool complete() const
    {
        return create && apiVersion && forget && initResources && cleanupResources;
    }

    OdRxModule* (*create)(void*, const wchar_t*) = nullptr;
    void (*apiVersion)(int&, int&, int&, int&) = nullptr;
    void (*forget)() = nullptr;
    int (*initResources)() = nullptr;
    int (*cleanupResources)() = nullptr;

private:
    void* m_handle;
};

class CharMapModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_mapperPaths.clear();
        // Makes initApp build the path of the real module file, so the mapper finds the tables
        // there.
        SetApplicationDirPath(CTqString(moduleFolder()));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the
        // tests call the entry points without checking them for null.
        ASSERT_TRUE(module.complete()) << dlerror();
    }
    void TearDown() override
    {
        SetApplicationDirPath(CTqString());
        standin::resetAll();
    }

    ModuleEntryPoints module;
    // Two distinct addresses to pass as system data. The tests compare the addresses and do not
    // read the contents.
    int sysData[2] = {};
};

TEST_F(CharMapModuleTest, ApiVersionIs3810)
{
    // None of the expected numbers is -1, so a value the function leaves unset cannot pass, not
    // even the revision, which has to be 0.
    int major = -1, minor = -1, build = -1, revision = -1;
    module.apiVersion(major, minor, build, revision);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 8);
    EXPECT_EQ(build, 1);
    EXPECT_EQ(revision, 0);
}

TEST_F(CharMapModuleTest, SecondCreateReturnsTheSameObjectWhateverItsArguments)
{
    OdRxModule* first = module.create(&sysData[0], L"TqCharMap");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->numRefs(), 0);
    EXPECT_EQ(first->sysData(), &sysData[0]);
    EXPECT_EQ(first->moduleName(), OdString(L"TqCharMap"));

    // The object exists already, so neither argument is used, not even when both are null; the
    // checks below show that the first call's values stay.
    EXPECT_EQ(module.create(&sysData[1], L"Other"), first);
    EXPECT_EQ(module.create(nullptr, nullptr), first);
    EXPECT_EQ(first->sysData(), &sysData[0]);
    EXPECT_EQ(first->moduleName(), OdString(L"TqCharMap"));
    // Ends the object's life here, since a module that still held it would return it to the next
    // caller of create.
    first->deleteModule();
}

TEST_F(CharMapModuleTest, AfterDeleteModuleANewObjectIsMade)
{
    module.create(&sysData[0], L"TqCharMap")->deleteModule();
    // The new object is told apart by its data and name. Its address proves nothing, because the
    // allocator may hand out the memory just freed.
    OdRxModule* next = module.create(&sysData[1], L"TqCharMap2");
    EXPECT_EQ(next->sysData(), &sysData[1]);
    EXPECT_EQ(next->moduleName(), OdString(L"TqCharMap2"));
    next->deleteModule();
}

TEST_F(CharMapModuleTest, DeleteModuleObjectForgetsTheObjectWithoutDestroyingIt)
{
    OdRxModule* old = module.create(&sysData[0], L"TqCharMap");
    module.forget();
    OdRxModule* next = module.create(&sysData[1], L"TqCharMap");
    // Here the addresses can be compared: the old object is still alive, so the new one cannot
    // share its memory.
    EXPECT_NE(next, old);
    EXPECT_EQ(next->sysData(), &sysData[1]);
    EXPECT_EQ(old->moduleName(), OdString(L"TqCharMap"));
    EXPECT_EQ(old->sysData(), &sysData[0]);
    next->deleteModule();
    // forget dropped the module's pointer without destroying anything, so this test has to delete
    // both objects itself.
    old->deleteModule();
}

TEST_F(CharMapModuleTest, ReleaseDownToZeroLeavesTheObjectAlive)
{
    OdRxModule* object = module.create(&sysData[0], L"TqCharMap");
    object->addRef();
    object->addRef();
    EXPECT_EQ(object->numRefs(), 2);
    object->release();
    object->release();
    // A count of zero does not destroy the object: create still returns it and its name can still
    // be read. It takes deleteModule to end it.
    EXPECT_EQ(object->numRefs(), 0);
    EXPECT_EQ(module.create(nullptr, L"Other"), object);
    EXPECT_EQ(object->moduleName(), OdString(L"TqCharMap"));
    object->deleteModule();
}

TEST_F(CharMapModuleTest, FailedAllocationLeavesNoObject)
{
    standin::odroot::failNextAlloc(1);
    EXPECT_THROW(module.create(&sysData[0], L"TqCharMap"), std::bad_alloc);
    // The failed call must not leave a pointer behind. If it did, this call would return that
    // instead of a new object carrying the second address.
    OdRxModule* object = module.create(&sysData[1], L"TqCharMap");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->sysData(), &sysData[1]);
    object->deleteModule();
}

TEST_F(CharMapModuleTest, InitAppHandsTheMapperTheModuleFileInTheApplicationFolder)
{
    struct Case
    {
        std::wstring folder;
        std::wstring path;
    };
    // The separator is added without a look at the folder: one that ends in a slash yields two in
    // a row, and an empty one yields a path from the root.
    const Case cases[] = {
        {moduleFolder(), moduleFolder() + L"/TqCharMap.tx"},
        {L"/opt/vireo/bin/", L"/opt/vireo/bin//TqCharMap.tx"},
        {L"", L"/TqCharMap.tx"},
    };
    OdRxModule* object = module.create(&sysData[0], L"TqCharMap");
    for (const Case& c : cases)
    {
        // Emptied for each case, so comparing with a one-element list also proves that initApp
        // called the mapper exactly once.
        g_mapperPaths.clear();
        // initApp reads the folder anew at each call and keeps just the separator, so one object
        // can serve all the cases.
        SetApplicationDirPath(CTqString(c.folder));
        object->initApp();
        EXPECT_EQ(g_mapperPaths, std::vector<std::wstring>{c.path}) << c.folder;
    }
    object->deleteModule();
}

TEST_F(CharMapModuleTest, InitAppTwiceInitialisesTheMapperTwiceWithTheSamePath)
{
    OdRxModule* object = module.create(&sysData[0], L"TqCharMap");
    object->initApp();
    object->initApp();
    const std::wstring expected = moduleFolder() + L"/TqCharMap.tx";
    // Two entries, because initApp keeps no record of having run.
    EXPECT_EQ(g_mapperPaths, (std::vector<std::wstring>{expected, expected}));
    // Byte 0x80 is the euro sign in code page 1252. Getting U+20AC back shows that the tables were
    // really read, not just that a path was passed.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x80")), OdString(L"\x20AC"));

    // uninitApp leaves the mapper as it is.
    object->uninitApp();
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x80")), OdString(L"\x20AC"));
    object->deleteModule();
}

TEST_F(CharMapModuleTest, ResourceHoldsTheBlockWhileRegistered)
{
    const QString resource = QStringLiteral(":/charmap/charmap.bin");
    // Returns an empty string when the resource cannot be opened, which then fails the comparison
    // with the block.
    auto contents = [&]
    {
        QFile file(resource);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    // No call to initResources comes before this: loading the module is enough to register the
    // resource.
    EXPECT_EQ(contents(), CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH));

    EXPECT_EQ(module.cleanupResources(), 1);
    EXPECT_FALSE(QFile::exists(resource));
    // Registers the resource again, which also leaves the module as the test found it.
    EXPECT_EQ(module.initResources(), 1);
    EXPECT_EQ(contents().size(), 334777u);
}

TEST(CharMapModuleFile, CarriesTheBlockUncompressedBehindTheOnlyMarker)
{
    const std::string module = CharMapBlock::readFile(kModuleFile);
    const std::string block = CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH);
    ASSERT_EQ(block.size(), 334777u);
    const std::size_t at = module.find("CHARMAP_BEGIN");
    ASSERT_NE(at, std::string::npos);
    // Searching on from at + 1 finds any second marker, which would leave a reader that looks for
    // the marker unsure where the block starts.
    EXPECT_EQ(module.find("CHARMAP_BEGIN", at + 1), std::string::npos);
    // Compares the whole block in place, so a compressed or shortened copy behind the marker
    // fails.
    EXPECT_EQ(module.compare(at, block.size(), block), 0);
}

// Code pages by the table the mapper uses for them.
const std::map<std::size_t, OdCodePageId> kCodePageOfTable = {
    {0, CP_UNDEFINED},  {1, CP_ASCII},      {2, CP_8859_1},     {3, CP_8859_2},
    {4, CP_8859_3},     {5, CP_8859_4},     {6, CP_8859_5},     {7, CP_8859_6},
    {8, CP_8859_7},     {9, CP_8859_8},     {10, CP_8859_9},    {11, CP_DOS437},
    {12, CP_DOS850},    {13, CP_DOS852},    {14, CP_DOS855},    {15, CP_DOS857},
    {16, CP_DOS860},    {17, CP_DOS861},    {18, CP_DOS863},    {19, CP_DOS864},
    {20, CP_DOS865},    {21, CP_DOS869},    {22, CP_MACINTOSH}, {23, CP_JOHAB},
    {24, CP_DOS866},    {25, CP_ANSI_1250}, {26, CP_ANSI_1251}, {27, CP_ANSI_1252},
    {28, CP_ANSI_1253}, {29, CP_ANSI_1254}, {30, CP_ANSI_1255}, {31, CP_ANSI_1256},
    {32, CP_ANSI_1257}, {33, CP_ANSI_874},  {34, CP_ANSI_932},  {35, CP_ANSI_936},
    {36, CP_ANSI_949},  {37, CP_ANSI_950},
};

// Spells a code as the bytes of a text, lead byte first: 0x82A0 becomes 82 A0, while 0xA1 stays
// one byte.
OdAnsiString bytesOf(std::uint16_t code)
{
    if (code <= 0xFF)
        return OdAnsiString(std::string(1, char(code)).c_str(), 1);
    // The array has no terminating null, so the length has to be passed along.
    const char pair[] = {char(code >> 8), char(code & 0xFF)};
    return OdAnsiString(pair, 2);
}

// Loads the module by name through the dynamic linker, where CharMapModuleTest opens the file
// itself and calls its entry points.
class CharMapLoadedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_mapperPaths.clear();
        SetApplicationDirPath(CTqString(moduleFolder()));
    }
    void TearDown() override
    {
        // Done here and not in the tests, so that a test ended early by a fatal check still
        // unloads the module.
        odrxDynamicLinker()->unloadModule(OdString(L"TqCharMap"));
        SetApplicationDirPath(CTqString());
        standin::resetAll();
    }
};

TEST_F(CharMapLoadedTest, LoadingByNameInitialisesTheMapperWithTheModuleFile)
{
    // Without tables the mapper answers with a question mark. This holds only while no earlier
    // test in the process has left it with tables.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x80")), OdString(L"?"));

    OdRxModulePtr loaded = odrxDynamicLinker()->loadModule(OdString(L"TqCharMap"), false);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(g_mapperPaths, std::vector<std::wstring>{moduleFolder() + L"/TqCharMap.tx"});
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x80")), OdString(L"\x20AC"));
    // This and the next check read bytes below 0x80 whose values differ from ASCII, so they fail
    // if the mapper ignores the table's low half.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_JOHAB, OdAnsiString("\\")), OdString(L"\x20A9"));
    EXPECT_EQ(OdCharMapper::toUnicode(CP_DOS864, OdAnsiString("%")), OdString(L"\x066A"));
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, OdAnsiString("\x82\xA0")), OdString(L"\x3042"));
    // Table 34 has no codes under the lead byte 0xF0, so that byte alone becomes the question mark
    // and 0x40 is then read by itself as @.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, OdAnsiString("\xF0\x40")), OdString(L"?@"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/charmap/charmap.bin")));

    // Unloading leaves the mapper as it is and unregisters the resource tree.
    loaded.release();
    // The smart pointer has let go of the module first, so no reference held here outlives the
    // unloading.
    ASSERT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"TqCharMap")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/charmap/charmap.bin")));
    // Conversions have to go on working from what the mapper has already read, not from the
    // module's resource, which is gone by now.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x80")), OdString(L"\x20AC"));
}

// Every pair of every table reaches the mapper both ways; a value with more than
// one code (tables 34 and 37) converts back to one of its codes.
TEST_F(CharMapLoadedTest, EveryPairConvertsBothWays)
{
    ASSERT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"TqCharMap"), false).isNull());
    const std::optional<CharMapBlock> block =
        CharMapBlock::parse(CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH));
    ASSERT_TRUE(block);
    // Ensures that each index from the map, 0 to 37, exists in the block before it is used below.
    ASSERT_EQ(block->tables().size(), kCodePageOfTable.size());

    for (const auto& [index, codePage] : kCodePageOfTable)
    {
        SCOPED_TRACE(testing::Message() << "table " << index);
        const CharMapBlock::Table& table = block->tables()[index];
        // Groups the codes by value, so that a value with two codes accepts either of them on the
        // way back.
        std::map<std::uint16_t, std::vector<std::uint16_t>> codesOf;
        for (std::size_t i = 0; i < table.codes.size(); ++i)
            codesOf[table.values[i]].push_back(table.codes[i]);

        for (std::size_t i = 0; i < table.codes.size(); ++i)
        {
            const std::uint16_t code = table.codes[i];
            const OdString unicode(std::wstring(1, wchar_t(table.values[i])).c_str());
            ASSERT_EQ(OdCharMapper::toUnicode(codePage, bytesOf(code)), unicode)
                << std::hex << code;

            const OdAnsiString back = OdCharMapper::fromUnicode(codePage, unicode);
            // The code that comes back may differ from the one sent, so the text is compared
            // again. In table 37, U+2550 may return as 0xA2A4 or 0xF9F9.
            ASSERT_EQ(OdCharMapper::toUnicode(codePage, back), unicode) << std::hex << code;
            const auto& candidates = codesOf[table.values[i]];
            // The casts to uint8_t come first because char may be signed: 0xA2 would otherwise
            // extend to a negative number and spoil the combined code.
            const std::uint16_t backCode = back.getLength() == 2
                                               ? std::uint16_t(std::uint8_t(back.c_str()[0]) << 8 |
                                                               std::uint8_t(back.c_str()[1]))
                                               : std::uint8_t(back.c_str()[0]);
            ASSERT_NE(std::find(candidates.begin(), candidates.end(), backCode), candidates.end())
                << std::hex << code;
        }
    }
}

// Text read in the wrong code page: every byte comes back as it was, whichever code
// page reads it, while what the code page defines reads and writes as before.
TEST_F(CharMapLoadedTest, KeptBytesWriteBackAsTheyCame)
{
    ASSERT_FALSE(odrxDynamicLinker()->loadModule(OdString(L"TqCharMap"), false).isNull());
    const std::optional<CharMapBlock> block =
        CharMapBlock::parse(CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH));
    ASSERT_TRUE(block);
    // Every byte in a row; in a double-byte code page the row would also make codes
    // that share their character with another code.
    std::string every;
    // The counter is an int because an 8-bit one could never exceed 0xFF and the loop would not
    // end. Starting at 0x20 keeps null bytes out of the text.
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        every.push_back(char(byte));
    // A layer name in Shift-JIS, with bytes that code page 1252 leaves undefined.
    const std::string shiftJis = "_0-1_\x8A\xEE\x8F\x80\x90\xFC";
    for (const auto& [index, codePage] : kCodePageOfTable)
    {
        SCOPED_TRACE(testing::Message() << "table " << index);
        const auto& codes = block->tables()[index].codes;
        // A table counts as double-byte when it holds a code above 0xFF, which is true of tables
        // 23 and 34 to 37.
        const bool doubleByte =
            std::any_of(codes.begin(), codes.end(), [](std::uint16_t code) { return code > 0xFF; });
        // Single-byte code pages get both texts; double-byte ones get the Shift-JIS name in both
        // rounds.
        for (const std::string& text : {doubleByte ? shiftJis : every, shiftJis})
        {
            const OdAnsiString bytes(text.c_str(), int(text.size()));
            const OdString read = OdCharMapper::toUnicode(codePage, bytes, true);
            // Building the string from c_str() stops at the first null, which is fine here because
            // neither text contains one.
            EXPECT_EQ(std::string(OdCharMapper::fromUnicode(codePage, read, true).c_str()), text);
        }
    }

    // In these cases an undefined byte from 0x80 to 0x9F is kept as the character of the same
    // number, and a higher one as 0xF700 plus the byte: 0xAA in code page 1253 becomes U+F7AA.
    // Each row is checked in both directions.
    const struct
    {
        OdCodePageId codePage;
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {CP_ANSI_1252, "\x81\x8D\x8F\x90\x9D", L"\x81\x8D\x8F\x90\x9D"},
        {CP_ANSI_1252, "\x80\xE9", L"\x20AC\xE9"},
        {CP_ANSI_1253, "\xAA\xE1", L"\xF7AA\x3B1"},
        {CP_ANSI_932, "\xF0\x40\x82\xA0", L"\xF7F0@\x3042"},
        {CP_ANSI_932, "\x80\xFD", L"\x80\xF7FD"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const OdAnsiString bytes(c.bytes);
        EXPECT_EQ(OdCharMapper::toUnicode(c.codePage, bytes, true), OdString(c.text));
        EXPECT_EQ(std::string(OdCharMapper::fromUnicode(c.codePage, OdString(c.text), true).c_str()),
                  std::string(c.bytes));
    }

    // A kept character whose byte the code page defines is no such byte: it stays a
    // character the code page lacks. Without keeping, nothing changes.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1252, L"\x80\xF7E9", true).c_str(), "??");
    // Code page 936 defines byte 0x80 as the euro sign, so U+0080 cannot stand for a kept byte
    // there, whereas code page 932 in the last row above writes it back as 0x80.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_936, L"\x80", true).c_str(), "?");
    // Code page 1252 does not define 0x81, so with the third argument left out the byte is lost in
    // reading and the character in writing.
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, OdAnsiString("\x81")), OdString(L"?"));
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1252, L"\x81").c_str(), "?");
}

} // namespace
