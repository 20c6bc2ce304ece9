// Environment values of add-ons and LISP programs: a fixed set of names answers from
// the current profile (support-file folders and three limits), every other name reads
// and writes the process environment. Also the shared configuration file of add-ons
// ("APPDATA/" names) and the per-application configuration operations, which have no
// store behind them and say so.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdRoot/OdError.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

namespace
{
// Passed to setERRNO when a value and its terminator do not fit the size the caller gave, so that
// this case can be told from the other failures, which also return tqres::kFailed but set no
// number here.
constexpr int kEnvErrTooLong = 99;

// Where the value of a fixed name comes from. Several names may share one kind, as CADSYS, CADDEV
// and CADCMD do, so reading and writing branch on the kind and not on the name.
enum class EnvKind
{
    ProgramFolder,
    Drivers,
    Fonts,
    MenuFolder,
    Support,
    Temp,
    Help,
    Drawings,
    Alias,
    HistoryLines,
    MaxArray,
    MaxHatch
};

// One row of the table of fixed names: two spellings that lead to the same kind.
struct EnvName
{
    const wchar_t* name;
    const wchar_t* twin; // null: no twin
    EnvKind kind;
};

// The fixed names; CADDLG is a second name of the support folders.
const EnvName kEnvNames[] = {
    {L"CADSYS", L"MORVSYS", EnvKind::ProgramFolder}, {L"CADCFG", L"MORVCFG", EnvKind::Drivers},
    {L"CADDEV", L"MORVDEV", EnvKind::ProgramFolder}, {L"CADFONT", L"MORVFONT", EnvKind::Fonts},
    {L"CADMNU", L"MORVMNU", EnvKind::MenuFolder},    {L"CADSUP", L"MORVSUP", EnvKind::Support},
    {L"CADTMP", L"MORVTMP", EnvKind::Temp},          {L"CADHLP", L"MORVHLP", EnvKind::Help},
    {L"CADDWG", L"MORVDWG", EnvKind::Drawings},      {L"CADCMD", L"MORVCMD", EnvKind::ProgramFolder},
    {L"CADDLG", L"MORVDLG", EnvKind::Support},       {L"CADKEY", L"MORVKEY", EnvKind::Alias},
    {L"CMDHISTLINES", nullptr, EnvKind::HistoryLines}, {L"MAXARRAY", nullptr, EnvKind::MaxArray},
    {L"MAXHATCH", nullptr, EnvKind::MaxHatch},
};

// Linear search without regard to case, by either spelling: "cadtmp" and "MORVTMP" both give the
// Temp row. Null means that the name is not fixed, and the callers then fail or turn to the
// process environment. The pointer is into the static table, so it stays valid.
const EnvName* envFind(const wchar_t* name)
{
    if (name == nullptr)
        return nullptr;
    for (const EnvName& entry : kEnvNames)
        if (::wcscasecmp(name, entry.name) == 0 || (entry.twin != nullptr && ::wcscasecmp(name, entry.twin) == 0))
            return &entry;
    return nullptr;
}

// The limits are numbers, not folders. The narrow getters leave them out by passing withLimits as
// false to envFixedValue: ksx_getenvA then looks for MAXARRAY in the process environment, and
// ksx_fgetenvA fails for it.
bool envIsLimit(EnvKind kind)
{
    return kind == EnvKind::HistoryLines || kind == EnvKind::MaxArray || kind == EnvKind::MaxHatch;
}

// Null when the profile, its preferences or their system part is missing, so callers need a single
// test.
CTqPreferencesSystem* envSystemPreferences(CTqProfile* profile)
{
    CTqPreferences* preferences = profile != nullptr ? profile->GetPreferences() : nullptr;
    return preferences != nullptr ? preferences->System() : nullptr;
}

// Native separators, none at the end and none right before a ";".
QString envNormalise(QString value, bool collapseDoubled)
{
    value = QDir::toNativeSeparators(value);
    // One pass of replace halves a run of separators at best, so each replacement is repeated
    // until nothing is left to change: "////" becomes "//" and then "/". Likewise "/a//;/b/" loses
    // one separator before the ";" per round, and the last loop trims the end, giving "/a;/b".
    const QString separator = QDir::separator();
    if (collapseDoubled)
        while (value.contains(separator + separator))
            value.replace(separator + separator, separator);
    while (value.contains(separator + QLatin1Char(';')))
        value.replace(separator + QLatin1Char(';'), QStringLiteral(";"));
    while (value.endsWith(separator))
        value.chop(1);
    return value;
}

// Folder lists leave as one text with ";" between the entries, the same form that envFolderList
// takes apart on writing.
QString envJoined(const CTqSystemFiles::PathList& list)
{
    return CTqUtils::ConvertFromArray(list, CTqString(L";")).toQString();
}

// The value of a fixed name: true with value, false when the name is not fixed (or is a
// limit and withLimits is false) or its source is missing.
bool envFixedValue(const wchar_t* name, bool withLimits, QString& value)
{
    const EnvName* entry = envFind(name);
    if (entry == nullptr || (!withLimits && envIsLimit(entry->kind)))
        return false;
    // Answered before the profile is looked up, so the program folder can be read even when there
    // is no current profile.
    if (entry->kind == EnvKind::ProgramFolder)
    {
        value = envNormalise(CTqUtils::applicationDirPath().toQString(), false);
        return true;
    }
    CTqProfile* profile = TqCurrentProfile();
    // This limit is kept by the host services and not by the profile, so a missing profile does
    // not matter here either.
    if (entry->kind == EnvKind::MaxHatch)
    {
        CTqHostAppServices* host = TqHostServices();
        if (host == nullptr)
            return false;
        value = QString::number(host->getMAXHATCHDENSITY());
        return true;
    }
    if (entry->kind == EnvKind::HistoryLines || entry->kind == EnvKind::MaxArray)
    {
        CTqPreferencesSystem* system = envSystemPreferences(profile);
        if (system == nullptr)
            return false;
        value = QString::number(entry->kind == EnvKind::HistoryLines ? system->GetOutputMaxLineCount()
                                                                      : system->GetMaxArray());
        return true;
    }
    // The remaining kinds all read the profile's system files; without a profile or without its
    // files the name counts as having no value.
    CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
    if (files == nullptr)
        return false;
    switch (entry->kind)
    {
    case EnvKind::Drivers:
        value = envNormalise(envJoined(files->GetDriversPath()), false);
        break;
    case EnvKind::Fonts:
        value = envNormalise(envJoined(files->GetFontsPath()), false);
        break;
    case EnvKind::Support:
        value = envNormalise(envJoined(files->GetSupportPath()), false);
        break;
    case EnvKind::Drawings:
        value = envNormalise(envJoined(files->GetDrawingsPath()), false);
        break;
    case EnvKind::Temp:
        value = envNormalise(files->GetTempPath().toQString(), false);
        break;
    case EnvKind::Help:
        value = envNormalise(files->GetHelpFile().toQString(), false);
        break;
    case EnvKind::MenuFolder:
        // The profile keeps the menu file, while the name stands for its folder: "/cfg/main.mnu"
        // gives "/cfg".
        value = envNormalise(QFileInfo(files->GetMenuFile().toQString()).absolutePath(), true);
        break;
    case EnvKind::Alias:
        // The alias folder may already end in a separator, so the join can double it. Collapsing
        // turns "/cfg//alias.xml" into "/cfg/alias.xml".
        value = envNormalise(files->GetAliasPath().toQString() + QDir::separator() + QStringLiteral("alias.xml"),
                             true);
        break;
    // ProgramFolder and the three limits have returned above; a kind added to EnvKind without a
    // case of its own ends here and has no value.
    default:
        return false;
    }
    return true;
}

// A list of folders written through a fixed name: the cleaned parts between ";".
CTqSystemFiles::PathList envFolderList(const QString& value)
{
    // Empty parts are dropped and each folder is cleaned, so "/a/;;/b/../c" becomes the two
    // entries "/a" and "/c".
    CTqSystemFiles::PathList list;
    for (const QString& part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list.emplace_back(QDir::cleanPath(part));
    return list;
}

// Writes a fixed name that the profile or the host services keep: tqres::kOk or tqres::kFailed.
int envWriteFixed(EnvKind kind, const QString& value)
{
    // Mirrors the read side: the hatch limit goes to the host services, before a profile is asked
    // for.
    if (kind == EnvKind::MaxHatch)
    {
        CTqHostAppServices* host = TqHostServices();
        if (host == nullptr)
            return tqres::kFailed;
        host->setMAXHATCHDENSITY(static_cast<unsigned int>(value.toInt()));
        return tqres::kOk;
    }
    CTqProfile* profile = TqCurrentProfile();
    if (profile == nullptr)
        return tqres::kFailed;
    if (kind == EnvKind::HistoryLines || kind == EnvKind::MaxArray)
    {
        if (CTqPreferencesSystem* system = envSystemPreferences(profile))
        {
            if (kind == EnvKind::HistoryLines)
                system->SetOutputMaxLineCount(value.toInt());
            else
                system->SetMaxArray(value.toInt());
        }
        return tqres::kOk;
    }
    CTqSystemFiles* files = profile->GetSystemFiles();
    if (files == nullptr)
        return tqres::kFailed;
    // These two hold a single path, so the value is cleaned whole and never split at ";".
    if (kind == EnvKind::Temp || kind == EnvKind::Help)
    {
        const CTqString cleaned(QDir::cleanPath(value));
        kind == EnvKind::Temp ? files->SetTempPath(cleaned) : files->SetHelpFile(cleaned);
        return tqres::kOk;
    }
    const CTqSystemFiles::PathList list = envFolderList(value);
    // A value with no folder in it, such as "" or ";", is refused and the stored list stays as it
    // was, rather than being replaced by an empty one.
    if (list.empty())
        return tqres::kFailed;
    // The last branch takes every kind not named before it, which is right only because
    // ksx_setenvW calls this after envWritesProfile has agreed. A folder kind added there needs
    // its own branch here, or its value would overwrite the drawing folders.
    if (kind == EnvKind::Support)
        files->SetSupportPath(list);
    else if (kind == EnvKind::Drivers)
        files->SetDriversPath(list);
    else if (kind == EnvKind::Fonts)
        files->SetFontsPath(list);
    else
        files->SetDrawingsPath(list);
    return tqres::kOk;
}

// Guards envWriteFixed: only kinds with a setter there may answer true. For the program folder,
// the menu folder and the alias file it answers false, and ksx_setenvW then writes the process
// environment instead.
bool envWritesProfile(EnvKind kind)
{
    switch (kind)
    {
    case EnvKind::Drivers:
    case EnvKind::Fonts:
    case EnvKind::Support:
    case EnvKind::Temp:
    case EnvKind::Help:
    case EnvKind::Drawings:
    case EnvKind::HistoryLines:
    case EnvKind::MaxArray:
    case EnvKind::MaxHatch:
        return true;
    default:
        return false;
    }
}

bool envHasAppDataPrefix(const wchar_t* name)
{
    // The prefix is compared without regard to case, and 8 is the length of "APPDATA/", which
    // envConfigurationStore skips by the same number.
    return name != nullptr && std::wcslen(name) >= 8 && ::wcsncasecmp(name, L"APPDATA/", 8) == 0;
}

// The shared configuration file "APPDATA" of the user's settings folder, beside the
// add-ons' settings store (the program's folder is not the user's to write), and the
// key of name in it: the part after "APPDATA/", its last "/" parting section and key.
// Null for a name without the prefix or without a key.
std::unique_ptr<QSettings> envConfigurationStore(const wchar_t* name, QString& key)
{
    if (!envHasAppDataPrefix(name))
        return nullptr;
    // "APPDATA/Tools/Path" gives the key "Tools/Path", which QSettings keeps as Path in the
    // section Tools. "APPDATA/" alone and "APPDATA/Tools/" name no key and are turned away below.
    key = QString::fromWCharArray(name + 8);
    if (key.isEmpty() || key.endsWith(QLatin1Char('/')))
        return nullptr;
    CTqHostAppServices* host = TqHostServices();
    const QString company = host != nullptr ? CTqString(host->companyName()).toQString() : QString();
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, company,
                                       QStringLiteral("APPDATA"));
}
} // namespace

