#pragma once
// The kernel's table of user-interface languages, ids 1 to 20; id 0 stands for the
// system's language and id 2 (English) is the fallback of every look-up. Reached
// through CTqUtils::GetLanguageManager().

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <QLocale>

struct CTqLanguageInfo
{
    int id = 0;
    CTqString name;         // English name, e.g. "German"
    bool supported = false; // whether the program may switch to it
    QLocale::Language qtLanguage = QLocale::AnyLanguage;
    QLocale::Script qtScript = QLocale::AnyScript;
    CTqString catalogueSubPath; // translation catalogue suffix, e.g. "de"
    CTqString folderName;       // folder of language-dependent files, e.g. "german"
};

class VOVUVOZI_EXPORT CTqLanguageManager
{
public:
    static constexpr int kFallbackLangId = 2;
    static constexpr int kFirstLangId = 1;
    static constexpr int kLastLangId = 20;

    // Id of the system locale's language; the fallback when it has none here.
    int GetSystemLangId() const;

    // The record of an id. An id outside 1..20 gets a record named "Unknown",
    // not supported, with the fallback language's locale and folder.
    CTqLanguageInfo GetInfoByLangId(int id) const;

    // Id of the first entry of a preferred-language list ("de-DE", "en") that the
    // table knows; the fallback when none matches.
    int GetLangIdByLocaleNames(const QStringList& names) const;

    static int GetLangIdByLocale(const QLocale& locale);
};
