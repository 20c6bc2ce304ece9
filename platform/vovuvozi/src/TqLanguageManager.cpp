/*
 * Translates Qt locales into small integer language ids, and ids into full language descriptions,
 * using one fixed table. A locale lookup walks the rows in order and takes the first whose
 * language and script fit, with 0 meaning no match. The system locale and a list of locale names
 * both go through that lookup, and both turn a miss into the fallback id, so their callers never
 * see 0.
 */
#include <Tq/CTqLanguageManager.h>

#include <QStringList>

namespace
{

struct LanguageRow
{
    int id;
    const wchar_t* name;
    // Only carried through to the description; the locale lookup does not test it, so an
    // unsupported language can be returned.
    bool supported;
    QLocale::Language language;
    // AnyScript accepts every script of the language. Rows that share a language need a specific
    // script each, or the first would hide the second.
    QLocale::Script script;
    const wchar_t* catalogue;
    const wchar_t* folder;
};

// Ids 1 to 20. Chinese appears twice, told apart by script.
const LanguageRow kLanguages[] = {
    {1, L"German", true, QLocale::German, QLocale::AnyScript, L"de", L"german"},
    {2, L"English", true, QLocale::English, QLocale::AnyScript, L"en", L"english"},
    {3, L"French", true, QLocale::French, QLocale::AnyScript, L"fr", L"french"},
    {4, L"Spanish", true, QLocale::Spanish, QLocale::AnyScript, L"es", L"spanish"},
    {5, L"Italian", true, QLocale::Italian, QLocale::AnyScript, L"it", L"italian"},
    {6, L"Portuguese", true, QLocale::Portuguese, QLocale::AnyScript, L"pt", L"portuguese"},
    {7, L"Russian", true, QLocale::Russian, QLocale::AnyScript, L"ru", L"russian"},
    {8, L"Polish", true, QLocale::Polish, QLocale::AnyScript, L"pl", L"polish"},
    {9, L"Czech", true, QLocale::Czech, QLocale::AnyScript, L"cs", L"czech"},
    {10, L"Japanese", true, QLocale::Japanese, QLocale::AnyScript, L"ja", L"japanese"},
    {11, L"Korean", true, QLocale::Korean, QLocale::AnyScript, L"ko", L"korean"},
    {12, L"Chinese Simplified", true, QLocale::Chinese, QLocale::SimplifiedHanScript, L"zh_CN",
     L"chinese_simplified"},
    {13, L"Chinese Traditional", false, QLocale::Chinese, QLocale::TraditionalHanScript, L"zh_TW",
     L"chinese_traditional"},
    {14, L"Hungarian", false, QLocale::Hungarian, QLocale::AnyScript, L"hu", L"hungarian"},
    {15, L"Turkish", false, QLocale::Turkish, QLocale::AnyScript, L"tr", L"turkish"},
    {16, L"Dutch", false, QLocale::Dutch, QLocale::AnyScript, L"nl", L"dutch"},
    {17, L"Swedish", false, QLocale::Swedish, QLocale::AnyScript, L"sv", L"swedish"},
    {18, L"Danish", false, QLocale::Danish, QLocale::AnyScript, L"da", L"danish"},
    {19, L"Greek", false, QLocale::Greek, QLocale::AnyScript, L"el", L"greek"},
    {20, L"Slovak", false, QLocale::Slovak, QLocale::AnyScript, L"sk", L"slovak"},
};

CTqLanguageInfo toInfo(const LanguageRow& row)
{
    CTqLanguageInfo info;
    info.id = row.id;
    info.name = CTqString(row.name);
    info.supported = row.supported;
    info.qtLanguage = row.language;
    info.qtScript = row.script;
    info.catalogueSubPath = CTqString(row.catalogue);
    info.folderName = CTqString(row.folder);
    return info;
}

} // namespace

// Returns 0 when no row fits, which is free for this because ids start at 1. A zh_TW locale passes
// over row 12 on its script and gives 13.
int CTqLanguageManager::GetLangIdByLocale(const QLocale& locale)
{
    for (const LanguageRow& row : kLanguages)
    {
        if (row.language != locale.language())
            continue;
        if (row.script == QLocale::AnyScript || row.script == locale.script())
            return row.id;
    }
    return 0;
}

int CTqLanguageManager::GetSystemLangId() const
{
    const int id = GetLangIdByLocale(QLocale::system());
    return id != 0 ? id : kFallbackLangId;
}

CTqLanguageInfo CTqLanguageManager::GetInfoByLangId(int id) const
{
    for (const LanguageRow& row : kLanguages)
    {
        if (row.id == id)
            return toInfo(row);
    }
    // Indexing by id minus one needs the rows to stay in id order from 1 without gaps: id 2 is at
    // index 1. The unknown language borrows the fallback's locale, catalogue and folder, but keeps
    // the id that was asked for.
    CTqLanguageInfo unknown = toInfo(kLanguages[kFallbackLangId - 1]);
    unknown.id = id;
    unknown.name = CTqString(L"Unknown");
    unknown.supported = false;
    return unknown;
}

int CTqLanguageManager::GetLangIdByLocaleNames(const QStringList& names) const
{
    // Names are tried in list order, so an earlier name wins over a later one.
    for (const QString& name : names)
    {
        QString localeName = name;
        // Both "de-AT" and "de_AT" reach QLocale as "de_AT".
        localeName.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QLocale locale(localeName);
        // QLocale turns a name it cannot parse into the C locale; the next name is tried instead.
        if (locale.language() == QLocale::C)
            continue;
        if (const int id = GetLangIdByLocale(locale); id != 0)
            return id;
    }
    return kFallbackLangId;
}
