#pragma once
// The kernel's raster image: a graphics-system raster image that holds a picture
// together with the mode it was handed with. The raster-services module makes them;
// the services object fills one with a drawable preview.

#include <Tq/TqExport.h>

#include <OdGi/OdGiRasterImage.h>
#include <OdRoot/OdArray.h>

class VOVUVOZI_EXPORT CTqRasterImage : public OdGiRasterImage
{
public:
    // A new, empty image held by the caller.
    static OdSmartPtr<CTqRasterImage> createObject();

    // The picture and how it was made (4: drawn by the program).
    void SetImage(const QImage& image, int mode);
    int GetMode() const { return m_mode; }
    // A picture from rows of pixels without padding, the first width x height pixels
    // of pixels copied. Format 5: four bytes a pixel, blue, green, red and alpha.
    // Another format, or an array too short, gives an empty picture; so does a
    // width or height of 0.
    void SetPixels(const OdArray<OdUInt8>& pixels, int width, int height, int format);

private:
    int m_mode = 0;
};

using CTqRasterImagePtr = OdSmartPtr<CTqRasterImage>;
