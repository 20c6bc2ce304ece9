// Rendered PDF pages turned into four-byte raster images: the key colour, the
// lightness mirrored on dark backgrounds, the underlay's shading, row padding, the
// order of work in place and arrays of the wrong size.

#include "CadLibTestSupport.h"

#include "cadlib/TqPdfSnapshotPE.h"

#include <Tq/CTqRasterImage.h>

#include <OdRoot/OdResult.h>

#include <vector>

using namespace cadlibtest;

namespace
{
// Feeds small hand-built pages to ConvertPdfSnapshot and checks both the bytes left in the page
// array and the image handed back. The conversion works in place: the array that brings in padded
// blue-green-red rows is the one that holds the four-byte pixels afterwards, so the tests read
// their results from it. PdfSnapServices supplies CTqRasterImage objects when a raster image is
// asked for, which lets a test cast the result and look at its pixels. The fixture registers these
// services after the base set-up, and its helpers build pages and convert single pixels. The last
// test calls the static colour functions directly, without a page.
class PdfSnapServices : public Services
{
public:
    OdSmartPtr<OdGiRasterImage> CreateRasterImage() const override
    {
        // The raw pointer goes into a new smart pointer with its own reference, so the image
        // outlives the temporary that createObject() returns.
        return OdSmartPtr<OdGiRasterImage>(CTqRasterImage::createObject().get());
    }
};

// The registered services object is a member, so the pointer given to SetTqSystemServices is valid
// only as long as this fixture. gtest builds a new fixture for each test, so no converted state
// carries over.
class PdfSnapshotTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that pdfServices is the last services object SetUp
        // installs. Its host is filled in before it is registered.
        CadLibFixture::SetUp();
        pdfServices.host = &host;
        SetTqSystemServices(&pdfServices);
    }

    // Rows of blue-green-red pixels, each padded to four bytes with 0xEE.
    static OdArray<OdUInt8> Page(const std::vector<std::vector<OdUInt8>>& rows)
    {
        OdArray<OdUInt8> page;
        for (const auto& row : rows)
        {
            for (OdUInt8 byte : row)
                page.append(byte);
            // The outer remainder turns a full four back into zero: a row of 3 bytes gets 1 byte
            // of padding, 6 get 2, 9 get 3 and 12 get none.
            for (size_t pad = (4 - row.size() % 4) % 4; pad > 0; --pad)
                page.append(0xEE);
        }
        return page;
    }
    // One pixel converted: its four output bytes.
    std::vector<OdUInt8> Converted(OdUInt8 blue, OdUInt8 green, OdUInt8 red,
                                   unsigned int background, bool adjust)
    {
        // Three bytes and one of padding make four, exactly the size of one output pixel, so the
        // four reads below stay within the array.
        OdArray<OdUInt8> page = Page({{blue, green, red}});
        OdDbUnderlayDrawContext context;
        context.adjustColorForBackground = adjust;
        OdSmartPtr<OdGiRasterImage> image;
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one. After a failure the bytes are still read and compared.
        EXPECT_EQ(converter.ConvertPdfSnapshot(page, 1, 1, background, image, context), 0);
        return {page[0], page[1], page[2], page[3]};
    }

    PdfSnapServices pdfServices;
    CTqPdfSnapshotPE converter;
};

TEST_F(PdfSnapshotTest, PixelsGetTheKeyAlphaAndTheirLightnessMirroredOnDarkBackgrounds)
{
    constexpr unsigned int kLight = 0xFFFFFF;
    constexpr unsigned int kDark = 0x101010;
    // Input is blue, green, red; output adds alpha. Only 254,254,254 is the key colour and gets
    // alpha 0, and it is recognised before mirroring: 1,1,1 on dark becomes 254,254,254 but stays
    // opaque. A background counts as dark only when all three channels are below 0x80, and its top
    // byte is ignored, as the last rows show. Pure red has lightness 0.5, which mirrors to itself.
    const struct
    {
        OdUInt8 in[3];
        unsigned int background;
        bool adjust;
        OdUInt8 out[4];
    } cases[] = {
        {{254, 254, 254}, kLight, true, {254, 254, 254, 0}},
        {{254, 254, 254}, kDark, true, {0, 0, 0, 0}},
        {{254, 254, 253}, kLight, true, {254, 254, 253, 255}},
        {{255, 255, 255}, kDark, true, {0, 0, 0, 255}},
        {{0, 0, 0}, kDark, true, {255, 255, 255, 255}},
        {{128, 128, 128}, kDark, true, {127, 127, 127, 255}},
        {{127, 127, 127}, kDark, true, {128, 128, 128, 255}},
        {{1, 1, 1}, kDark, true, {254, 254, 254, 255}},
        {{43, 43, 43}, kDark, true, {211, 211, 211, 255}},
        {{0, 0, 255}, kDark, true, {0, 0, 255, 255}},
        {{255, 255, 255}, kDark, false, {255, 255, 255, 255}},
        {{255, 255, 255}, kLight, true, {255, 255, 255, 255}},
        {{255, 255, 255}, 0x000080, true, {255, 255, 255, 255}},
        {{255, 255, 255}, 0x008000, true, {255, 255, 255, 255}},
        {{255, 255, 255}, 0x800000, true, {255, 255, 255, 255}},
        {{255, 255, 255}, 0x7F7F7F, true, {0, 0, 0, 255}},
        {{255, 255, 255}, 0xFF7F7F7F, true, {0, 0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        const std::vector<OdUInt8> expected(std::begin(c.out), std::end(c.out));
        EXPECT_EQ(Converted(c.in[0], c.in[1], c.in[2], c.background, c.adjust), expected)
            << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]) << " on " << std::hex
            << c.background << (c.adjust ? " adjusted" : "");
    }
}

