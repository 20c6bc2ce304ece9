#pragma once
// The kernel's raster image: a graphics-system raster image that holds a picture
// together with the mode it was handed with. The raster-services module makes them;
// the services object fills one with a drawable preview.

#include <Tq/TqExport.h>

#include <OdGi/OdGiRasterImage.h>

class VOVUVOZI_EXPORT CTqRasterImage : public OdGiRasterImage
{
public:
    // A new, empty image held by the caller.
    static OdSmartPtr<CTqRasterImage> createObject();

    // The picture and how it was made (4: drawn by the program).
    void SetImage(const QImage& image, int mode);
    int GetMode() const { return m_mode; }

private:
    int m_mode = 0;
};

using CTqRasterImagePtr = OdSmartPtr<CTqRasterImage>;
