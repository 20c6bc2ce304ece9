#include "cadlib/TqDbRootExtensionImpl.h"

#include <Tq/CTqTTFDatabase.h>

#include <OdDb/OdTtfDescriptor.h>

namespace
{
constexpr int kDbRootExtensionSuffixLength = 4;

// Whether the last four characters of name are suffix, in any letter case.
bool dbRootExtensionEndsWith(const OdString& name, const wchar_t* suffix)
{
    return name.getLength() >= kDbRootExtensionSuffixLength &&
           name.right(kDbRootExtensionSuffixLength).iCompare(suffix) == 0;
}

// The typeface a bare font file name stands for: the whole name without a dot, the
// name less ".ttf" or ".ttc"; empty for any other name.
OdString dbRootExtensionTypefaceOf(const OdString& fileName)
{
    if (fileName.find(L'.') < 0)
        return fileName;
    if (dbRootExtensionEndsWith(fileName, L".TTF") || dbRootExtensionEndsWith(fileName, L".TTC"))
        return fileName.left(fileName.getLength() - kDbRootExtensionSuffixLength);
    return OdString();
}
} // namespace

int CTqDbRootExtensionImpl::getTTCFontIndex(const OdString& fileName,
                                            const OdTtfDescriptor& descriptor)
{
    if (!dbRootExtensionEndsWith(fileName, L".TTC"))
        return 0;
    CTqTTFDatabase* database = CTqTTFDatabase::instance();
    if (database == nullptr)
        return 0;
    if (const CTqTTFStyle* style = database->findByDescriptor(descriptor, true);
        style != nullptr && style->isFromFile(fileName))
        return style->index;
    OdTtfDescriptor inFile(descriptor);
    inFile.setFileName(fileName);
    const CTqTTFStyle* style = database->findByDescriptor(inFile, true);
    return style != nullptr && style->isFromFile(fileName) ? style->index : 0;
}

bool CTqDbRootExtensionImpl::findTrueTypeFont(const OdTtfDescriptor& descriptor,
                                              OdTtfDescriptor& found, OdString& filePath)
{
    CTqTTFDatabase* database = CTqTTFDatabase::instance();
    if (database == nullptr)
        return false;
    const CTqTTFStyle* style = database->findByDescriptor(descriptor, false);
    if (style == nullptr && descriptor.typeface().isEmpty() && !descriptor.fileName().isEmpty())
    {
        const OdString typeface = dbRootExtensionTypefaceOf(descriptor.fileName());
        if (!typeface.isEmpty())
        {
            OdTtfDescriptor byName(descriptor);
            byName.setTypeFace(typeface);
            style = database->findByDescriptor(byName, false);
        }
    }
    if (style == nullptr)
        return false;
    const bool typefaceGiven = !descriptor.typeface().isEmpty();
    if (&found != &descriptor)
        found = descriptor;
    found.setFileName(style->fileName);
    found.setTypeFace(style->typeface);
    if (!typefaceGiven)
    {
        found.setBold(style->bold);
        found.setItalic(style->italic);
        found.setPitchAndFamily(style->pitchAndFamily);
    }
    filePath = style->fullPath;
    return true;
}

bool CTqDbRootExtensionImpl::drawText(OdGiCommonDraw*, OdGePoint3d&, const wchar_t*, int,
                                      const OdGiTextStyle*, unsigned int)
{
    return false;
}

bool CTqDbRootExtensionImpl::drawText(OdGiConveyorGeometry*, const OdGePoint3d&,
                                      const OdGeVector3d&, const OdGeVector3d&, const wchar_t*,
                                      int, bool, const OdGiTextStyle*, const OdGeVector3d*)
{
    return false;
}

void* CTqDbRootExtensionImpl::GetTqTextEngine()
{
    return nullptr;
}

OdFontPtr CTqDbRootExtensionImpl::GetFallbackFont(OdTrueTypeFont*, const wchar_t*, int)
{
    return OdFontPtr();
}

OdFontPtr CTqDbRootExtensionImpl::GetFallbackFont(OdFont*, OdFont*, const wchar_t*, int, bool)
{
    return OdFontPtr();
}
