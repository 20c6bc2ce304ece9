// The preview saved with a drawing: the host's thumbnail as a bitmap in the
// THUMBNAILIMAGE section, only when asked for, from the 2000 format on, in place of
// a preview read from the file.

#include "DxfTestData.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dxftest;

namespace
{
// A hook whose thumbnail is a 5 x 3 indexed picture, or nothing.
class PreviewHook : public CTqDbExtension
{
public:
    bool givesPicture = true;
    int asked = 0;
    OdRxObjectPtr GetThumbnailImage(OdDbDatabase*, int width, int height) override
    {
        // Counted before givesPicture is looked at, so a request that gets no picture still
        // counts.
        ++asked;
        lastWidth = width;
        lastHeight = height;
        if (!givesPicture)
            return OdRxObjectPtr();
        QImage picture(5, 3, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        OdSmartPtr<OdGiRasterImage> image = OdRxObjectImpl<OdGiRasterImage>::createObject();
        image->setImage(picture.convertToFormat(QImage::Format_Indexed8));
        // The returned pointer takes its own reference to the image, so the image outlives the
        // local smart pointer released here.
        return OdRxObjectPtr(image.get());
    }
    int lastWidth = 0;
    int lastHeight = 0;
};

class DxfPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqDbExtension(&hook);
    }
    void TearDown() override
    {
        // The hook is a member of the fixture, so it is unregistered before the fixture is
        // destroyed, and while the library is still initialized.
        SetTqDbExtension(nullptr);
        odUninitialize();
    }

    // Writes the database as DXF into memory and returns the bytes. The version is the number of
    // an OdDb::DwgVersion, and preview is the flag that asks for a thumbnail; the 16 is the
    // precision of the reals.
    static std::string Saved(OdDbDatabase* db, int version, bool preview)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(version), preview, 16);
        return streamBytes(out.get());
    }
    static OdDbDatabasePtr Fresh()
    {
        // The new object already carries one reference; attaching takes that one over, where a
        // plain construction would add a second and leak the database.
        OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
        return db;
    }
    // The (code, value) lines of the THUMBNAILIMAGE sections, one list each.
    static std::vector<std::vector<std::pair<int, std::string>>>
    PreviewSections(const std::string& file)
    {
        // First cuts the whole file into pairs of lines, then looks for the sections among the
        // pairs, so a value that merely reads THUMBNAILIMAGE under another code is not taken for
        // one.
        std::vector<std::pair<int, std::string>> pairs;
        size_t at = 0;
        while (at < file.size())
        {
            const size_t codeEnd = file.find('\n', at);
            // With no line end left, codeEnd + 1 wraps round to 0 and this search starts at the
            // front of the file; the test of codeEnd below discards that result.
            const size_t valueEnd = file.find('\n', codeEnd + 1);
            if (codeEnd == std::string::npos || valueEnd == std::string::npos)
                break;
            std::string value = file.substr(codeEnd + 1, valueEnd - codeEnd - 1);
            if (!value.empty() && value.back() == '\r')
                value.pop_back();
            pairs.emplace_back(std::stoi(file.substr(at, codeEnd - at)), value);
            at = valueEnd + 1;
        }
        std::vector<std::vector<std::pair<int, std::string>>> sections;
        for (size_t i = 0; i + 1 < pairs.size(); ++i)
            if (pairs[i] == std::make_pair(0, std::string("SECTION")) &&
                pairs[i + 1] == std::make_pair(2, std::string("THUMBNAILIMAGE")))
            {
                std::vector<std::pair<int, std::string>> body;
                // The body starts after the section's name and stops before the next group 0, so
                // neither the name nor the closing ENDSEC is in it.
                for (size_t j = i + 2; j < pairs.size() && pairs[j].first != 0; ++j)
                    body.push_back(pairs[j]);
                sections.push_back(body);
            }
        return sections;
    }
    // Joins the hex digits of the 310 lines in file order, two digits to a byte: "2805" gives 40
    // and 5. Lines of other codes, such as the 90 with the count, are passed over.
    static std::vector<unsigned char> Bytes(const std::vector<std::pair<int, std::string>>& body)
    {
        std::vector<unsigned char> bytes;
        for (const auto& [code, value] : body)
            if (code == 310)
                for (size_t i = 0; i + 1 < value.size(); i += 2)
                    bytes.push_back(
                        static_cast<unsigned char>(std::stoi(value.substr(i, 2), nullptr, 16)));
        return bytes;
    }

    // Each test gets a new fixture and so a new hook, with asked at 0 and givesPicture true.
    PreviewHook hook;
};

