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

    // The local file the picture is read from: an absolute name as it stands, a
    // relative one from the drawing's folder first; else (and for an absolute name
    // that is gone) what the host's file search finds for an image file, which looks
    // in the drawing's folder and the support files. Empty when none is found or the
    // name is an address (nothing is fetched from elsewhere).
    OdString resolvedFileName() const;
    // The name resolvedFileName hands to the host's file search for a source file
    // name: backslashes of Windows paths as slashes, unless a file has the name as
    // it stands.
    static OdString searchedName(const OdString& sourceFileName);
    // Why the picture cannot be shown, in words to follow "is not shown: "; empty
    // when its file is found and reads as a picture of a size that can be held.
    OdString unreadableReason() const;
    // The picture of the source file, read from a local file at first use and kept
    // while the name stays; null when the file does not read as a picture.
    OdGiRasterImagePtr image() const;

private:
    mutable OdGiRasterImagePtr m_image;
    mutable OdString m_imageFrom;
    mutable bool m_imageTried = false;
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
