#include <OdDb/GiFromDbTextStyle.h>

#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbFileSearchGeneration.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/TqDbRootExtension.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdResBuf.h>

#include "FileSearch.h"
#include "FileStamps.h"
#include "FontMapFile.h"
#include "GeoEntityUtil.h"
#include "GeoShapeFonts.h"
#include "TextStyleLooks.h"

#include <OdDb/OdDbText.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// The stored oblique angle (degrees, DXF group 50), read as stored.
const OdDbFieldDef kStoredOblique{OdDbTextStyleTableRecord::kMarker, 50, 0.0};

bool isTrueTypeFileName(const OdString& name)
{
    OdString lower = name;
    lower.makeLower();
    for (const wchar_t* ext : {L".ttf", L".ttc", L".otf"})
    {
        if (lower.right(4) == OdString(ext))
            return true;
    }
    return false;
}

// Typeface (1000) and flags word (1071) of the record's "ACAD" extended data.
bool trueTypeFace(const OdDbTextStyleTableRecord* pRecord, OdString& typeface, OdUInt32& flags)
{
    bool found = false;
    for (OdResBufPtr rb = pRecord->xData(OdString(L"ACAD")); !rb.isNull(); rb = rb->next())
    {
        if (rb->restype() == 1000 && typeface.isEmpty())
        {
            typeface = rb->getString();
            found = !typeface.isEmpty();
        }
        else if (rb->restype() == 1071)
            flags = OdUInt32(rb->getInt32());
    }
    return found;
}

void resolveTrueType(const OdDbTextStyleTableRecord* pRecord, OdString typeface, OdUInt32 flags,
                     OdGiTextStyle& style)
{
    OdTtfDescriptor wanted(typeface, pRecord->fileName());
    wanted.setFlags(flags);
    OdTtfDescriptor found;
    OdString path;
    CTqDbRootExtension* pHook = GetTqDbRootExtension();
    if (pHook != nullptr && pHook->findTrueTypeFont(wanted, found, path))
    {
        style.setFontFilePath(path);
        if (typeface.isEmpty())
            typeface = found.typeface();
    }
    else if (pHook != nullptr)
    {
        // A font that is not installed is the host's to substitute and to name; what it
        // picks is drawn instead, a TrueType font as such and a shape font (the
        // alternate font) as the style's shape font.
        OdDbDatabase* pDb = pRecord->database();
        OdDbBaseHostAppServices* pServices = pDb != nullptr ? pDb->appServices() : nullptr;
        const OdString requested = typeface.isEmpty() ? pRecord->fileName() : typeface;
        const OdString substitute =
            pServices != nullptr && !requested.isEmpty()
                ? pServices->getSubstituteFont(requested, kFontTypeTrueType)
                : OdString();
        OdTtfDescriptor bySubstitute(OdString(), substitute);
        bySubstitute.setFlags(flags);
        if (!substitute.isEmpty() && pHook->findTrueTypeFont(bySubstitute, found, path))
        {
            style.setFontFilePath(path);
            typeface = found.typeface();
        }
        else if (!substitute.isEmpty() && !isTrueTypeFileName(substitute))
        {
            const OdString shapeFont =
                pServices->findFile(substitute, pDb, OdDbBaseHostAppServices::kFontFile);
            if (!shapeFont.isEmpty())
            {
                style.setFontFilePath(shapeFont);
                return;
            }
        }
    }
    if (typeface.isEmpty())
        typeface = pRecord->fileName();
    style.setFont(typeface, wanted.isBold(), wanted.isItalic(), wanted.charSet(),
                  wanted.pitchAndFamily());
}

// A kept miss stays a miss; a kept file must still be there.
bool keptFontOnDisk(const OdString& path)
{
    return path.isEmpty() || oddb::internal::fileStamp(path).exists;
}