TEST_F(DxfPreviewTest, APreviewAskedForIsTheHooksThumbnailAsABitmap)
{
    const OdDbDatabasePtr db = Fresh();
    const auto sections = PreviewSections(Saved(db.get(), 31, true));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(hook.asked, 1);
    EXPECT_GT(hook.lastWidth, 0);
    EXPECT_GT(hook.lastHeight, 0);
    const auto& body = sections.front();
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.front().first, 90);
    const std::vector<unsigned char> bytes = Bytes(body);
    EXPECT_EQ(std::to_string(bytes.size()), body.front().second) << "90 counts the bytes";
    for (const auto& [code, value] : body)
        if (code == 310)
            EXPECT_LE(value.size(), 254u);
    // The bitmap header without the file header: its own size 40, then width 5 and
    // height 3, little-endian.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 40);
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(bytes[8], 3);
    // With a file header in front it is a BMP file again, of the hook's picture.
    const auto le32 = [&bytes](size_t at)
    {
        // Each byte is made unsigned before it is shifted, so a top byte of 0x80 or more does not
        // run into the sign of an int.
        return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8 | unsigned(bytes[at + 2]) << 16 |
               unsigned(bytes[at + 3]) << 24;
    };
    const unsigned bitCount = unsigned(bytes[14]) | unsigned(bytes[15]) << 8;
    const unsigned coloursUsed = le32(32);
    // A count of 0 in the header means the full palette for the bit depth: 8 bits give 1 << 8 =
    // 256 entries. Above 8 bits there is none unless the header counts one.
    const unsigned paletteEntries = coloursUsed != 0 ? coloursUsed
                                    : bitCount <= 8  ? 1u << bitCount
                                                     : 0u;
    // The pixels follow the 14 bytes of file header, the info header and 4 bytes per palette
    // entry: with 256 entries, 14 + 40 + 1024 = 1078.
    const unsigned pixelOffset = 14 + le32(0) + 4 * paletteEntries;
    QByteArray file("BM");
    // File size, a reserved zero and the pixel offset, low byte first, make 12 bytes; with "BM"
    // that is the 14 counted above.
    for (unsigned value : {unsigned(14 + bytes.size()), 0u, pixelOffset})
        for (int shift = 0; shift < 32; shift += 8)
            file.append(char((value >> shift) & 0xFF));
    file.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    const QImage decoded = QImage::fromData(file, "BMP");
    ASSERT_EQ(decoded.size(), QSize(5, 3));
    // The last pixel of the 5 x 3 picture; a wrong palette size or pixel offset would shift its
    // colour.
    EXPECT_EQ(QColor(decoded.pixel(4, 2)), QColor(10, 20, 30));
}

TEST_F(DxfPreviewTest, NoPreviewUnlessAskedForAndGivenInAFormatThatHasOne)
{
    const OdDbDatabasePtr db = Fresh();
    EXPECT_TRUE(PreviewSections(Saved(db.get(), 31, false)).empty());
    // This has to come before the saves that ask for a preview, as asked only ever grows.
    EXPECT_EQ(hook.asked, 0) << "not asked for: the hook is not called";
    EXPECT_TRUE(PreviewSections(Saved(db.get(), 16, true)).empty()) << "the oldest format";
    hook.givesPicture = false;
    EXPECT_TRUE(PreviewSections(Saved(db.get(), 31, true)).empty());
    SetTqDbExtension(nullptr);
    EXPECT_TRUE(PreviewSections(Saved(db.get(), 31, true)).empty());
}

TEST_F(DxfPreviewTest, ANewPreviewReplacesTheOneReadAndOtherwiseTheReadOneIsKept)
{
    const OdDbDatabasePtr first = Fresh();
    const std::string withPreview = Saved(first.get(), 31, true);
    // Not initialized as in Fresh(): the contents come from the file read next.
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(db.get(), streamOf(withPreview).get(), nullptr);
    const auto kept = PreviewSections(Saved(db.get(), 31, false));
    ASSERT_EQ(kept.size(), 1u);
    // Whole pairs are compared, so the byte count and the way the hex is split into lines must be
    // kept as well as the bytes.
    EXPECT_EQ(kept.front(), PreviewSections(withPreview).front());
    // The hook draws the same picture each time, so it is the number of sections that tells
    // replacing from adding.
    EXPECT_EQ(PreviewSections(Saved(db.get(), 31, true)).size(), 1u) << "never two sections";
}
} // namespace