// Knows the fixed names only, limits included; it never looks in the process environment, so any
// other name fails and out is left untouched.
int CTqAPIImpl::ksx_fgetenvW(const wchar_t* name, wchar_t* out)
{
    ResetZVERRNO();
    QString value;
    if (out == nullptr || !envFixedValue(name, true, value))
        return tqres::kFailed;
    // The interface gives no size here: the caller's buffer must hold the whole value.
    const std::wstring text = value.toStdWString();
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return tqres::kOk;
}

// The narrow counterpart converts the finished value instead of forwarding, and it leaves the
// limits out.
int CTqAPIImpl::ksx_fgetenvA(const char* name, char* out)
{
    ResetZVERRNO();
    QString value;
    if (out == nullptr || !envFixedValue(Conv(name).wide_str(), false, value))
        return tqres::kFailed;
    const std::string text = CTqString(value).ansi_str();
    std::memcpy(out, text.c_str(), text.size() + 1);
    return tqres::kOk;
}

// A fixed name wins over a process variable of the same name; only when envFixedValue has no
// answer is the environment searched. Giving both x and y is refused, and so is a size without
// room for the terminator.
int CTqAPIImpl::ksx_getenvW(const wchar_t* name, const wchar_t* x, const wchar_t* y, int size, wchar_t* out)
{
    ResetZVERRNO();
    if (out == nullptr || name == nullptr || *name == 0 || (x != nullptr && y != nullptr) || size < 1)
        return tqres::kFailed;
    try
    {
        // The fixed value is built whole, so a long folder list is measured against the
        // caller's size rather than against a working buffer of our own.
        QString fixed;
        if (envFixedValue(name, true, fixed))
        {
            const std::wstring text = fixed.toStdWString();
            // The terminator counts: "/tmp" needs a size of 5. A fixed value is delivered whole or
            // not at all, because a folder list cut short would name a wrong last folder.
            if (text.size() + 1 > static_cast<std::size_t>(size))
            {
                setERRNO(kEnvErrTooLong);
                return tqres::kFailed;
            }
            std::wmemcpy(out, text.c_str(), text.size() + 1);
            return tqres::kOk;
        }
        bool found = false;
        const CTqString value = CTqUtils::getenvW(name, &found);
        if (!found)
            return tqres::kFailed;
        // Unlike a fixed value, a process variable is cut to fit and still reported as kOk:
        // "ABCDE" with a size of 4 arrives as "ABC". One place is held back for the terminator
        // written after the copy.
        const std::size_t copied = std::min(static_cast<std::size_t>(value.length()), static_cast<std::size_t>(size - 1));
        std::wmemcpy(out, value.wide_str(), copied);
        out[copied] = 0;
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

// Follows the same order as ksx_getenvW, but limits are not treated as fixed, and size is measured
// against the converted narrow text.
int CTqAPIImpl::ksx_getenvA(const char* name, const char* x, const char* y, int size, char* out)
{
    ResetZVERRNO();
    if (out == nullptr || name == nullptr || *name == 0 || (x != nullptr && y != nullptr) || size < 1)
        return tqres::kFailed;
    try
    {
        QString fixed;
        if (envFixedValue(Conv(name).wide_str(), false, fixed))
        {
            const std::string text = CTqString(fixed).ansi_str();
            if (text.size() + 1 > static_cast<std::size_t>(size))
            {
                setERRNO(kEnvErrTooLong);
                return tqres::kFailed;
            }
            std::memcpy(out, text.c_str(), text.size() + 1);
            return tqres::kOk;
        }
        bool found = false;
        const std::string value = CTqUtils::getenvA(name, &found);
        if (!found)
            return tqres::kFailed;
        const std::size_t copied = std::min(value.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(out, value.c_str(), copied);
        out[copied] = 0;
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_setenvW(const wchar_t* name, const wchar_t* value)
{
    ResetZVERRNO();
    if (name == nullptr || *name == 0 || value == nullptr)
        return tqres::kFailed;
    try
    {
        // Names that the profile or host services keep are written there and leave the process
        // environment alone, so a new CADTMP is seen by readers of the profile and not by child
        // processes.
        const EnvName* entry = envFind(name);
        if (entry != nullptr && envWritesProfile(entry->kind))
            return envWriteFixed(entry->kind, QString::fromWCharArray(value));
        // Any other name is the process's own variable, inherited by every program
        // started later; LISP programs may set it like the platform's own setenv.
        const std::string narrowName = CTqString(name).ansi_str();
        // An empty value removes the variable, so a later read reports it as not found instead of
        // as empty text.
        if (*value == 0)
            return ::unsetenv(narrowName.c_str()) == 0 ? tqres::kOk : tqres::kFailed;
        return ::setenv(narrowName.c_str(), CTqString(value).ansi_str().c_str(), 1) == 0 ? tqres::kOk : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_setenvA(const char* name, const char* value)
{
    // Null is answered here, with the same reset and result that ksx_setenvW gives; everything
    // else is left to the wide function, so both share one set of rules.
    if (name == nullptr || value == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setenvW, name, value);
}

// Out is not written, so the caller must test the result before reading the buffer.
int CTqAPIImpl::ksx_getconfstringW(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, unsigned int)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getconfstringA(const char*, const char*, const char*, char*, unsigned int)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getconfintW(const wchar_t*, const wchar_t*, int)
{
    ResetZVERRNO();
    return 0;
}

int CTqAPIImpl::ksx_getconfintA(const char* section, const char* key, int fallback)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getconfintW, section, key, fallback);
}

// Nothing keeps these values: the setters say so rather than report a store.
int CTqAPIImpl::ksx_setconfstringW(const wchar_t*, const wchar_t*, const wchar_t*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_setconfstringA(const char* section, const char* key, const char* value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setconfstringW, section, key, value);
}

int CTqAPIImpl::ksx_setconfintW(const wchar_t*, const wchar_t*, int)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_setconfintA(const char* section, const char* key, int value)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setconfintW, section, key, value);
}

int CTqAPIImpl::ksx_getcfgW(const wchar_t* name, wchar_t* out, int size)
{
    ResetZVERRNO();
    QString key;
    const std::unique_ptr<QSettings> store = envConfigurationStore(name, key);
    // The contains test separates a missing key, which fails, from a key stored with an empty
    // value, which succeeds with "".
    if (store == nullptr || out == nullptr || size < 1 || !store->contains(key))
        return tqres::kFailed;
    const std::wstring text = store->value(key).toString().toStdWString();
    if (text.size() + 1 > static_cast<std::size_t>(size))
    {
        setERRNO(kEnvErrTooLong);
        return tqres::kFailed;
    }
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_getcfgA(const char* name, char* out, int size)
{
    // Calling the wide function with nothing resets the error number and fails in one step.
    if (out == nullptr || size < 1)
        return ksx_getcfgW(nullptr, nullptr, 0);
    // The wide text is read into a buffer of the caller's own size first. If a character takes
    // more than one narrow byte, text that fitted there may still be too long, hence the second
    // test after conversion.
    std::vector<wchar_t> wide(static_cast<std::size_t>(size), 0);
    const int result = ksx_getcfgW(name != nullptr ? Conv(name).wide_str() : nullptr, wide.data(), size);
    // Emptied before either outcome is known, so on failure the caller finds an empty string and
    // not old contents.
    out[0] = 0;
    if (result == tqres::kOk)
    {
        const std::string text = CTqString(wide.data()).ansi_str();
        if (text.size() + 1 > static_cast<std::size_t>(size))
        {
            setERRNO(kEnvErrTooLong);
            return tqres::kFailed;
        }
        std::memcpy(out, text.c_str(), text.size() + 1);
    }
    return result;
}

int CTqAPIImpl::ksx_setcfgW(const wchar_t* name, const wchar_t* value)
{
    ResetZVERRNO();
    QString key;
    const std::unique_ptr<QSettings> store = envConfigurationStore(name, key);
    if (store == nullptr || value == nullptr)
        return tqres::kFailed;
    store->setValue(key, QString::fromWCharArray(value));
    // Writes the file now, so that the status tested next covers the write itself; otherwise it
    // would happen later, after the result had been returned.
    store->sync();
    return store->status() == QSettings::NoError ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_setcfgA(const char* name, const char* value)
{
    if (name == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setcfgW, name, value);
}

int CTqAPIImpl::ksx_getininameW(wchar_t*, int)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getininameA(char* out, int size)
{
    // The wide function gets no buffer because it fails without using one; the narrow caller's
    // buffer is then emptied.
    const int result = ksx_getininameW(nullptr, size);
    if (out != nullptr && size > 0)
        out[0] = 0;
    return result;
}