// Shape fonts and big fonts: the host names the file to load, or a substitute when
// it has none. A name with a folder is the host's own find; a bare name is searched
// like any font file. Shape files are searched as named.
OdString hostFontPath(OdDbBaseHostAppServices* pServices, OdDbDatabase* pDb, const OdString& name,
                      OdFontType type, OdDbBaseHostAppServices::FindFileHint hint)
{
    if (type == kFontTypeShape)
        return pServices->findFile(name, pDb, hint);
    // The host's font map comes before any search of the name itself: the person mapped
    // the font on purpose, whether the drawing's own font is there or not.
    const OdString mapped =
        oddb::internal::fontMapSubstitute(pServices->getFontMapFileName(), name);
    if (!mapped.isEmpty())
    {
        const OdString path = pServices->findFile(mapped, pDb, hint);
        if (!path.isEmpty())
            return path;
    }
    OdString chosen = pServices->getPreferableFont(name, type);
    if (chosen.isEmpty())
        chosen = pServices->getSubstituteFont(name, type);
    if (chosen.isEmpty())
        return OdString();
    if (chosen.find(L'/') >= 0)
        return chosen;
    return pServices->findFile(chosen, pDb, hint);
}

// The text styles of a drawing mostly name a few fonts, and a search that finds nothing
// looks in every support folder: a drawing of many styles searched for the same missing
// font once for each. A pair of names is searched once for each host, drawing folder and
// search count; every record naming it keeps the same answer.
class SharedFontSearches
{
public:
    using Key = std::tuple<const void*, std::wstring, bool, std::wstring, std::wstring>;
    struct Answer
    {
        OdString fontPath;
        OdString bigFontPath;
    };

    bool Find(OdUInt32 generation, const Key& key, Answer& answer)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        Expire(generation);
        const auto found = m_answers.find(key);
        if (found == m_answers.end())
            return false;
        answer = found->second;
        return true;
    }

    void Keep(OdUInt32 generation, const Key& key, const Answer& answer)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        Expire(generation);
        // A drawing of thousands of different font names keeps no more than this.
        constexpr size_t kMostKept = 4096;
        if (m_answers.size() >= kMostKept)
            m_answers.clear();
        m_answers[key] = answer;
    }

private:
    void Expire(OdUInt32 generation)
    {
        if (generation != m_generation)
        {
            m_answers.clear();
            m_generation = generation;
        }
    }

    std::mutex m_lock;
    OdUInt32 m_generation = 0;
    std::map<Key, Answer> m_answers;
};

SharedFontSearches& sharedFontSearches()
{
    static SharedFontSearches s_searches;
    return s_searches;
}

std::wstring fontSearchText(const OdString& text)
{
    return std::wstring(text.c_str(), size_t(text.getLength()));
}

// Shape fonts and big fonts through the host services that made the record's
// database; without them (a record outside a database) the paths stay empty. The
// answers are kept in the record until its font names change, the host's search
// changes or a found file goes.
void resolveShapeFonts(const OdDbTextStyleTableRecord* pRecord, OdGiTextStyle& style)
{
    OdDbDatabase* pDb = pRecord->database();
    OdDbBaseHostAppServices* pServices = pDb != nullptr ? pDb->appServices() : nullptr;
    if (pServices == nullptr)
        return;
    const OdString fileName = pRecord->fileName();
    const OdString bigFontFileName = pRecord->bigFontFileName();
    const bool shapeFile = pRecord->isShapeFile();
    OdDbTextStyleTableRecord::ResolvedFonts& kept = pRecord->resolvedFonts();
    const bool current = kept.valid && kept.pServices == pServices &&
                         kept.searchGeneration == odDbFileSearchGeneration() &&
                         kept.shapeFile == shapeFile && kept.fileName == fileName &&
                         kept.bigFontFileName == bigFontFileName && keptFontOnDisk(kept.fontPath) &&
                         keptFontOnDisk(kept.bigFontPath);
    if (!current)
    {
        const OdDbBaseHostAppServices::FindFileHint hint =
            shapeFile ? OdDbBaseHostAppServices::kCompiledShapeFile
                      : OdDbBaseHostAppServices::kFontFile;
        OdDbTextStyleTableRecord::ResolvedFonts fresh;
        fresh.pServices = pServices;
        fresh.searchGeneration = odDbFileSearchGeneration();
        fresh.shapeFile = shapeFile;
        fresh.fileName = fileName;
        fresh.bigFontFileName = bigFontFileName;
        const SharedFontSearches::Key key{
            pServices, fontSearchText(oddb::internal::folderOf(pDb->getFilename())), shapeFile,
            fontSearchText(fileName), fontSearchText(bigFontFileName)};
        SharedFontSearches::Answer answer;
        if (!sharedFontSearches().Find(fresh.searchGeneration, key, answer) ||
            !keptFontOnDisk(answer.fontPath) || !keptFontOnDisk(answer.bigFontPath))
        {
            answer = SharedFontSearches::Answer();
            if (!fileName.isEmpty())
                answer.fontPath = hostFontPath(pServices, pDb, fileName,
                                               shapeFile ? kFontTypeShape : kFontTypeShx, hint);
            if (!bigFontFileName.isEmpty())
                answer.bigFontPath = hostFontPath(pServices, pDb, bigFontFileName, kFontTypeBig,
                                                  OdDbBaseHostAppServices::kFontFile);
            sharedFontSearches().Keep(fresh.searchGeneration, key, answer);
        }
        fresh.fontPath = answer.fontPath;
        fresh.bigFontPath = answer.bigFontPath;
        fresh.valid = true;
        kept = fresh;
    }
    style.setFontFilePath(kept.fontPath);
    style.setBigFontFilePath(kept.bigFontPath);
}
} // namespace

