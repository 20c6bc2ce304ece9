#include "GeoShapeFonts.h"

#include "FileStamps.h"
#include "GeoEntityUtil.h"
#include "GeoShapeStrokes.h"

#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdShxFont.h>
#include <OdGi/OdGiTextStyle.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace oddbgeo
{

namespace
{
struct KeptShapeFile
{
    oddb::internal::FileStamp stamp;
    std::shared_ptr<OdShxFont> font; // null: the file does not load
};

} // namespace

// Loaded again when the file changed on disk. Drawing on several threads asks at once.
std::shared_ptr<OdShxFont> shapeFontAt(const OdString& path)
{
    static std::mutex lock;
    static std::map<std::wstring, KeptShapeFile> kept;
    const oddb::internal::FileStamp stamp = oddb::internal::fileStamp(path);
    if (!stamp.regular)
        return nullptr;
    const std::lock_guard<std::mutex> guard(lock);
    KeptShapeFile& entry = kept[std::wstring(path.c_str())];
    if (entry.stamp == stamp)
        return entry.font;
    entry.stamp = stamp;
    auto font = std::make_shared<OdShxFont>();
    entry.font = font->load(path) ? font : nullptr;
    return entry.font;
}

namespace
{
// The first shape-file style's font that holds the name.
std::shared_ptr<OdShxFont> shapeFontHolding(OdDbDatabase* database, const OdString& name,
                                            OdUInt16& code)
{
    if (database == nullptr || name.isEmpty())
        return nullptr;
    const OdDbObjectPtr object = database->getTextStyleTableId().openObject();
    const OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(object.get());
    if (table.isNull())
        return nullptr;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step())
    {
        const OdDbObjectPtr recordObject = it->getRecordId().openObject();
        const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(recordObject.get());
        if (record.isNull() || !record->isShapeFile())
            continue;
        OdGiTextStyle style;
        giFromDbTextStyle(record.get(), style);
        std::shared_ptr<OdShxFont> font = shapeFontAt(style.fontFilePath());
        if (font != nullptr && font->findShape(name, code))
            return font;
    }
    return nullptr;
}
} // namespace

std::vector<std::vector<OdGePoint3d>> shapeWorldStrokes(const OdDbShape& shape)
{
    std::vector<std::vector<OdGePoint3d>> world;
    OdUInt16 code = 0;
    const std::shared_ptr<OdShxFont> font = shapeFontHolding(shape.database(), shape.name(), code);
    if (font == nullptr)
        return world;
    const std::vector<ShapeStroke> strokes =
        shapeStrokes(code, [&font](OdUInt16 c) { return font->shapeBytes(c); });
    const double scale = shape.size() / (font->above() > 0 ? double(font->above()) : 1.0);
    const double slant = std::tan(shape.oblique());
    const double width = shape.widthFactor();
    const double cosR = std::cos(shape.rotation());
    const double sinR = std::sin(shape.rotation());
    const OdGeVector3d normal = shape.normal();
    const OdGePoint3d origin = wcsToOcs(normal, shape.position());
    for (const ShapeStroke& stroke : strokes)
    {
        std::vector<OdGePoint3d>& out = world.emplace_back();
        for (const OdGePoint2d& p : stroke)
        {
            const double y = p.y * scale;
            const double x = p.x * scale * width + y * slant;
            out.push_back(ocsToWcs(normal, OdGePoint3d(origin.x + x * cosR - y * sinR,
                                                       origin.y + x * sinR + y * cosR, origin.z)));
        }
    }
    return world;
}

std::shared_ptr<OdShxFont> shapeFontNamed(OdDbDatabase* database, const std::wstring& name)
{
    OdDbBaseHostAppServices* services = database != nullptr ? database->appServices() : nullptr;
    if (services == nullptr || name.empty())
        return nullptr;
    const OdString found = services->findFile(OdString(name.c_str(), int(name.size())), database,
                                              OdDbBaseHostAppServices::kFontFile);
    return shapeFontAt(found);
}

std::vector<ShapeStroke> shapeTextStrokes(const OdShxFont& font, const std::wstring& text,
                                          double height, double widthFactor, double oblique,
                                          double advance)
{
    std::vector<ShapeStroke> placed;
    const double scale = height / (font.above() > 0 ? double(font.above()) : 1.0);
    const double slant = std::tan(oblique);
    const auto definitionOf = [&font](OdUInt16 c) { return font.shapeBytes(c); };
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] > 0xFFFF || font.shapeBytes(OdUInt16(text[i])) == nullptr)
            continue;
        for (ShapeStroke& stroke : shapeStrokes(OdUInt16(text[i]), definitionOf))
        {
            for (OdGePoint2d& p : stroke)
                p = OdGePoint2d(double(i) * advance + p.x * scale * widthFactor +
                                    p.y * scale * slant,
                                p.y * scale);
            placed.push_back(std::move(stroke));
        }
    }
    return placed;
}

} // namespace oddbgeo
