#pragma once
// Protocol extension of the underlay definitions (addX on
// OdDbUnderlayDefinition::desc()) through which the PDF-underlay module hands a
// rendered page to the host: rows of 24-bit blue-green-red pixels, each row padded
// to four bytes, become a four-byte raster image shown as the underlay.

#include <OdDb/OdDbUnderlayDrawContext.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdRxObject.h>

class OdDbPdfSnapshotPE : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbPdfSnapshotPE);

public:
    // pixels: in the rendered page, out the converted one; background: the display's
    // background (three low bytes); image: receives the new raster image. 0 when
    // the page was converted.
    virtual int ConvertPdfSnapshot(OdArray<OdUInt8>& pixels, int width, int height,
                                   unsigned int background, OdSmartPtr<OdGiRasterImage>& image,
                                   const OdDbUnderlayDrawContext& context) = 0;
};

using OdDbPdfSnapshotPEPtr = OdSmartPtr<OdDbPdfSnapshotPE>;