void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRecord, OdGiTextStyle& style)
{
    if (pRecord == nullptr)
        return;
    style = OdGiTextStyle();
    style.setStyleName(pRecord->getName());
    style.setFileName(pRecord->fileName());
    style.setBigFontFileName(pRecord->bigFontFileName());
    style.setTextSize(pRecord->textSize());
    style.setXScale(pRecord->xScale());
    style.setObliquingAngle(oddbgeo::toRadians(pRecord->fieldReal(kStoredOblique)));
    style.setBackward(pRecord->isBackwards());
    style.setUpsideDown(pRecord->isUpsideDown());
    style.setVertical(pRecord->isVertical());
    style.setShapeLoaded(pRecord->isShapeFile());

    OdString typeface;
    OdUInt32 flags = 0;
    if (trueTypeFace(pRecord, typeface, flags) || isTrueTypeFileName(pRecord->fileName()))
        resolveTrueType(pRecord, typeface, flags, style);
    else
        resolveShapeFonts(pRecord, style);
}

namespace
{
// The looks read on this thread while a scope lives there.
struct KeptLooks
{
    struct Entry
    {
        OdDbDatabase* database = nullptr;
        OdString styleName;
        oddb::internal::TextStyleLook look;
    };
    int scopes = 0;
    // Drawings have few styles: a short list, the last one found asked first.
    std::vector<std::unique_ptr<Entry>> entries;
    std::size_t last = 0;
};

thread_local KeptLooks t_keptLooks;

void readTextStyleLook(const OdDbText& text, oddb::internal::TextStyleLook& look)
{
    look = oddb::internal::TextStyleLook();
    const OdDbObjectId styleId = text.textStyle();
    if (!styleId.isNull())
    {
        const OdDbObjectPtr record = styleId.openObject(OdDb::kForRead);
        giFromDbTextStyle(OdDbTextStyleTableRecord::cast(record.get()).get(), look.style);
    }
    if (look.style.isShxFont() && !look.style.isShape())
        look.font = oddbgeo::shapeFontAt(look.style.fontFilePath());
}
} // namespace

OdDbTextStyleWalkScope::OdDbTextStyleWalkScope()
{
    ++t_keptLooks.scopes;
}

OdDbTextStyleWalkScope::~OdDbTextStyleWalkScope()
{
    if (--t_keptLooks.scopes == 0)
    {
        t_keptLooks.entries.clear();
        t_keptLooks.last = 0;
    }
}

namespace oddb::internal
{
TextStyleLook& textStyleLook(const OdDbText& text, TextStyleLook& scratch)
{
    KeptLooks& kept = t_keptLooks;
    if (kept.scopes == 0)
    {
        readTextStyleLook(text, scratch);
        return scratch;
    }
    OdDbDatabase* const database = text.database();
    const OdString styleName = text.textStyleName();
    const auto matches = [&](const KeptLooks::Entry& entry)
    { return entry.database == database && entry.styleName == styleName; };
    if (kept.last < kept.entries.size() && matches(*kept.entries[kept.last]))
        return kept.entries[kept.last]->look;
    for (std::size_t i = 0; i < kept.entries.size(); ++i)
        if (matches(*kept.entries[i]))
        {
            kept.last = i;
            return kept.entries[i]->look;
        }
    auto entry = std::make_unique<KeptLooks::Entry>();
    entry->database = database;
    entry->styleName = styleName;
    readTextStyleLook(text, entry->look);
    kept.entries.push_back(std::move(entry));
    kept.last = kept.entries.size() - 1;
    return kept.entries.back()->look;
}
} // namespace oddb::internal
