/*
 * Keeps the program's file and folder locations in members and host variables and stores them in
 * one settings group. A key list, included three times under different macros, produces the
 * accessors, the body of Load and the body of Save, which keeps the three in step. Load fills the
 * members; BuildPaths then supplies what is empty or missing, mostly with folders under the user's
 * version folder that receive copies of factory files; PostBuildPaths settles two values that
 * depend on those results. Language-dependent members hold a set value and a map of defaults, and
 * Save writes just the set value.
 */
#include "app/TqSystemFilesImpl.h"

#include "app/TqAppDataManager.h"
#include "app/TqSystemServicesImpl.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqPreferencesSystemImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"
#include "sysvars/TqHostAppVariables.h"

#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdRoot/OdError.h>
#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <TqExport/CTqPlotSettingsBase.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

#include <unistd.h>

// ReadString, WriteString and the list forms of LoadValue and SaveValue all use this group;
// another name here would make stored locations read as absent.
const wchar_t* const CTqSystemFilesImpl::s_GroupName = L"files";

// Folders below the user's version folder. The entries are positional and run in the same order as
// s_DefaultPaths, so a new field has to be inserted at the same place in both tables. The seventh
// is empty because help files are read from the program's own folder and not copied for the user.
const CTqSystemFilesImpl::Paths CTqSystemFilesImpl::s_UserPaths = {
    L"Support/", L"UI/",    L"Fonts/",     L"Print Styles/", L"RichLine Styles/", L"Linestyles/",
    L"",         L"Alias/", L"Workspace/", L"Template/",     L"Print Settings/"};

// Relative to the folder of the executable, not to the working folder. With the program in
// /opt/app/bin, "../Fonts/" becomes /opt/app/Fonts once it is joined to ApplicationFolder and
// cleaned.
const CTqSystemFilesImpl::Paths CTqSystemFilesImpl::s_DefaultPaths = {
    L"../Default Files/Support/",
    L"../Default Files/UI/",
    L"../Fonts/",
    L"../Default Files/Print Styles/",
    L"../Default Files/RichLine Styles/",
    L"../Default Files/Linestyles/",
    L"../Resources/",
    L"../Default Files/Alias/",
    L"../Default Files/Workspace/",
    L"../Default Files/Template/",
    L"../Default Files/Print Settings/"};

// Bare names without a folder. BuildPaths looks for the custom dictionary and the font map with
// the file search, and PostBuildPaths recognises a font map that was not found by its still being
// equal to the bare name here.
const CTqSystemFilesImpl::Defaults CTqSystemFilesImpl::s_DefaultValues = {
    L"Internal", L"enu", L"sample.cus", L"klsimp.shx", L"fonts.fmp"};

namespace
{
constexpr int kStorageTypePrintSettings = 4;

CTqString Native(const QString& path)
{
    return CTqString(QDir::toNativeSeparators(path));
}

QString Q(const wchar_t* text)
{
    return QString::fromWCharArray(text);
}

// Trailing "\" and "/" replaced by one separator; empty stays empty.
CTqString NormaliseFolder(const CTqString& value)
{
    // Works on the end of the text alone: "/data//" gives "/data/", while separators inside stay
    // as they are. The root "/" is chopped to nothing and gets its one separator back, which is
    // why the test for empty input comes before the loop and not after it.
    QString text = value.toQString();
    if (text.isEmpty())
        return value;
    while (text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\')))
        text.chop(1);
    return CTqString(text + QDir::separator());
}

// An empty value is rejected before the file system is asked. A link to a folder counts as a
// folder, because QFileInfo follows links.
bool IsFolder(const CTqString& value)
{
    return !value.empty() && QFileInfo(value.toQString()).isDir();
}

// Tests existence and nothing more, so a path that leads to a folder passes as well. A relative
// name is looked up from the working folder.
bool SystemFilesImplIsFile(const CTqString& value)
{
    return !value.empty() && QFileInfo::exists(value.toQString());
}

// Looked up afresh on each call and not kept, and callers have to test the result for null.
// Without it the getters of variable-backed locations answer empty and their setters do nothing.
CTqHostAppVariables* Host()
{
    return CTqHostAppVariables::FromServices();
}

// Answers 0 when there is no host, which is also the key under which the general entry of a
// language map is stored, so ResolveLanguage still finds a default.
int LanguageId()
{
    const CTqHostAppVariables* host = Host();
    return host ? host->getLANGUAGE() : 0;
}

// Decides in three places whether the print settings folder takes part: Load, Save and the closing
// step of BuildPaths. They have to agree, or a folder would be built that is not stored.
bool StorageTypeHasPrintSettings()
{
    return CTqPlotSettingsBase::defaultStorageType() == kStorageTypePrintSettings;
}

// "<product>_<user><suffix>", the name of the product's folders in a shared folder.
QString ProductUserName(const char* suffix)
{
    // With product "P", user "u" and suffix "_temp" the result is "P_u_temp". The user name keeps
    // several users of one machine apart in the same shared folder.
    const CTqResources* resources = GetTqResources();
    const QString product = resources ? resources->GetProductFolderName().toQString() : QString();
    return product + QLatin1Char('_') + CTqUtilsBase::getUserName().toQString() +
           QLatin1String(suffix);
}

// Creates a folder only its owner may enter. False when it cannot be made or belongs
// to another user (a shared temporary folder may hold a folder planted under our name).
bool MakePrivateFolder(const QString& path)
{
    // A folder that already exists keeps its permissions here; a caller that needs them tightened
    // does so afterwards, as BuildAutosaveFolder does.
    QFileInfo info(path);
    if (!info.exists())
    {
        if (!QDir().mkpath(path))
            return false;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // QFileInfo caches what it read before the folder was made; without the refresh the checks
        // below would still see a missing path and report failure.
        info.refresh();
    }
    // The link test is needed because isDir and ownerId describe the target of a link: a link to
    // one of the user's own folders would otherwise pass.
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid();
}

// The file search remembers folder contents; changed locations make it look afresh.
void DropSearchFolderListings()
{
    // The cast yields null both when no services are registered and when they are of another
    // class, so this may be called early, before start-up has finished.
    if (auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices()))
        services->DropFolderListings();
}

// Falls back to the bare name when the search finds nothing or no services exist, so the caller
// stores a non-empty value in either case. PostBuildPaths relies on this for the font map.
CTqString FindSupportFile(const wchar_t* name, int hint)
{
    CTqSystemServices* services = GetTqSystemServices();
    const CTqString found =
        services ? services->FindFile(CTqString(name), false, nullptr, hint) : CTqString(L"");
    return found.empty() ? CTqString(name) : found;
}

// Load and Save of one member by its kind.
void LoadValue(const CTqSettingsImpl* settings, const wchar_t* key, CTqString& member)
{
    member = CTqSystemFilesImpl::ReadString(settings, CTqString(key));
}

// The list form empties the member first, so a key without entries leaves an empty list and not
// the earlier one.
void LoadValue(const CTqSettingsImpl* settings, const wchar_t* key,
               CTqSystemFiles::PathList& member)
{
    CTqSystemFilesImpl::ReadStringArray(settings, CTqString(CTqSystemFilesImpl::s_GroupName),
                                        CTqString(key), member);
}

// Chosen for types that have a "value" member, that is the language-dependent locations; the
// trailing return type removes this template for other types. Only the set value is read, and the
// map of defaults stays untouched.
template <class Location>
auto LoadValue(const CTqSettingsImpl* settings, const wchar_t* key, Location& member)
    -> decltype(member.value, void())
{
    member.value = CTqSystemFilesImpl::ReadString(settings, CTqString(key));
}

void SaveValue(CTqSettingsImpl* settings, const wchar_t* key, const CTqString& member)
{
    CTqSystemFilesImpl::WriteString(settings, CTqString(key), Native(member.toQString()));
}

void SaveValue(CTqSettingsImpl* settings, const wchar_t* key,
               const CTqSystemFiles::PathList& member)
{
    CTqSystemFiles::PathList native;
    for (const CTqString& entry : member)
        native.push_back(Native(entry.toQString()));
    CTqSystemFilesImpl::WriteStringArray(settings, CTqString(CTqSystemFilesImpl::s_GroupName),
                                         CTqString(key), native);
}

// Writes the set value and leaves the defaults out. They are worked out again by BuildPaths, so a
// later change of language or of the installation folder is not overruled by a stored path.
template <class Location>
auto SaveValue(CTqSettingsImpl* settings, const wchar_t* key, const Location& member)
    -> decltype(member.value, void())
{
    SaveValue(settings, key, member.value);
}
} // namespace

