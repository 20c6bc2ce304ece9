// The TrueType hook: faces found by typeface or by file name (again by the file
// name's stem when the file is unknown), the descriptor's own bits kept where they
// must be, and the index of a face inside a collection file.

#include "cadlib/TqDbRootExtensionImpl.h"

#include <Tq/CTqTTFDatabase.h>
#include <Tq/StandInHooks.h>

#include <OdDb/OdTtfDescriptor.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace
{

// Runs the font look-ups of CTqDbRootExtensionImpl against the installed DejaVu fonts and a
// collection file built on the spot. trueTypeHookCollection joins two font files in memory;
// SetUpTestSuite writes the result to a temporary folder and registers it with the shared
// CTqTTFDatabase. If a step of that fails, s_ready stays false and SetUp skips each fixture test.
// The tests then compare the descriptor, path or face index that comes back with what was asked
// for. The last test does without the fixture, so it runs on machines without these fonts.
const QString kTrueTypeHookFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

QString trueTypeHookText(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

// A collection file made of whole font files: each keeps its tables, whose offsets
// move by where the font now starts.
QByteArray trueTypeHookCollection(const QStringList& files)
{
    QList<QByteArray> fonts;
    for (const QString& name : files)
    {
        QFile file(name);
        // The empty result makes the write in SetUpTestSuite return 0, which leaves the suite not
        // ready, so its tests are skipped rather than failed.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        fonts << file.readAll();
    }
    QByteArray out("ttcf");
    // Font files store numbers with the high byte first, whatever the byte order of the machine.
    const auto put32 = [](QByteArray& bytes, quint32 value)
    {
        char raw[4];
        qToBigEndian(value, raw);
        bytes.append(raw, 4);
    };
    put32(out, 0x00010000);
    put32(out, quint32(fonts.size()));
    // The header takes 12 bytes (tag, version, count) plus 4 for each font's offset, so with two
    // fonts the first begins at byte 20.
    quint32 start = 12 + 4 * quint32(fonts.size());
    QList<quint32> starts;
    for (const QByteArray& font : fonts)
    {
        starts << start;
        put32(out, start);
        // Rounds the size up to a multiple of 4, for example 10 to 12. It must agree with the
        // padding added below, or the offsets already written would miss the later fonts.
        start += (quint32(font.size()) + 3) & ~3u;
    }
    for (int i = 0; i < fonts.size(); ++i)
    {
        QByteArray font = fonts[i];
        const quint16 tables = qFromBigEndian<quint16>(font.constData() + 4);
        for (quint16 t = 0; t < tables; ++t)
        {
            // A 12-byte header is followed by 16-byte table records, each with its offset at byte
            // 8, so for table 1 this is byte 12 + 16 + 8 = 36.
            char* offset = font.data() + 12 + 16 * t + 8;
            // Offsets in a collection count from the start of the whole file, so each one grows by
            // the position where its font begins.
            qToBigEndian(qFromBigEndian<quint32>(offset) + starts[i], offset);
        }
        // Size 10 gives 2 bytes of padding; the outer remainder turns the 4 of an already aligned
        // size into 0.
        font.append(QByteArray((4 - font.size() % 4) % 4, '\0'));
        out += font;
    }
    return out;
}

class TrueTypeHook : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QFileInfo::exists(kTrueTypeHookFonts + QStringLiteral("DejaVuSans.ttf")) ||
            !QFileInfo::exists(kTrueTypeHookFonts + QStringLiteral("DejaVuSans-Bold.ttf")))
            return;
        s_folder = new QTemporaryDir;
        // The upper-case extension is deliberate: the index test asks for the same file as
        // "pair.ttc".
        s_collection = s_folder->filePath(QStringLiteral("Pair.TTC"));
        QFile file(s_collection);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(trueTypeHookCollection(
                {kTrueTypeHookFonts + QStringLiteral("DejaVuSans.ttf"),
                 kTrueTypeHookFonts + QStringLiteral("DejaVuSans-Bold.ttf")})) <= 0)
            return;
        // The database reads the file by its path, so the buffered bytes must be on disk first.
        file.close();
        CTqTTFDatabase* database = CTqTTFDatabase::instance();
        s_ready = database != nullptr &&
                  database->addFontFile(OdString(s_collection.toStdWString().c_str()));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the files in it. The pointer is null when the
        // fonts were missing, and deleting null does nothing.
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        if (!s_ready)
            GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are needed";
    }
    OdString collectionName() const
    {
        return OdString(QFileInfo(s_collection).fileName().toStdWString().c_str());
    }

    static inline QTemporaryDir* s_folder = nullptr;
    static inline QString s_collection;
    static inline bool s_ready = false;
    CTqDbRootExtensionImpl hook;
};

