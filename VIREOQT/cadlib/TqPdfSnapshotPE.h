#pragma once
// The program's side of PDF underlays: a page rendered by the PDF-underlay module
// becomes a four-byte raster image with the key colour transparent, its lightness
// mirrored on dark backgrounds when the underlay asks for it, and the underlay's
// contrast, fade and monochrome applied. Registered with the underlay definitions'
// class while the CAD library runs; the module calls ConvertPdfSnapshot.

#include <OdDb/OdDbPdfSnapshotPE.h>
#include <OdRoot/OdStaticRxObject.h>

class CTqPdfSnapshotPE : public OdStaticRxObject<OdDbPdfSnapshotPE>
{
public:
    // Works in place, from the last pixel back, so that no output overwrites input
    // not yet read; an array shorter than the output grows to 4 x width x height
    // bytes first. 0 on success (a page without pixels still gets its image);
    // eInvalidInput, with the array and the image untouched, for negative sizes, a
    // page too large to address or an array shorter than the rendered rows.
    int ConvertPdfSnapshot(OdArray<OdUInt8>& pixels, int width, int height, unsigned int background,
                           OdSmartPtr<OdGiRasterImage>& image,
                           const OdDbUnderlayDrawContext& context) override;

    // The colour model: HSL with every component in [0, 1]. Bytes become components
    // by dividing by 255 and come back truncated, never rounded.
    static void RGBToHSL(const unsigned char* rgb, double* hsl);
    static void HSLToRGB(const double* hsl, unsigned char* rgb);
    static double HueToRGB(double m1, double m2, double hue);
};