// Accessors, by kind -----------------------------------------------------------------

#define TQ_FILES_DEF_List(Name)                                                                    \
    CTqSystemFiles::PathList CTqSystemFilesImpl::Get##Name() const                                 \
    {                                                                                              \
        PathList list;                                                                             \
        for (const CTqString& entry : m_##Name)                                                    \
            list.push_back(NormaliseFolder(entry));                                                \
        return list;                                                                               \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const PathList& paths)                                      \
    {                                                                                              \
        m_##Name = paths;                                                                          \
        DropSearchFolderListings();                                                                \
    }
// The text is stored as given and brought to one trailing separator on reading, so callers can
// append a file name directly. A new folder may change what the file search finds, hence the
// dropped listings.
#define TQ_FILES_DEF_Folder(Name)                                                                  \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        return NormaliseFolder(m_##Name);                                                          \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        m_##Name = value;                                                                          \
        DropSearchFolderListings();                                                                \
    }
// Has the accessors of a plain folder; the separate kind exists for Load and Save, which skip it
// unless the storage type has print settings.
#define TQ_FILES_DEF_PrintSettings(Name) TQ_FILES_DEF_Folder(Name)
// Returned exactly as stored, for values that are not folders to search. The setter therefore
// leaves the listings of the file search alone.
#define TQ_FILES_DEF_Plain(Name)                                                                   \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        return m_##Name;                                                                           \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        m_##Name = value;                                                                          \
    }
// Generates no setter. The member is filled by Load and written back by Save like the others.
#define TQ_FILES_DEF_ReadOnly(Name)                                                                \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        return m_##Name;                                                                           \
    }
// The getter picks by the current language at the time of the call. The setter overrides all
// languages at once, and setting an empty string brings the defaults back into use, as
// BuildHelpFile does with a stale file.
#define TQ_FILES_DEF_LangFile(Name)                                                                \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        return ResolveLanguage(m_##Name);                                                          \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        m_##Name.value = value;                                                                    \
    }
// Cleans on writing, unlike the plain folder kind, because ResolveLanguage hands the value out
// without normalising it. "/a/b/../c" is stored as "/a/c/"; an empty value stays empty so that the
// defaults apply.
#define TQ_FILES_DEF_LangFolder(Name)                                                              \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        return ResolveLanguage(m_##Name);                                                          \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        QString text = value.toQString();                                                          \
        if (!text.isEmpty())                                                                       \
        {                                                                                          \
            text = QDir::cleanPath(text);                                                          \
            if (!text.endsWith(QLatin1Char('/')))                                                  \
                text += QLatin1Char('/');                                                          \
        }                                                                                          \
        m_##Name.value = CTqString(text);                                                          \
        DropSearchFolderListings();                                                                \
    }
// The log-file folder lives in LOGFILEPATH; its setter validates and may throw.
#define TQ_FILES_DEF_LogFile(Name)                                                                 \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        const CTqHostAppVariables* host = Host();                                                  \
        return host ? CTqString(host->getLOGFILEPATH()) : CTqString(L"");                          \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        if (CTqHostAppVariables* host = Host())                                                    \
            host->setLOGFILEPATH(value);                                                           \
    }
// The key is not used in this pass; kind selects one of the macros above. A new kind needs a
// TQ_FILES_DEF_ macro here and a TQ_FILES_WAY_ macro below, or the passes for Load and Save do not
// compile.
#define TQ_FILES_KEY(key, kind, Name) TQ_FILES_DEF_##kind(Name)
#include "app/TqSystemFilesKeys.def"
#undef TQ_FILES_KEY