TEST_F(TrueTypeHook, ATypefaceKeepsTheDescriptorsStyleBitsAndCharacterSet)
{
    OdTtfDescriptor wanted(OdString(L"dejavu sans"), OdString(), true, true, 204, 0x22);
    // Sets one more bit than the constructor arguments asked for, so the comparison below covers
    // the whole flag word.
    wanted.setFlags(wanted.getFlags() | 0x00400000);
    OdTtfDescriptor found;
    OdString path;
    ASSERT_TRUE(hook.findTrueTypeFont(wanted, found, path));
    EXPECT_EQ(found.typeface(), OdString(L"DejaVu Sans"));
    EXPECT_TRUE(QFileInfo::exists(trueTypeHookText(path)));
    EXPECT_EQ(trueTypeHookText(found.fileName()), QFileInfo(trueTypeHookText(path)).fileName());
    EXPECT_EQ(found.getFlags(), wanted.getFlags()) << "bold, italic, pitch and character set kept";
}

TEST_F(TrueTypeHook, AFileNameFindsItsFaceAndTakesItsStyle)
{
    // Asks for italic and not bold, the opposite of what the file holds. The face's style and
    // pitch win (bold, upright, 2 instead of 0x31), while character set 161 stays.
    OdTtfDescriptor wanted(OdString(), OdString(L"DejaVuSans-Bold.ttf"), false, true, 161, 0x31);
    OdTtfDescriptor found;
    OdString path;
    ASSERT_TRUE(hook.findTrueTypeFont(wanted, found, path));
    EXPECT_EQ(found.typeface(), OdString(L"DejaVu Sans"));
    EXPECT_TRUE(found.isBold());
    EXPECT_FALSE(found.isItalic());
    EXPECT_EQ(found.pitchAndFamily(), 2) << "the face's pitch";
    EXPECT_EQ(found.charSet(), 161) << "the character set is the caller's";
}

TEST_F(TrueTypeHook, AnUnknownFileIsTriedAgainByItsStem)
{
    struct Case
    {
        const wchar_t* fileName;
        bool found;
    };
    // No file has these names, since the real one has no space, so the stem has to match a
    // typeface. The endings .ttf and .ttc are cut off in any case, .otf is not, and a known ending
    // does not help an unknown face.
    const Case cases[] = {{L"DejaVu Sans.TTF", true},
                          {L"DejaVu Sans.ttc", true},
                          {L"DejaVu Sans", true},
                          {L"DejaVu Sans.otf", false},
                          {L"No Such Face.ttf", false}};
    for (const Case& c : cases)
    {
        const OdTtfDescriptor wanted(OdString(), OdString(c.fileName));
        // Filled in beforehand, so that a miss which wrote to the path would show.
        OdTtfDescriptor found(OdString(L"before"), OdString(L"before.ttf"));
        OdString path(L"before");
        EXPECT_EQ(hook.findTrueTypeFont(wanted, found, path), c.found)
            << trueTypeHookText(OdString(c.fileName)).toStdString();
        if (c.found)
            EXPECT_EQ(found.typeface(), OdString(L"DejaVu Sans"));
        else
            EXPECT_EQ(path, OdString(L"before")) << "nothing changes on a miss";
    }
}

TEST_F(TrueTypeHook, TheFoundDescriptorMayBeTheOneGiven)
{
    OdTtfDescriptor both(OdString(L"DejaVu Sans"), OdString(), true, false, 0, 0);
    OdString path;
    // Input and output are one object, so the wanted style must be read before the result is
    // written over it; bold would be lost otherwise.
    ASSERT_TRUE(hook.findTrueTypeFont(both, both, path));
    EXPECT_EQ(both.typeface(), OdString(L"DejaVu Sans"));
    EXPECT_TRUE(both.isBold());
}