TEST_F(PdfSnapshotTest, EveryGreyOnADarkBackgroundBecomesItsTruncatedMirror)
{
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int grey = 0; grey < 256; ++grey)
    {
        const auto g = OdUInt8(grey);
        // The expected value repeats the floating-point steps, since 255 - g would be wrong for
        // some greys: 43 gives 211, not 212, because the product falls just short of 212 and is
        // cut off.
        const auto mirrored = OdUInt8((1.0 - g / 255.0) * 255.0);
        const std::vector<OdUInt8> out = Converted(g, g, g, 0, true);
        // Alpha is left out of the comparison, as grey 254 is the key colour and differs from the
        // others there.
        EXPECT_EQ(out[0], mirrored) << grey;
        EXPECT_EQ(out[1], mirrored) << grey;
        EXPECT_EQ(out[2], mirrored) << grey;
    }
}

TEST_F(PdfSnapshotTest, PaddedRowsBecomeUnpaddedFourBytePixelsInTheirOrder)
{
    // Widths 1 to 5 cover every padding (1, 2, 3, 0, 1 bytes); each pixel's bytes
    // name its place, so a pixel overwritten before it was read shows.
    for (int width = 1; width <= 5; ++width)
    {
        constexpr int kHeight = 3;
        std::vector<std::vector<OdUInt8>> rows;
        for (int y = 0; y < kHeight; ++y)
        {
            std::vector<OdUInt8> row;
            // A row takes at most 15 values (x up to 4, channel up to 2), fewer than the step of
            // 16 between rows, so no two bytes of a page are equal. The largest is 46, so no pixel
            // can be mistaken for the key colour and every alpha must be 255.
            for (int x = 0; x < width; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    row.push_back(OdUInt8(16 * y + 3 * x + channel));
            rows.push_back(row);
        }
        OdArray<OdUInt8> page = Page(rows);
        // The input stride is worked out apart from Page and checked against its size: width 5
        // gives 15 + 1 = 16 bytes, width 4 gives 12.
        const size_t stride = size_t(3 * width + (4 - (3 * width) % 4) % 4);
        ASSERT_EQ(page.size(), stride * kHeight);
        OdSmartPtr<OdGiRasterImage> image;
        // Writing four bytes over three makes the order matter: converting pixel 0 first, straight
        // into the array, would put its alpha over byte 3, the blue of pixel 1.
        ASSERT_EQ(converter.ConvertPdfSnapshot(page, width, kHeight, 0xFFFFFF, image,
                                               OdDbUnderlayDrawContext()),
                  0);
        // Widths 1 to 3 need exactly the bytes the padded rows already have (width 3: 12 and 12).
        // From width 4 on the output is larger, 16 against 12, and the array has to grow.
        ASSERT_GE(page.size(), size_t(4 * width * kHeight)) << width;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
            {
                const OdUInt8* out = page.asArrayPtr() + 4 * (y * width + x);
                EXPECT_EQ(out[0], 16 * y + 3 * x) << width << ": " << x << "," << y;
                EXPECT_EQ(out[1], 16 * y + 3 * x + 1) << width << ": " << x << "," << y;
                EXPECT_EQ(out[2], 16 * y + 3 * x + 2) << width << ": " << x << "," << y;
                EXPECT_EQ(out[3], 255) << width << ": " << x << "," << y;
            }
    }
}

TEST_F(PdfSnapshotTest, TheNewImageShowsTheConvertedPixels)
{
    // Each row has six bytes and two of padding, so the second row starts at byte 8.
    OdArray<OdUInt8> page = Page({{10, 20, 30, 254, 254, 254}, {0, 0, 255, 255, 255, 255}});
    OdSmartPtr<OdGiRasterImage> image;
    ASSERT_EQ(converter.ConvertPdfSnapshot(page, 2, 2, 0xFFFFFF, image, OdDbUnderlayDrawContext()),
              0);
    // The cast succeeds only if the converter got its image from the services installed in SetUp.
    // The assertion stops the test before a null pointer is used.
    const auto* raster = dynamic_cast<const CTqRasterImage*>(image.get());
    ASSERT_NE(raster, nullptr);
    const QImage& picture = raster->image();
    ASSERT_EQ(picture.size(), QSize(2, 2));
    // qRgba takes red first, so the bytes 10, 20, 30 come back as 30, 20, 10.
    EXPECT_EQ(picture.pixel(0, 0), qRgba(30, 20, 10, 255));
    // Only the alpha of the key pixel is compared, not the colour beneath it.
    EXPECT_EQ(qAlpha(picture.pixel(1, 0)), 0);
    // The page's second row is row 1 of the picture, so this also shows that rows are not flipped.
    EXPECT_EQ(picture.pixel(0, 1), qRgba(255, 0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 1), qRgba(255, 255, 255, 255));
}

TEST_F(PdfSnapshotTest, ShadingFollowsTheInversionWithRedGreenBlueInThatOrder)
{
    // Monochrome greys by 0.299 red + 0.587 green + 0.114 blue: pure red (bytes
    // blue, green, red) gives 76 only when red goes first.
    OdDbUnderlayDrawContext context;
    context.monochrome = true;
    // 0.299 * 255 = 76.2 gives 76. With red and blue swapped the weight would be 0.114 and the
    // result 29.
    OdArray<OdUInt8> page = Page({{0, 0, 255}});
    OdSmartPtr<OdGiRasterImage> image;
    ASSERT_EQ(converter.ConvertPdfSnapshot(page, 1, 1, 0xFFFFFF, image, context), 0);
    EXPECT_EQ(std::vector<OdUInt8>(page.begin(), page.begin() + 4),
              (std::vector<OdUInt8>{76, 76, 76, 255}));

    // Black mirrored to white first, then shaded: white stays white in monochrome.
    context.adjustColorForBackground = true;
    // The page must be built anew, because the first conversion replaced its bytes with the
    // output.
    page = Page({{0, 0, 0}});
    ASSERT_EQ(converter.ConvertPdfSnapshot(page, 1, 1, 0, image, context), 0);
    EXPECT_EQ(std::vector<OdUInt8>(page.begin(), page.begin() + 4),
              (std::vector<OdUInt8>{255, 255, 255, 255}));
}

TEST_F(PdfSnapshotTest, EmptyPagesStillGetAnImage)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& size : sizes)
    {
        // The single byte 7 is a marker: an array that was resized or written to would show it,
        // while zero in either dimension must still count as success.
        OdArray<OdUInt8> page;
        page.append(7);
        OdSmartPtr<OdGiRasterImage> image;
        EXPECT_EQ(converter.ConvertPdfSnapshot(page, size.width, size.height, 0, image,
                                               OdDbUnderlayDrawContext()),
                  0);
        EXPECT_FALSE(image.isNull()) << size.width << " x " << size.height;
        EXPECT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0], 7) << "no pixel is touched";
    }
}

