/*
 * Keeps a list of the TrueType faces known to fontconfig and finds a face by descriptor, file or
 * family name. The list is read on the first lookup; adding a font file only marks it stale, and
 * the next lookup reads it again. Answers to descriptor lookups are remembered in m_found as
 * pointers into the list, so both are emptied together. One mutex, m_lock, guards the list, the
 * answers and the m_loaded mark. The database owns the styles, so a returned pointer holds only
 * until the list is read again.
 */
#include <Tq/CTqTTFDatabase.h>
#include <Tq/TqSHXUtils.h>

#include "KernelState.h"

#include <StandIn/CallLog.h>

#include <OdDb/OdTtfDescriptor.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace
{
// The length is passed on, so the conversion does not depend on a terminator.
QString ttfDatabaseText(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

OdString ttfDatabaseOdText(const QString& text)
{
    return OdString(text.toStdWString().c_str());
}

bool ttfDatabaseSame(const OdString& a, const OdString& b)
{
    return ttfDatabaseText(a).compare(ttfDatabaseText(b), Qt::CaseInsensitive) == 0;
}

// Windows pitch values of the descriptor's low byte.
constexpr int kTtfFixedPitch = 1;
constexpr int kTtfVariablePitch = 2;
} // namespace

// A name with a folder is compared as an absolute path, case included and with symbolic links left
// unresolved. A bare name is compared with the file name alone, ignoring case, so "Arial.ttf"
// matches a face in any folder whose file is "arial.ttf".
bool CTqTTFStyle::isFromFile(const OdString& file) const
{
    const QString name = ttfDatabaseText(file);
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).absoluteFilePath() == QFileInfo(ttfDatabaseText(fullPath)).absoluteFilePath();
    return ttfDatabaseSame(file, fileName);
}

bool CTqTTFDatabase::loadFontConfig()
{
    // This switch in the kernel state makes the load report failure without asking fontconfig.
    if (tqkernel::state().fontConfigFails)
        return false;
    return FcInit() == FcTrue;
}

// The one object is built on first use. The load is checked on each call, so callers must be ready
// for null every time.
CTqTTFDatabase* CTqTTFDatabase::instance()
{
    static CTqTTFDatabase s_database;
    return loadFontConfig() ? &s_database : nullptr;
}

bool CTqTTFDatabase::addFontFile(const OdString& path)
{
    // fontconfig wants the path as bytes in the file system's encoding; the array must outlive the
    // call that reads it.
    const QByteArray file = QFile::encodeName(ttfDatabaseText(path));
    const std::lock_guard<std::mutex> guard(m_lock);
    if (FcConfigAppFontAddFile(FcConfigGetCurrent(),
                               reinterpret_cast<const FcChar8*>(file.constData())) != FcTrue)
        return false;
    // Only a successful add makes the list stale. The old answers in m_found may stay for now,
    // because lookups rebuild the list before they consult them.
    m_loaded = false;
    return true;
}