// A folder held by a host variable: read back normalised, written as given.
#define TQ_FILES_HOST_FOLDER(Name, VARIABLE)                                                       \
    CTqString CTqSystemFilesImpl::Get##Name() const                                                \
    {                                                                                              \
        const CTqHostAppVariables* host = Host();                                                  \
        return host ? NormaliseFolder(CTqString(host->get##VARIABLE())) : CTqString(L"");          \
    }                                                                                              \
    void CTqSystemFilesImpl::Set##Name(const CTqString& value)                                     \
    {                                                                                              \
        if (CTqHostAppVariables* host = Host())                                                    \
            host->set##VARIABLE(value);                                                            \
    }
// These two are defined here and not through the key list, where a second entry would define the
// same accessors twice. Load and Save therefore do not touch them, and their values live in the
// host variables alone.
TQ_FILES_HOST_FOLDER(AutosavePath, SAVEFILEPATH)
TQ_FILES_HOST_FOLDER(TempXRefPath, XLOADPATH)
#undef TQ_FILES_HOST_FOLDER

CTqString CTqSystemFilesImpl::GetProjectFilePath(const CTqString&) const
{
    return CTqString(L"");
}

void CTqSystemFilesImpl::SetProjectFilePath(const CTqString&, const CTqString&) {}

CTqString CTqSystemFilesImpl::GetApplicationPath() const
{
    // Qt's own answer is the fallback for when the utility class has no path to give.
    // ApplicationFolder follows the same order, so the two agree on where the program is.
    const CTqString path = CTqUtils::applicationFilePath();
    return path.empty() ? CTqString(QCoreApplication::applicationFilePath()) : path;
}

CTqString CTqSystemFilesImpl::GetUserDataPath() const
{
    // Asks without creating, so the answer is empty as long as the version folder has not been
    // made, for instance before BuildPaths has run.
    return GetPath(kUserDataPath, true, false, false);
}

// A set value wins over all defaults, then comes the entry of the current language, then entry 0.
// With defaults {0: A, 3: B}, language 3 gives B and language 5 gives A. Empty means that neither
// a value nor a general default exists.
CTqString CTqSystemFilesImpl::ResolveLanguage(const LanguageLocation& location) const
{
    if (!location.value.empty())
        return location.value;
    if (const auto it = location.defaults.find(LanguageId()); it != location.defaults.end())
        return it->second;
    if (const auto it = location.defaults.find(0); it != location.defaults.end())
        return it->second;
    return CTqString(L"");
}

// Base for the relative paths in s_DefaultPaths and for ResolveRelativePath. Using it and not the
// working folder matters because the working folder can be anywhere when the program starts.
QString CTqSystemFilesImpl::ApplicationFolder() const
{
    const QString folder = CTqUtils::applicationDirPath().toQString();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

// Load and save ----------------------------------------------------------------------

// How Load and Save store each kind of key: the log file through its variable, print
// settings only with their storage type, every other kind its member as it is (Any).
// TQ_FILES_STORE_WAY(prefix, kind) names the prefix's macro for the kind.
#define TQ_FILES_WAY_LogFile LogFile
// A kind of its own lets Load and Save test the storage type before touching the setting.
#define TQ_FILES_WAY_PrintSettings PrintSettings
#define TQ_FILES_WAY_List Any
#define TQ_FILES_WAY_Folder Any
#define TQ_FILES_WAY_Plain Any
#define TQ_FILES_WAY_ReadOnly Any
#define TQ_FILES_WAY_LangFile Any
#define TQ_FILES_WAY_LangFolder Any
#define TQ_FILES_JOIN_NAMES(prefix, way) prefix##way
// The extra step lets TQ_FILES_WAY_ names expand before they are pasted, since ## takes its
// operands unexpanded. For kind List and prefix TQ_FILES_LOAD_ the way becomes Any and the result
// TQ_FILES_LOAD_Any; pasting directly would give TQ_FILES_LOAD_TQ_FILES_WAY_List, which names no
// macro.
#define TQ_FILES_JOIN(prefix, way) TQ_FILES_JOIN_NAMES(prefix, way)
#define TQ_FILES_STORE_WAY(prefix, kind) TQ_FILES_JOIN(prefix, TQ_FILES_WAY_##kind)

// Members are overwritten without their setters, so the listings are dropped once here. Null
// settings or an absent group make the values read as empty, which BuildPaths takes as a request
// for defaults.
void CTqSystemFilesImpl::Load(const CTqSettingsImpl* settings)
{
    DropSearchFolderListings();
    const auto loadLogFile = [settings]()
    {
        // A named folder that is missing is created first. If it still does not exist afterwards,
        // the variable keeps its earlier folder. An empty setting skips the creation but is passed
        // on to the variable.
        const QString folder = ReadString(settings, CTqString(L"log_file_path")).toQString();
        if (!folder.isEmpty() && !QFileInfo(folder).isDir())
            QDir().mkpath(folder);
        CTqHostAppVariables* host = Host();
        if (!host || (!folder.isEmpty() && !QFileInfo(folder).isDir()))
            return;
        // A value the variable refuses leaves the folder it had.
        try
        {
            host->setLOGFILEPATH(CTqString(folder));
        }
        catch (const OdError&)
        {
        }
    };
#define TQ_FILES_LOAD_LogFile(key, Name) loadLogFile();
#define TQ_FILES_LOAD_PrintSettings(key, Name)                                                     \
    if (StorageTypeHasPrintSettings())                                                             \
        LoadValue(settings, key, m_##Name);
#define TQ_FILES_LOAD_Any(key, Name) LoadValue(settings, key, m_##Name);
// The first pair of parentheses yields the name of a macro, which the second pair then calls.
// L##key turns the narrow string literal of the key list into the wide one that LoadValue takes.
#define TQ_FILES_KEY(key, kind, Name) TQ_FILES_STORE_WAY(TQ_FILES_LOAD_, kind)(L##key, Name)
#include "app/TqSystemFilesKeys.def"
#undef TQ_FILES_KEY
}

// Writes the raw members and not what the getters answer, so neither a normalised spelling nor a
// language default ends up in the settings. The log folder is the exception: it has no member here
// and is read from its variable.
void CTqSystemFilesImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_FILES_SAVE_LogFile(key, Name) SaveValue(settings, key, GetLogFilePath());
#define TQ_FILES_SAVE_PrintSettings(key, Name)                                                     \
    if (StorageTypeHasPrintSettings())                                                             \
        SaveValue(settings, key, m_##Name);
#define TQ_FILES_SAVE_Any(key, Name) SaveValue(settings, key, m_##Name);
#define TQ_FILES_KEY(key, kind, Name) TQ_FILES_STORE_WAY(TQ_FILES_SAVE_, kind)(L##key, Name)
#include "app/TqSystemFilesKeys.def"
#undef TQ_FILES_KEY
}

// Null settings and a missing group both count as an empty value, so callers need no test of their
// own before reading.
CTqString CTqSystemFilesImpl::ReadString(const CTqSettingsImpl* settings, const CTqString& key)
{
    if (!settings || !settings->HasGroup(CTqString(s_GroupName)))
        return CTqString(L"");
    return CTqString(settings->Read<QString>(CTqString(s_GroupName), key));
}

void CTqSystemFilesImpl::WriteString(CTqSettingsImpl* settings, const CTqString& key,
                                     const CTqString& value)
{
    if (settings)
        settings->Write<QString>(CTqString(s_GroupName), key, value.toQString());
}

void CTqSystemFilesImpl::ReadStringArray(const CTqSettingsImpl* settings, const CTqString& group,
                                         const CTqString& key, PathList& list)
{
    // Cleared before the early return below, so the caller's old entries do not survive when the
    // group is absent.
    list.clear();
    if (!settings || !settings->HasGroup(group))
        return;
    const QString text = settings->Read<QString>(group, key);
    QStringList kept;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        // Empty parts are already gone, and repeats are dropped without regard to case, with the
        // first spelling and the order kept: "A;b;;a" gives A and b.
        if (!kept.contains(part, Qt::CaseInsensitive))
            kept << part;
    }
    for (const QString& part : kept)
        list.push_back(CTqString(part));
}

// The list becomes one string. ReadStringArray splits at every ";", so an entry that itself
// contains one comes back as two.
void CTqSystemFilesImpl::WriteStringArray(CTqSettingsImpl* settings, const CTqString& group,
                                          const CTqString& key, const PathList& list)
{
    if (settings)
        settings->Write<QString>(group, key,
                                 CTqUtils::ConvertFromArray(list, CTqString(L";")).toQString());
}

// Per-user folders -------------------------------------------------------------------

CTqString CTqSystemFilesImpl::GetPath(_PathType type, bool withVersion, bool create,
                                      bool previousVersion)
{
    // The answer is empty whenever the requested folder cannot be named or, with a version, does
    // not exist and is not to be created. With product "P" and version "2" it is P/2 under the
    // configuration folder. Callers have to test for empty before appending anything to it.
    if (type != kUserDataPath)
        return CTqString(L"");
    const CTqResources* resources = GetTqResources();
    const QString product = resources ? resources->GetProductFolderName().toQString() : QString();
    // Without a product name the path would be the configuration folder itself, shared with other
    // programs, so nothing is returned.
    if (product.isEmpty())
        return CTqString(L"");

    // The folder of the user's configuration files ($XDG_CONFIG_HOME on Linux).
    const QDir settingsFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // Made before the version folder because mkdir further down creates one level only and fails
    // when its parent is missing.
    if (!settingsFolder.exists(product) && create)
        settingsFolder.mkpath(product);
    const QString productPath = settingsFolder.filePath(product);
    // This path is returned whether or not the folder exists; the existence test applies to the
    // versioned form.
    if (!withVersion)
        return Native(productPath);

    // The previous version is used only when asked for and known; otherwise the current one stands
    // in. On a first installation both settings of previousVersion therefore lead to the same
    // folder.
    CTqString version;
    if (const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices())
    {
        version = manager->GetUserVersion();
        if (previousVersion && !manager->GetPreviousUserVersion().empty())
            version = manager->GetPreviousUserVersion();
    }
    if (version.empty())
        return CTqString(L"");
    const QDir productFolder(productPath);
    const QString name = version.toQString();
    if (productFolder.exists(name) || (create && productFolder.mkdir(name)))
        return Native(productFolder.filePath(name));
    return CTqString(L"");
}

// Joins the version folder and the relative path, creates what is missing and returns the path
// with the trailing separator of the relative part. An empty relative part yields the version
// folder itself. It needs a version folder to build on, and BuildPaths stops early when there is
// none.
CTqString CTqSystemFilesImpl::BuildPath(const CTqString& userRelative,
                                        const CTqString& factoryRelative, bool copyFactoryFiles,
                                        bool previousVersion) const
{
    const QString version = GetPath(kUserDataPath, true, true, previousVersion).toQString();
    const QString relative = userRelative.toQString();
    const QString result = QDir::toNativeSeparators(version + QDir::separator() + relative);
    if (!relative.isEmpty() && !QFileInfo(result).isDir())
        QDir(version).mkpath(relative);
    // Factory files go only into a folder without files of its own, so files the user has edited
    // are kept and a single deleted file does not return. Hidden files count as files here,
    // subfolders do not.
    if (copyFactoryFiles && QDir(result).entryList(QDir::Files | QDir::Hidden).isEmpty())
        CopyFiles(
            QDir::cleanPath(ApplicationFolder() + QDir::separator() + factoryRelative.toQString()),
            result);
    return CTqString(result);
}

// Tries the subfolder of the language, then that of the fallback language, then the folder itself.
// It creates nothing, so BuildPath has to run first for the same relative path; a missing base
// folder gives an empty answer.
CTqString CTqSystemFilesImpl::BuildLanguagePath(const CTqString& userRelative, int languageId,
                                                bool previousVersion)
{
    const QString base =
        QDir::toNativeSeparators(GetPath(kUserDataPath, true, true, previousVersion).toQString() +
                                 QDir::separator() + userRelative.toQString());
    if (!QFileInfo(base).isDir())
        return CTqString(L"");
    for (const int id : {languageId, int(CTqLanguageManager::kFallbackLangId)})
    {
        // Cleaned and closed with one "/", which gives the same spelling as BuildPath. Callers
        // compare the two as text to see whether a language has a folder of its own. A language
        // without a folder name ends up at the base folder here.
        const QString candidate = QDir::toNativeSeparators(
            QDir::cleanPath(base + QDir::separator() + LanguageFolderName(id)) + QLatin1Char('/'));
        if (QFileInfo(candidate).isDir())
            return CTqString(candidate);
    }
    return CTqString(base);
}

// An id of -1 looks in the help folder itself and 0 in the folder of the system language. The
// answer is empty when the folder or a matching file is missing, which BuildHelpFile uses to move
// on to its next choice.
CTqString CTqSystemFilesImpl::BuildHelpFilePath(const CTqString& helpFolder, int languageId)
{
    QString folder = helpFolder.toQString();
    if (languageId != -1)
        folder += QDir::separator() + LanguageFolderName(languageId);
    folder = QDir::toNativeSeparators(folder);
    const QDir dir(folder);
    if (!dir.exists())
        return CTqString(L"");
    // Unsorted, so with several matching files the order of the directory decides which is taken.
    // Links are not considered.
    const QStringList files =
        dir.entryList({QStringLiteral("*.qhc")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    if (files.isEmpty())
        return CTqString(L"");
    return Native(dir.absolutePath() + QDir::separator() + files.first());
}

// Relative paths count from the program's folder: with the program in /opt/app/bin, "../Extra/"
// gives /opt/app/Extra, without the trailing separator because of the cleaning. An absolute path
// is passed through uncleaned.
void CTqSystemFilesImpl::ResolveRelativePath(const CTqString& path, CTqString& result) const
{
    const QString text = path.toQString();
    result = QDir::isRelativePath(text)
                 ? Native(QDir::cleanPath(ApplicationFolder() + QDir::separator() + text))
                 : Native(text);
}

// An empty list passes, as all_of is true for no elements. Callers that want at least one folder
// test for empty separately.
bool CTqSystemFilesImpl::CheckPathsExist(const PathList& list)
{
    return std::all_of(list.begin(), list.end(),
                       [](const CTqString& entry) { return IsFolder(entry); });
}

// Copies a folder tree; a missing source is simply no work. The destination has to exist already,
// since canonicalPath of a missing folder is empty; BuildPath sees to it for the top level and the
// mkdir below for each subfolder.
void CTqSystemFilesImpl::CopyFiles(const QString& source, const QString& destination)
{
    const QDir from(source);
    if (!from.exists())
        return;
    // Folders keep their full name: a factory folder "Styles.v2" stays "Styles.v2".
    for (const QFileInfo& folder : from.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        const QString name = folder.fileName();
        QDir(destination).mkdir(name);
        CopyFiles(
            folder.canonicalFilePath(),
            QDir::toNativeSeparators(QDir(destination).canonicalPath() + QDir::separator() + name));
    }
    // QFile::copy does not replace an existing file, so whatever is already at the destination
    // stays. A file that fails to copy does not stop the others.
    for (const QFileInfo& file : from.entryInfoList(QDir::Files))
        QFile::copy(file.filePath(),
                    QDir::toNativeSeparators(destination + QDir::separator() + file.fileName()));
}

// The id 0 stands for the system language. The name ends in "/" so that it can be appended to a
// folder and followed by a file name; an empty answer, for a missing manager or name, leaves the
// caller at the parent folder.
QString CTqSystemFilesImpl::LanguageFolderName(int languageId)
{
    const CTqLanguageManager* languages = CTqUtils::GetLanguageManager();
    if (!languages)
        return QString();
    const int id = languageId == 0 ? languages->GetSystemLangId() : languageId;
    QString name = languages->GetInfoByLangId(id).folderName.toQString();
    if (!name.isEmpty() && !name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    return name;
}

// Building of defaults ---------------------------------------------------------------

void CTqSystemFilesImpl::BuildLanguageDefaults(LanguageLocation& location, CTqString current,
                                               const wchar_t* userRelative,
                                               const wchar_t* factoryRelative, bool previousVersion)
{
    // The caller passes the resolved location, so a usable folder, set or default, ends the work
    // here. Otherwise only the defaults are written and location.value is left alone.
    if (IsFolder(current))
        return;
    const CTqString folder =
        BuildPath(CTqString(userRelative), CTqString(factoryRelative), true, previousVersion);
    // Entry 0 serves each language that gets no entry of its own in the loop below. BuildPath
    // comes first because it creates and fills the folder that BuildLanguagePath then searches.
    location.defaults[0] = folder;
    for (int id = CTqLanguageManager::kFirstLangId; id <= CTqLanguageManager::kLastLangId; ++id)
    {
        // A language whose search ends at the common folder is left out, since entry 0 already
        // answers for it. One that has its own subfolder, or the fallback's, gets an entry.
        const CTqString path = BuildLanguagePath(CTqString(userRelative), id, previousVersion);
        if (path.toQString() != folder.toQString())
            location.defaults[id] = path;
    }
}

// Notices when the system's temporary folder has moved since the last run by keeping its path in
// the fixed profile. Without such a profile the move goes unnoticed and an existing folder is
// kept.
void CTqSystemFilesImpl::BuildTemporaryFolder()
{
    const QString systemTemp = QDir::tempPath();
    bool moved = false;
    const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    if (const CTqProfileImpl* fixed = manager ? manager->GetFixedProfile() : nullptr;
        fixed && fixed->GetSettingsImpl())
    {
        CTqSettingsImpl* settings = fixed->GetSettingsImpl();
        const CTqString group(L"system");
        const CTqString key(L"previous_temppath");
        // The old value has to be read before the new one is written, as the comparison below
        // needs both. If "/tmp" was recorded and the system now answers "/var/tmp", the program's
        // folder is rebuilt under "/var/tmp" even though the old one still exists.
        const QString previous = settings->Read<QString>(group, key);
        settings->Write<QString>(group, key, systemTemp);
        moved = previous.compare(systemTemp, Qt::CaseInsensitive) != 0;
    }
    CTqString folder = GetTempPath();
    if (!IsFolder(folder) || moved)
    {
        folder = Native(systemTemp + QDir::separator() + ProductUserName("_temp"));
        // The shared temporary folder may hold a folder of that name that is not ours:
        // then the per-user version folder keeps the temporary files.
        if (!MakePrivateFolder(folder.toQString()))
            folder = BuildPath(CTqString(L"Temp/"), CTqString(L""), false, false);
    }
    // Set before the lock is taken, which then uses the path as the getter returns it, the same
    // spelling other callers see.
    SetTempPath(folder);
    if (auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices()))
        services->LockTempFolder(GetTempPath());
}

void CTqSystemFilesImpl::BuildHelpFile()
{
    // A set value wins over all defaults, so one that points to a missing file has to be cleared
    // or it would hide those built below.
    if (!m_HelpFile.value.empty() && !SystemFilesImplIsFile(m_HelpFile.value))
        SetHelpFile(CTqString(L""));
    const QString helpFolder =
        QDir::cleanPath(ApplicationFolder() + QDir::separator() + Q(s_DefaultPaths.helpResources));
    const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices();
    if (CTqProfileImpl* current = manager ? manager->GetCurrentProfile() : nullptr)
    {
        // A help file named in the profile's preferences becomes the set value for all languages,
        // and no defaults are built.
        const QString name = current->GetPreferencesImpl()->System()->GetHelpFileName().toQString();
        if (!name.isEmpty())
        {
            SetHelpFile(Native(helpFolder + QDir::separator() + name));
            return;
        }
    }
    const CTqString folder(helpFolder);
    // The order is system language, fallback language, then the help folder itself; the first that
    // holds a help file becomes entry 0 and answers for languages without one.
    CTqString first = BuildHelpFilePath(folder, 0);
    if (first.empty())
        first = BuildHelpFilePath(folder, CTqLanguageManager::kFallbackLangId);
    if (first.empty())
        first = BuildHelpFilePath(folder, -1);
    m_HelpFile.defaults[0] = first;
    for (int id = CTqLanguageManager::kFirstLangId; id <= CTqLanguageManager::kLastLangId; ++id)
    {
        const CTqString file = BuildHelpFilePath(folder, id);
        if (first.empty() && !file.empty())
        {
            first = file;
            m_HelpFile.defaults[id] = file;
        }
        else if (!file.empty() && file.toQString() != first.toQString())
            m_HelpFile.defaults[id] = file;
    }
}

void CTqSystemFilesImpl::BuildAutosaveFolder()
{
    // Automatic saves are the copies meant to survive a failure: they live with the
    // user's data, not in a temporary folder that is emptied at reboot. They hold the
    // drawings' content, so the folder the program makes for them is the user's alone,
    // also where an earlier run made it open to others.
    const QString version = GetPath(kUserDataPath, true, true, false).toQString();
    // Left empty when there is no version folder. Otherwise "/Autosave" would name a folder at the
    // root of the file system.
    const QString own =
        version.isEmpty() ? QString() : QDir::cleanPath(version + QStringLiteral("/Autosave"));
    // A folder that exists is kept, wherever it is; only a missing one is replaced.
    CTqString folder = GetAutosavePath();
    if (!IsFolder(folder))
        folder = own.isEmpty() ? BuildPath(CTqString(L"Autosave/"), CTqString(L""), false, false)
                               : Native(own + QLatin1Char('/'));
    // Applies only when the program's own folder is in use, so a folder chosen elsewhere keeps its
    // permissions. Cleaning removes the trailing "/" before the comparison. MakePrivateFolder
    // creates the folder or checks its owner first; the permissions are set again because it
    // leaves those of an existing folder alone.
    if (!own.isEmpty() && QDir::cleanPath(folder.toQString()) == own && MakePrivateFolder(own))
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetAutosavePath(folder);
}

void CTqSystemFilesImpl::BuildMenuFile()
{
    const CTqResources* resources = GetTqResources();
    const QString menuName =
        resources ? resources->GetMainCustomizationFileName().toQString() : QString();
    // Run first because it creates the folder and copies the factory files, including the language
    // subfolders looked for next.
    const QString ui = BuildPath(CTqString(s_UserPaths.userInterface),
                                 CTqString(s_DefaultPaths.userInterface), true, false)
                           .toQString();
    QString folder = ui + QDir::separator() + LanguageFolderName(0);
    if (!QFileInfo(folder).isDir())
        folder = ui + QDir::separator() + LanguageFolderName(CTqLanguageManager::kFallbackLangId);
    // Cleaned of doubled separators so that it can be compared as text with the per-language paths
    // below, which BuildLanguagePath delivers already cleaned.
    const CTqString first(
        QDir::cleanPath(QDir::toNativeSeparators(folder + QDir::separator() + menuName)));
    m_MenuFile.defaults[0] = first;
    for (int id = CTqLanguageManager::kFirstLangId; id <= CTqLanguageManager::kLastLangId; ++id)
    {
        // The file name can be appended directly because the folder comes back with its trailing
        // separator. Equal paths are skipped, as entry 0 covers them.
        const QString file = QDir::toNativeSeparators(
            BuildLanguagePath(CTqString(s_UserPaths.userInterface), id, false).toQString() +
            menuName);
        if (file != first.toQString())
            m_MenuFile.defaults[id] = CTqString(file);
    }
}

void CTqSystemFilesImpl::BuildTemplateFolder()
{
    if (IsFolder(GetTemplateDWGPath()))
        return;
    // Uses the previous version's folder when one is known, so that templates kept there stay in
    // use; the loop below has to pass the same flag to look in the same place.
    const CTqString folder = BuildPath(CTqString(s_UserPaths.templates),
                                       CTqString(s_DefaultPaths.templates), true, true);
    QString language = LanguageFolderName(LanguageId());
    // The folder already ends in a separator, so a language name that starts with one would double
    // it and the text comparison below would miss equal paths.
    while (language.startsWith(QLatin1Char('/')) || language.startsWith(QLatin1Char('\\')))
        language.remove(0, 1);
    const QString withLanguage = folder.toQString() + language;
    // Entry 0 follows the current language here, not the system language, and falls back to the
    // common folder when that language has no subfolder.
    m_TemplateDWGPath.defaults[0] =
        QFileInfo(withLanguage).isDir() ? CTqString(withLanguage) : folder;
    for (int id = CTqLanguageManager::kFirstLangId; id <= CTqLanguageManager::kLastLangId; ++id)
    {
        const CTqString path = BuildLanguagePath(CTqString(s_UserPaths.templates), id, true);
        if (path.toQString() != folder.toQString())
            m_TemplateDWGPath.defaults[id] = path;
    }
}

// Gives what is still empty the version folder as its value. It runs after the stages with better
// defaults, because once a value is set here the tests for empty elsewhere no longer apply.
void CTqSystemFilesImpl::FillEmptyWithUserFolder()
{
    const CTqString user = BuildPath(CTqString(L""), CTqString(L""), false, false);
    // The object is passed in as self because the lambda captures only the folder. Emptiness is
    // judged through the getter, not the member.
    const auto list = [&user](PathList (CTqSystemFilesImpl::*get)() const,
                              void (CTqSystemFilesImpl::*set)(const PathList&),
                              CTqSystemFilesImpl& self)
    {
        PathList paths = (self.*get)();
        if (paths.empty())
        {
            paths.push_back(user);
            (self.*set)(paths);
        }
    };
    const auto value = [&user](CTqString (CTqSystemFilesImpl::*get)() const,
                               void (CTqSystemFilesImpl::*set)(const CTqString&),
                               CTqSystemFilesImpl& self)
    {
        if ((self.*get)().empty())
            (self.*set)(user);
    };
    using Self = CTqSystemFilesImpl;
    list(&Self::GetDriversPath, &Self::SetDriversPath, *this);
    // The getter also answers from the language defaults, so a menu file built by the earlier
    // stage counts as filled and is not overwritten.
    value(&Self::GetMenuFile, &Self::SetMenuFile, *this);
    value(&Self::GetCustomIconPath, &Self::SetCustomIconPath, *this);
    value(&Self::GetDefaultInternetURL, &Self::SetDefaultInternetURL, *this);
    value(&Self::GetTextEditor, &Self::SetTextEditor, *this);
    value(&Self::GetMainDictionary, &Self::SetMainDictionary, *this);
    value(&Self::GetCustomDictionary, &Self::SetCustomDictionary, *this);
    value(&Self::GetAltFontFile, &Self::SetAltFontFile, *this);
    value(&Self::GetFontFileMap, &Self::SetFontFileMap, *this);
    value(&Self::GetPrintFile, &Self::SetPrintFile, *this);
    value(&Self::GetPrintSpoolExecutable, &Self::SetPrintSpoolExecutable, *this);
    value(&Self::GetPostScriptPrologFile, &Self::SetPostScriptPrologFile, *this);
    value(&Self::GetPrintSpoolerPath, &Self::SetPrintSpoolerPath, *this);
    list(&Self::GetPrinterConfigPath, &Self::SetPrinterConfigPath, *this);
    list(&Self::GetPrinterDescPath, &Self::SetPrinterDescPath, *this);
    list(&Self::GetPrinterStyleSheetPath, &Self::SetPrinterStyleSheetPath, *this);
    list(&Self::GetColorBookPath, &Self::SetColorBookPath, *this);
    value(&Self::GetPageSetupOverridesTemplateFile, &Self::SetPageSetupOverridesTemplateFile,
          *this);
    list(&Self::GetToolPalettePath, &Self::SetToolPalettePath, *this);
    value(&Self::GetPlotLogFilePath, &Self::SetPlotLogFilePath, *this);
    // Last: the log folder's variable may refuse the value and throw.
    if (Host())
        value(&Self::GetLogFilePath, &Self::SetLogFilePath, *this);
}

// Checks each location and replaces what is empty or missing, keeping what exists, so it can run
// at every start. Load should come first, since it would overwrite the members again. The order of
// the stages matters: later ones read what earlier ones set.
void CTqSystemFilesImpl::BuildPaths()
{
    DropSearchFolderListings();
    // Without a settled user version no per-user folder exists to build into.
    if (GetPath(kUserDataPath, true, true, false).empty())
        return;

    const bool printSettings = StorageTypeHasPrintSettings();
    const QString app = ApplicationFolder();
    // Cleaning drops the trailing separator of the table entry; a stage that needs it adds it
    // back.
    const auto factory = [&app](const wchar_t* relative)
    { return QDir::cleanPath(app + QDir::separator() + Q(relative)); };
    // Reads the list when called and not when defined, so the stages for the plot file, the block
    // export and the external references see the folder that stage 7 has just added.
    const auto firstDrawings = [this]()
    {
        const PathList drawings = GetDrawingsPath();
        return drawings.empty() ? CTqString(L"") : drawings.front();
    };
    // One missing folder is enough to append the defaults, and the old entries stay in front: A
    // and a missing B with default C give A, B, C. A folder on a drive that is absent for now is
    // thus not forgotten. Entries repeated this way are dropped when ReadStringArray next loads
    // the saved list.
    const auto appendIfMissing = [this](PathList (CTqSystemFilesImpl::*get)() const,
                                        void (CTqSystemFilesImpl::*set)(const PathList&),
                                        const std::vector<CTqString>& entries)
    {
        PathList list = (this->*get)();
        if (!list.empty() && CheckPathsExist(list))
            return;
        list.insert(list.end(), entries.begin(), entries.end());
        (this->*set)(list);
    };
    const auto setIfEmpty = [this](CTqString (CTqSystemFilesImpl::*get)() const,
                                   void (CTqSystemFilesImpl::*set)(const CTqString&),
                                   const wchar_t* value)
    {
        if ((this->*get)().empty())
            (this->*set)(CTqString(value));
    };
    using Self = CTqSystemFilesImpl;

    // Each stage runs on its own: a value a variable refuses leaves that variable as it
    // was and the remaining stages still run.
    const std::vector<std::function<void()>> stages = {
        [&] // 1 support folders
        {
            PathList list = GetSupportPath();
            if (!list.empty() && CheckPathsExist(list))
                return;
            // The user's copy is listed ahead of the factory folder, and the additional folders
            // come last.
            list.push_back(BuildPath(CTqString(s_UserPaths.support),
                                     CTqString(s_DefaultPaths.support), true, false));
            list.push_back(Native(factory(s_DefaultPaths.support)));
            for (const QString& part :
                 m_additionalSupportPaths.toQString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            {
                // Each additional folder is taken relative to the program's folder unless it is
                // absolute.
                CTqString resolved;
                ResolveRelativePath(CTqString(part + QDir::separator()), resolved);
                list.push_back(resolved);
            }
            SetSupportPath(list);
        },
        [&] // 2 menu folders
        {
            // Repeats the test of appendIfMissing on purpose: BuildPath runs while the arguments
            // are evaluated, so without this return it would create the folder and copy factory
            // files even when nothing is to be appended. The stages for fonts and workspaces do
            // the same.
            if (CheckPathsExist(GetMenusPath()) && !GetMenusPath().empty())
                return;
            appendIfMissing(&Self::GetMenusPath, &Self::SetMenusPath,
                            {BuildPath(CTqString(s_UserPaths.userInterface),
                                       CTqString(s_DefaultPaths.userInterface), true, false)});
        },
        [&] // 3 font folders
        {
            if (CheckPathsExist(GetFontsPath()) && !GetFontsPath().empty())
                return;
            // The program's fonts are used where they are, so the user's folder is created without
            // copies.
            appendIfMissing(&Self::GetFontsPath, &Self::SetFontsPath,
                            {Native(factory(s_DefaultPaths.fonts) + QDir::separator()),
                             BuildPath(CTqString(s_UserPaths.fonts),
                                       CTqString(s_DefaultPaths.fonts), false, false)});
        },
        [&] // 4 plot style tables
        {
            // The last argument asks for the folder of the previous version, if one is known. The
            // alias stage passes false and stays with the current version.
            BuildLanguageDefaults(m_PlotStyleTablesPath, GetPlotStyleTablesPath(),
                                  s_UserPaths.plotStyles, s_DefaultPaths.plotStyles, true);
        },
        [&] // 5 multiline styles
        {
            BuildLanguageDefaults(m_MultilineStylePath, GetMultilineStylePath(),
                                  s_UserPaths.multilineStyles, s_DefaultPaths.multilineStyles,
                                  true);
        },
        [&] // 6 linetypes
        {
            BuildLanguageDefaults(m_LinetypesPath, GetLinetypesPath(), s_UserPaths.linetypes,
                                  s_DefaultPaths.linetypes, true);
        },
        [&] // 7 drawing folders
        {
            // Has to run before the stages that call firstDrawings, which do nothing while this
            // list is empty.
            PathList list = GetDrawingsPath();
            if (!list.empty() && CheckPathsExist(list))
                return;
            const CTqHostAppVariables* host = Host();
            QString documents =
                host ? CTqString(host->getMYDOCUMENTSPREFIX()).toQString() : QString();
            // A prefix that names no absolute folder would put the drawings folder into
            // whatever the working folder is.
            if (documents.isEmpty() || QDir::isRelativePath(documents))
                documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            const QString folder =
                QDir::toNativeSeparators(QStringLiteral("%1/My Drawings/").arg(documents));
            if (!QFileInfo(folder).isDir())
                QDir().mkpath(folder);
            list.push_back(CTqString(folder));
            SetDrawingsPath(list);
        },
        [&] { BuildTemporaryFolder(); }, // 8
        [&] { BuildHelpFile(); },        // 9
        [&]                              // 10 plot file
        {
            // The placeholder is the first drawing folder followed by a dot, such as ".../My
            // Drawings/.", where the separator comes from the list getter.
            if (!SystemFilesImplIsFile(GetPlotFile()) && !firstDrawings().empty())
                SetPlotFile(CTqString(firstDrawings().toQString() + QLatin1Char('.')));
        },
        [&] // 11 block-export folder
        {
            if (!IsFolder(GetWBLOCKPath()) && !firstDrawings().empty())
                SetWBLOCKPath(firstDrawings());
        },
        [&] { BuildAutosaveFolder(); }, // 12
        [&]                             // 13 alias folder
        {
            BuildLanguageDefaults(m_AliasPath, GetAliasPath(), s_UserPaths.aliases,
                                  s_DefaultPaths.aliases, false);
        },
        [&] // 14 workspace folders
        {
            if (CheckPathsExist(GetWorkspacePath()) && !GetWorkspacePath().empty())
                return;
            appendIfMissing(&Self::GetWorkspacePath, &Self::SetWorkspacePath,
                            {BuildPath(CTqString(s_UserPaths.workspaces),
                                       CTqString(s_DefaultPaths.workspaces), true, false)});
        },
        [&] { setIfEmpty(&Self::GetTextEditor, &Self::SetTextEditor, s_DefaultValues.textEditor); },
        [&] {
            setIfEmpty(&Self::GetMainDictionary, &Self::SetMainDictionary,
                       s_DefaultValues.mainDictionary);
        },
        [&] // 17 custom dictionary
        {
            if (GetCustomDictionary().empty())
                SetCustomDictionary(FindSupportFile(s_DefaultValues.customDictionary,
                                                    OdDbBaseHostAppServices::kDefault));
        },
        [&]
        { setIfEmpty(&Self::GetAltFontFile, &Self::SetAltFontFile, s_DefaultValues.altFontFile); },
        [&] // 19 font map file
        {
            // A stale path is cleared first so that the search below runs. When the search finds
            // nothing, the bare name is stored and PostBuildPaths tries the program's font folder.
            if (!SystemFilesImplIsFile(GetFontFileMap()))
                SetFontFileMap(CTqString(L""));
            if (GetFontFileMap().empty())
                SetFontFileMap(FindSupportFile(s_DefaultValues.fontMapFile,
                                               OdDbBaseHostAppServices::kFontMapFile));
        },
        [&] { BuildMenuFile(); }, // 20
        [&] { setIfEmpty(&Self::GetEnterpriseMenuFile, &Self::SetEnterpriseMenuFile, L"."); },
        [&] { FillEmptyWithUserFolder(); }, // 22
        [&] { BuildTemplateFolder(); },     // 23
        [&] // 24 external-reference copies, texture maps, tablet menu
        {
            const CTqString user = BuildPath(CTqString(L""), CTqString(L""), false, false);
            if (Host() && GetTempXRefPath().empty())
                SetTempXRefPath(user);
            if (GetTextureMapPath().empty())
                SetTextureMapPath({user});
            if (GetAltTabletMenuFile().empty())
                SetAltTabletMenuFile(user);
        },
        [&] // 25 VSTA templates folder
        {
            // Two levels resolved to one: with the program in /opt/app/bin the folder is
            // /opt/app/VSTATemplates. It is set without a check that it exists.
            if (!IsFolder(GetVSTATemplatesPath()))
                SetVSTATemplatesPath(
                    Native(QDir::cleanPath(app + QDir::separator() + QStringLiteral("..") +
                                           QDir::separator() + QStringLiteral("VSTATemplates"))));
        },
        [&] // 26 external-reference folder
        {
            if (!IsFolder(GetXRefPath()) && !firstDrawings().empty())
                SetXRefPath(firstDrawings());
        },
    };

    CTqAppDataManager* progress = CTqAppDataManager::get();
    progress->setSteps(printSettings ? 29 : 28);
    progress->startManager();
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        // Only OdError is absorbed, and the progress moves on after a failed stage too. A stage
        // that throws part of the way through keeps what it had already set.
        try
        {
            stages[i]();
        }
        catch (const OdError&)
        {
        }
        progress->updateProgressbar();
        // The temporary-folder stage counts twice.
        if (i == 7)
            progress->updateProgressbar();
    }
    // Stands outside the stages because it applies to one storage type only, and the number of
    // steps given above allows for it.
    if (printSettings && !IsFolder(GetPrintSettingsPath()))
    {
        SetPrintSettingsPath(BuildPath(CTqString(s_UserPaths.printSettings),
                                       CTqString(s_DefaultPaths.printSettings), true, false));
        progress->updateProgressbar();
    }
    progress->finishManager();
}

// Needs the template folder and the font map that BuildPaths leaves, so it has to run after it.
// Values that are already complete are not changed.
void CTqSystemFilesImpl::PostBuildPaths()
{
    const CTqHostAppVariables* host = Host();
    if (m_SmartNewTemplateFile.empty() && host)
    {
        // The template folder ends in a separator, so the name is simply appended. With an empty
        // name the candidate is the folder itself, which the isFile test turns away.
        const QString candidate =
            GetTemplateDWGPath().toQString() + CTqString(host->getZVTEMPLATE()).toQString();
        if (QFileInfo(candidate).isFile())
            SetSmartNewTemplateFile(Native(candidate));
    }
    // Compares the member with the bare default name, which is what remains when the file search
    // found no font map. A path of any other form is left alone, as is the bare name when the
    // program's font folder has no such file.
    if (m_FontFileMap.toQString() == Q(s_DefaultValues.fontMapFile))
    {
        const QString candidate = QDir::toNativeSeparators(
            QDir::cleanPath(ApplicationFolder() + QDir::separator() + Q(s_DefaultPaths.fonts)) +
            QDir::separator() + Q(s_DefaultValues.fontMapFile));
        if (QFileInfo(candidate).isFile())
            SetFontFileMap(CTqString(candidate));
    }
}