TEST_F(PdfSnapshotTest, AnArrayHoldingOnlyTheRenderedRowsGrowsToTheOutput)
{
    // Width 5: rows of 16 bytes in, 20 out.
    OdArray<OdUInt8> page = Page({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                  {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}});
    ASSERT_EQ(page.size(), 32u);
    OdSmartPtr<OdGiRasterImage> image;
    ASSERT_EQ(converter.ConvertPdfSnapshot(page, 5, 2, 0xFFFFFF, image, OdDbUnderlayDrawContext()),
              0);
    ASSERT_EQ(page.size(), 40u);
    // The last pixel is row 1, column 4, so it starts at 4 * (1 * 5 + 4) = 36.
    EXPECT_EQ(std::vector<OdUInt8>(page.begin() + 36, page.end()),
              (std::vector<OdUInt8>{33, 34, 35, 255}));
    // Output row 0 fills bytes 0 to 19, but input row 1 began at byte 16. Its first pixel survives
    // only if it is read before those bytes are overwritten.
    EXPECT_EQ(std::vector<OdUInt8>(page.begin() + 20, page.begin() + 24),
              (std::vector<OdUInt8>{21, 22, 23, 255}));
}

TEST_F(PdfSnapshotTest, ShortArraysAndNegativeSizesAreRefusedUntouched)
{
    // The eight bytes given with the negative sizes would be enough for a single pixel, so the
    // sign alone has to cause the refusal. For 65536 by 65536 the rendered rows take 3 * 2^32
    // bytes, which is 0 in 32-bit arithmetic; a size check done in 32 bits would accept the eight
    // bytes.
    const struct
    {
        int width;
        int height;
        unsigned int bytes;
    } refused[] = {
        {5, 2, 31},                                // one byte short of the rendered rows
        {1, 1, 3},                                 // the padding of the only row missing
        {-1, 1, 8}, {1, -1, 8}, {65536, 65536, 8}, // beyond what an array can address
    };
    for (const auto& r : refused)
    {
        OdArray<OdUInt8> page;
        for (unsigned int i = 0; i < r.bytes; ++i)
            page.append(OdUInt8(i));
        // The caller's image is set beforehand, so that a refusal which cleared or replaced it
        // would be noticed.
        const OdSmartPtr<OdGiRasterImage> before(CTqRasterImage::createObject().get());
        OdSmartPtr<OdGiRasterImage> image = before;
        EXPECT_EQ(converter.ConvertPdfSnapshot(page, r.width, r.height, 0, image,
                                               OdDbUnderlayDrawContext()),
                  eInvalidInput)
            << r.width << " x " << r.height << ", " << r.bytes << " bytes";
        EXPECT_EQ(page.size(), r.bytes);
        EXPECT_EQ(page[r.bytes - 1], OdUInt8(r.bytes - 1));
        EXPECT_EQ(image.get(), before.get());
    }
}

