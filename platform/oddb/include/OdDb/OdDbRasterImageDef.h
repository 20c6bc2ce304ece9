#pragma once
// IMAGEDEF object: the picture file a raster image shows and its size in pixels
// ("AcDbRasterImageDef" section: 90 class version, 1 file name, 10 size in pixels,
// 11 size of one pixel in drawing units, 280 loaded, 281 resolution units). The
// definitions live in the "ACAD_IMAGE_DICT" dictionary of the named-objects
// dictionary; the images that show one point at it.

#include <OdDb/OdDbObject.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGi/OdGiRasterImage.h>

class OdDbDatabase;

class OdDbRasterImageDef : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbRasterImageDef);

public:
    static constexpr const OdChar* kMarker = L"AcDbRasterImageDef";
    OdDbRasterImageDef();

    // The image dictionary of the drawing; the null id when it has none yet.
    static OdDbObjectId imageDictionary(OdDbDatabase* database);
    // The image dictionary, made in the named-objects dictionary when missing.
    static OdDbObjectId createImageDictionary(OdDbDatabase* database);
    // A key for the file not yet used in the dictionary: the file's base name, with
    // "_1", "_2", ... added while that is taken.
    static OdString suggestName(const OdDbObjectId& imageDictionary, const OdString& filePath);

    OdString sourceFileName() const;
    void setSourceFileName(const OdString& path);
    // Width and height in pixels; zero until set.
    OdGeVector2d size() const;
    void setSize(const OdGeVector2d& pixels);

    // The picture of the source file, read from a local file at first use and kept
    // while the name stays; null when the file does not read as a picture.
    OdGiRasterImagePtr image() const;

private:
    mutable OdGiRasterImagePtr m_image;
    mutable OdString m_imageFrom;
    mutable bool m_imageTried = false;
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