TEST_F(TrueTypeHook, FaceIndexInsideACollection)
{
    const OdString collection = collectionName();
    const OdString lower(L"pair.ttc");
    const OdTtfDescriptor regular(OdString(L"DejaVu Sans"), OdString(), false, false);
    const OdTtfDescriptor bold(OdString(L"DejaVu Sans"), OdString(), true, false);
    EXPECT_EQ(hook.getTTCFontIndex(collection, regular), 0);
    // The index follows the order in which SetUpTestSuite joined the files: regular first, bold
    // second.
    EXPECT_EQ(hook.getTTCFontIndex(collection, bold), 1);
    EXPECT_EQ(hook.getTTCFontIndex(lower, bold), 1) << "letter case of the name is ignored";
    EXPECT_EQ(hook.getTTCFontIndex(OdString(L"DejaVuSans-Bold.TTF"), bold), 0)
        << "not a collection";
    // The bold face has index 1 in its own collection, so 0 shows that the file name was compared
    // as well.
    EXPECT_EQ(hook.getTTCFontIndex(OdString(L"other.ttc"), bold), 0)
        << "a collection the face does not come from";
}

// Answers are kept, and a font added to the configuration is found after it had been
// missed: what is kept goes with the faces it was taken from.
TEST_F(TrueTypeHook, AnAnswerKeptGivesWayToAFontAddedLater)
{
    const QString copy = s_folder->filePath(QStringLiteral("LateComer.ttf"));
    const OdTtfDescriptor wanted(OdString(), OdString(L"LateComer.ttf"), false, false, 0, 0);
    CTqTTFDatabase* database = CTqTTFDatabase::instance();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->findByDescriptor(wanted, true), nullptr);
    // The second miss may come from the kept answer, and it is this answer that the added font
    // must displace.
    EXPECT_EQ(database->findByDescriptor(wanted, true), nullptr) << "asked again";

    ASSERT_TRUE(QFile::copy(kTrueTypeHookFonts + QStringLiteral("DejaVuSans.ttf"), copy));
    ASSERT_TRUE(database->addFontFile(OdString(copy.toStdWString().c_str())));
    const CTqTTFStyle* found = database->findByDescriptor(wanted, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fileName, OdString(L"LateComer.ttf"));
    // The same pointer means that the repeated question is answered with the same style object.
    EXPECT_EQ(database->findByDescriptor(wanted, true), found);
}

TEST_F(TrueTypeHook, WithoutAFontDatabaseBothLookUpsFailQuietly)
{
    standin::kernel::setFontConfigFails(true);
    OdTtfDescriptor found;
    OdString path;
    const bool any = hook.findTrueTypeFont(
        OdTtfDescriptor(OdString(L"DejaVu Sans"), OdString()), found, path);
    const int index = hook.getTTCFontIndex(
        collectionName(), OdTtfDescriptor(OdString(L"DejaVu Sans"), OdString(), true, false));
    // Switched back before the checks, which is why the results wait in local variables; later
    // tests need a working font database.
    standin::kernel::setFontConfigFails(false);
    EXPECT_FALSE(any);
    // With the database working this bold face has index 1, so 0 is the fallback and not a real
    // match.
    EXPECT_EQ(index, 0);
}

TEST(TrueTypeHookText, DrawingAndFallbacksAreLeftToTheLibrary)
{
    CTqDbRootExtensionImpl hook;
    OdGePoint3d position;
    // The cast gives the null pointer a type, so that the OdGiCommonDraw form of drawText is the
    // one called.
    EXPECT_FALSE(hook.drawText(static_cast<OdGiCommonDraw*>(nullptr), position, L"x", 1,
                               nullptr, 0));
    EXPECT_EQ(hook.GetTqTextEngine(), nullptr);
    EXPECT_TRUE(hook.GetFallbackFont(nullptr, L"x", 1).isNull());
    EXPECT_TRUE(hook.GetFallbackFont(nullptr, nullptr, L"x", 1, false).isNull());
}

} // namespace