TEST_F(PdfSnapshotTest, ColourModelFunctions)
{
    // Hue of the primaries and lightness of greys.
    const struct
    {
        unsigned char rgb[3];
        double hsl[3];
    } toHsl[] = {
        {{255, 0, 0}, {0.0, 1.0, 0.5}},       {{0, 255, 0}, {1.0 / 3.0, 1.0, 0.5}},
        {{0, 0, 255}, {2.0 / 3.0, 1.0, 0.5}}, {{255, 0, 255}, {5.0 / 6.0, 1.0, 0.5}},
        {{51, 51, 51}, {0.0, 0.0, 0.2}},
    };
    for (const auto& c : toHsl)
    {
        double hsl[3];
        // These functions take red first, unlike the page bytes.
        CTqPdfSnapshotPE::RGBToHSL(c.rgb, hsl);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(hsl[i], c.hsl[i], 1e-12) << int(c.rgb[0]) << "," << int(c.rgb[1]) << ","
                                                 << int(c.rgb[2]) << " component " << i;
    }

    // The hue function's four pieces and its single wrap.
    const struct
    {
        double hue;
        double value;
    } pieces[] = {{0.1, 0.2 + 0.6 * 6 * 0.1},
                  {0.3, 0.8},
                  {0.5, 0.2 + 0.6 * (2.0 / 3.0 - 0.5) * 6},
                  {0.9, 0.2},
                  {-0.9, 0.2 + 0.6 * 6 * 0.1},
                  {1.3, 0.8}};
    for (const auto& p : pieces)
        EXPECT_NEAR(CTqPdfSnapshotPE::HueToRGB(0.2, 0.8, p.hue), p.value, 1e-12) << p.hue;

    // Without saturation every channel is the lightness byte, truncated.
    const double grey[3] = {0.7, 0.0, 0.999};
    unsigned char rgb[3] = {};
    CTqPdfSnapshotPE::HSLToRGB(grey, rgb);
    EXPECT_EQ(rgb[0], 254);
    EXPECT_EQ(rgb[1], 254);
    EXPECT_EQ(rgb[2], 254);
    // Red, green and blue are read at hue plus 1/3, hue and hue minus 1/3. Here these are 5/12,
    // 1/12 and, after the wrap, 3/4, giving 1, 0.5 and 0.
    const double orange[3] = {1.0 / 12.0, 1.0, 0.5};
    CTqPdfSnapshotPE::HSLToRGB(orange, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 127) << "127.5 truncated";
    EXPECT_EQ(rgb[2], 0);
}
} // namespace