// Takes no lock itself: the caller must already hold m_lock, as the lookups here do.
void CTqTTFDatabase::loadStyles()
{
    m_found.clear();
    m_styles.clear();
    // An empty pattern matches every font. The object set decides which properties come back, so
    // any further property read below must be added there too.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                            FC_SPACING, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
    {
        FcPattern* font = fonts->fonts[i];
        FcChar8* format = nullptr;
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // Faces in another format, or without a family or file, are skipped. The strings belong to
        // the pattern, so they are copied into the style before the font set is destroyed.
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            QByteArray(reinterpret_cast<const char*>(format)) != "TrueType" ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // A property that cannot be read leaves its default: first face, regular, upright,
        // proportional.
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        auto style = std::make_unique<CTqTTFStyle>();
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        style->typeface = ttfDatabaseOdText(QString::fromUtf8(reinterpret_cast<const char*>(family)));
        style->fullPath = ttfDatabaseOdText(path);
        style->fileName = ttfDatabaseOdText(QFileInfo(path).fileName());
        // Weights from bold upward count as bold, so a demi-bold face does not; any slant other
        // than roman counts as italic.
        style->bold = weight >= FC_WEIGHT_BOLD;
        style->italic = slant != FC_SLANT_ROMAN;
        style->pitchAndFamily = spacing == FC_MONO ? kTtfFixedPitch : kTtfVariablePitch;
        // Only the low 16 bits are the face number within the file, so 0x20001 is kept as 1.
        style->index = index & 0xFFFF;
        m_styles.push_back(std::move(style));
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Set even when nothing was found, so an empty list is not read again until a font file is
    // added.
    m_loaded = true;
}

const CTqTTFStyle* CTqTTFDatabase::findByDescriptor(const OdTtfDescriptor& descriptor,
                                                    bool preferFile)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_loaded)
        loadStyles();
    // A typeface takes precedence: the file name selects candidates only when no typeface is
    // given.
    const bool byTypeface = !descriptor.typeface().isEmpty();
    if (!byTypeface && descriptor.fileName().isEmpty())
        return nullptr;
    // A relative path with a folder is taken from the current folder, which may change:
    // its answer is not kept.
    const OdString& file = descriptor.fileName();
    const bool keep = file.find(L'/') < 0 || (file.getLength() > 0 && file.c_str()[0] == L'/');
    std::wstring key;
    if (keep)
    {
        // Everything that influences the choice goes into the key, so a new criterion in the
        // scoring needs a place here as well.
        key = std::wstring(descriptor.typeface().c_str()) + L'\n' + file.c_str() + L'\n' +
              (descriptor.isBold() ? L'b' : L'-') + (descriptor.isItalic() ? L'i' : L'-') +
              (preferFile ? L'f' : L'-');
        const auto found = m_found.find(key);
        // The remembered answer may be null, so a failed search is not repeated either.
        if (found != m_found.end())
            return found->second;
    }
    const CTqTTFStyle* best = nullptr;
    int bestScore = -1;
    for (const auto& style : m_styles)
    {
        if (byTypeface ? !ttfDatabaseSame(style->typeface, descriptor.typeface())
                       : !style->isFromFile(descriptor.fileName()))
            continue;
        // Style first, then the file, then the first face of a file.
        int score = (style->bold == descriptor.isBold() ? 8 : 0) +
                    (style->italic == descriptor.isItalic() ? 4 : 0);
        // The weights 8, 4, 2 and 1 each outweigh all smaller ones together. Asked for bold
        // upright, a bold upright first face scores 8 + 4 + 1 = 13, a regular one 4 + 1 = 5.
        if (preferFile && style->isFromFile(descriptor.fileName()))
            score += 2;
        if (style->index == 0)
            score += 1;
        // Only a higher score replaces the best, so of equal faces the first in the list wins.
        // Starting from -1 lets even a score of 0 be taken.
        if (score > bestScore)
        {
            best = style.get();
            bestScore = score;
        }
    }
    if (keep)
        m_found.emplace(std::move(key), best);
    return best;
}

void TqSHXUtils::LoadBigFontsCodepages()
{
    // The stand-in has no big fonts; the call is recorded so that its place in the
    // start can be checked.
    standin::CallLog::add("kernel", "LoadBigFontsCodepages");
}

// Ignores case and returns the first listed face of the family, whatever its weight or slant.
const CTqTTFStyle* CTqTTFDatabase::getFamily(const OdString& family)
{
    if (family.isEmpty())
        return nullptr;
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_loaded)
        loadStyles();
    const CTqString wanted(family);
    for (const auto& style : m_styles)
    {
        if (wanted.compareNoCase(CTqString(style->typeface)) == 0)
            return style.get();
    }
    return nullptr;
}

std::vector<OdString> CTqTTFDatabase::getFamilyNames()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_loaded)
        loadStyles();
    std::vector<OdString> names;
    for (const auto& style : m_styles)
    {
        // Names that differ only in case count as one, and the spelling met first is kept. Each
        // style is checked against all names gathered so far.
        const bool known = std::any_of(names.begin(), names.end(), [&style](const OdString& name)
                                       { return ttfDatabaseSame(name, style->typeface); });
        if (!known)
            names.push_back(style->typeface);
    }
    return names;
}
