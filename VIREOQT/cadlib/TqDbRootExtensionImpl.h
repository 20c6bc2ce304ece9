#pragma once
// The program's hook into the database root: TrueType fonts are looked up in the
// kernel's TrueType font database, and so is the index of a face inside a collection
// file; text drawing, the text engine and fallback fonts are left to the library.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdDb/TqDbRootExtension.h>

class CTqDbRootExtensionImpl : public CTqDbRootExtension
{
public:
    CTqDbRootExtensionImpl() = default;
    ~CTqDbRootExtensionImpl() override = default;

    // Index of the descriptor's face in a ".ttc" file; 0 for any other file or when
    // the file holds no such face.
    int getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor& descriptor) override;
    // The installed face for the descriptor; a descriptor without typeface is tried
    // again with its file name (less ".ttf" or ".ttc") as typeface. The found
    // descriptor keeps the given character set, and the given style bits when a
    // typeface was given.
    bool findTrueTypeFont(const OdTtfDescriptor& descriptor, OdTtfDescriptor& found,
                          OdString& filePath) override;
    bool drawText(OdGiCommonDraw* pDraw, OdGePoint3d& position, const wchar_t* text, int length,
                  const OdGiTextStyle* pStyle, unsigned int flags) override;
    bool drawText(OdGiConveyorGeometry* pGeometry, const OdGePoint3d& position,
                  const OdGeVector3d& u, const OdGeVector3d& v, const wchar_t* text, int length,
                  bool raw, const OdGiTextStyle* pStyle, const OdGeVector3d* pExtrusion) override;
    void* GetTqTextEngine() override;
    OdFontPtr GetFallbackFont(OdTrueTypeFont* pFont, const wchar_t* text, int length) override;
    OdFontPtr GetFallbackFont(OdFont* pFont, OdFont* pBigFont, const wchar_t* text, int length,
                              bool flag) override;
};
