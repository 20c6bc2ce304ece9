#include "cadlib/TqPdfSnapshotPE.h"

#include <Tq/CTqRasterImage.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdColorAdjuster.h>
#include <OdRoot/OdResult.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
constexpr double kPdfSnapOneThird = 1.0 / 3.0;
constexpr double kPdfSnapTwoThirds = 2.0 / 3.0;
// Four-byte blue-green-red-alpha pixels, as the raster image takes them.
constexpr int kPdfSnapPixelFormat = 5;
// The key colour: a pixel of three bytes 254 becomes transparent.
constexpr OdUInt8 kPdfSnapKey = 254;

double pdfSnapWrapped(double value)
{
    if (value < 0.0)
        return value + 1.0;
    if (value > 1.0)
        return value - 1.0;
    return value;
}

bool pdfSnapDark(unsigned int background)
{
    return (background & 0x80U) == 0 && (background & 0x8000U) == 0 &&
           (background & 0x800000U) == 0;
}
} // namespace

double CTqPdfSnapshotPE::HueToRGB(double m1, double m2, double hue)
{
    const double h = pdfSnapWrapped(hue);
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (kPdfSnapTwoThirds - h) * 6.0;
    return m1;
}

void CTqPdfSnapshotPE::HSLToRGB(const double* hsl, unsigned char* rgb)
{
    const double h = hsl[0];
    const double s = hsl[1];
    const double l = hsl[2];
    if (s == 0.0)
    {
        const auto grey = static_cast<unsigned char>(l * 255.0);
        rgb[0] = rgb[1] = rgb[2] = grey;
        return;
    }
    const double m2 = l < 0.5 ? l * (s + 1.0) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    rgb[0] = static_cast<unsigned char>(HueToRGB(m1, m2, h + kPdfSnapOneThird) * 255.0);
    rgb[1] = static_cast<unsigned char>(HueToRGB(m1, m2, h) * 255.0);
    rgb[2] = static_cast<unsigned char>(HueToRGB(m1, m2, h - kPdfSnapOneThird) * 255.0);
}

void CTqPdfSnapshotPE::RGBToHSL(const unsigned char* rgb, double* hsl)
{
    const double r = rgb[0] / 255.0;
    const double g = rgb[1] / 255.0;
    const double b = rgb[2] / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2.0;
    hsl[2] = l;
    if (max == min)
    {
        hsl[0] = hsl[1] = 0.0;
        return;
    }
    const double delta = max - min;
    hsl[1] = l < 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
    const auto d = [max, delta](double x) { return ((max - x) / 6.0 + delta / 2.0) / delta; };
    double h = 0.0;
    if (r == max)
        h = d(b) - d(g);
    else if (g == max)
        h = kPdfSnapOneThird + d(r) - d(b);
    else
        h = kPdfSnapTwoThirds + d(g) - d(r);
    hsl[0] = pdfSnapWrapped(h);
}

int CTqPdfSnapshotPE::ConvertPdfSnapshot(OdArray<OdUInt8>& pixels, int width, int height,
                                         unsigned int background,
                                         OdSmartPtr<OdGiRasterImage>& image,
                                         const OdDbUnderlayDrawContext& context)
{
    if (width < 0 || height < 0)
        return eInvalidInput;
    const std::uint64_t w = std::uint64_t(width);
    const std::uint64_t rows = std::uint64_t(height);
    const std::uint64_t inStride = 3 * w + (4 - (3 * w) % 4) % 4;
    const std::uint64_t outSize = 4 * w * rows;
    if (outSize > std::numeric_limits<OdArray<OdUInt8>::size_type>::max())
        return eInvalidInput;
    if (std::uint64_t(pixels.size()) < inStride * rows)
        return eInvalidInput;
    if (std::uint64_t(pixels.size()) < outSize)
        pixels.resize(OdArray<OdUInt8>::size_type(outSize));

    const OdColorAdjuster adjuster(context.monochrome, double(context.contrast),
                                   double(context.fade), background);
    const bool shade = adjuster.isNeedToCompute();
    const bool invert = pdfSnapDark(background) && context.adjustColorForBackground;
    OdUInt8* data = pixels.begin();
    for (std::uint64_t y = rows; y-- > 0;)
        for (std::uint64_t x = w; x-- > 0;)
        {
            const OdUInt8* in = data + y * inStride + 3 * x;
            OdUInt8 bytes[3] = {in[0], in[1], in[2]};
            OdUInt8* out = data + 4 * (y * w + x);
            const bool key =
                bytes[0] == kPdfSnapKey && bytes[1] == kPdfSnapKey && bytes[2] == kPdfSnapKey;
            if (invert)
            {
                double hsl[3];
                RGBToHSL(bytes, hsl);
                hsl[2] = 1.0 - hsl[2];
                HSLToRGB(hsl, bytes);
            }
            if (shade)
                adjuster.computeShadedColorRGB(bytes[2], bytes[1], bytes[0]);
            out[0] = bytes[0];
            out[1] = bytes[1];
            out[2] = bytes[2];
            out[3] = key ? 0 : 255;
        }

    CTqSystemServices* services = GetTqSystemServices();
    image = services != nullptr ? services->CreateRasterImage() : OdSmartPtr<OdGiRasterImage>();
    if (auto* raster = dynamic_cast<CTqRasterImage*>(image.get()))
        raster->SetPixels(pixels, width, height, kPdfSnapPixelFormat);
    return eOk;
}
