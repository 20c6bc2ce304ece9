#pragma once
// Hook of the program into the database root: TrueType font look-ups and the text
// services. The program sets one instance with SetTqDbRootExtension while the
// library runs; every base answer is 0, false or null.

#include <OdDb/OdFont.h>
#include <OdDb/OdTrueTypeFont.h>
#include <OdDb/OdTtfDescriptor.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

class OdGiCommonDraw;
class OdGiConveyorGeometry;
class OdGiTextStyle;

class CTqDbRootExtension
{
public:
    CTqDbRootExtension();
    virtual ~CTqDbRootExtension();

    // Slots in this order.
    // Index of the face inside a TrueType collection file.
    virtual int getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor& descriptor);
    // The installed font for the descriptor: its descriptor and file path.
    virtual bool findTrueTypeFont(const OdTtfDescriptor& descriptor, OdTtfDescriptor& found,
                                  OdString& filePath);
    virtual bool drawText(OdGiCommonDraw* pDraw, OdGePoint3d& position, const wchar_t* text,
                          int length, const OdGiTextStyle* pStyle, unsigned int flags);
    virtual bool drawText(OdGiConveyorGeometry* pGeometry, const OdGePoint3d& position,
                          const OdGeVector3d& u, const OdGeVector3d& v, const wchar_t* text,
                          int length, bool raw, const OdGiTextStyle* pStyle,
                          const OdGeVector3d* pExtrusion);
    virtual void* GetTqTextEngine();
    virtual OdFontPtr GetFallbackFont(OdTrueTypeFont* pFont, const wchar_t* text, int length);
    virtual OdFontPtr GetFallbackFont(OdFont* pFont, OdFont* pBigFont, const wchar_t* text,
                                      int length, bool flag);
};

void SetTqDbRootExtension(CTqDbRootExtension* pExtension);
// The hook set by the program, or null.
CTqDbRootExtension* GetTqDbRootExtension();
