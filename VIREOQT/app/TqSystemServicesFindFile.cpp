// The services object's file search: the file-name cache, the per-drawing cache,
// the CAD library's own search, web references, and the program's search of the
// drawing's folder and the current profile's support-file locations.

#include "app/TqSystemServicesImpl.h"

#include "app/HTTPServices.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqFindFileDatabaseCache.h"
#include "cadlib/TqHostAppServicesImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbFileSearchGeneration.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <climits>
#include <vector>

namespace
{
// Whether web references of drawings are fetched: the current profile's
// "Network/DownloadWebReferences" setting, on when the profile has none.
bool findFileDownloadsAllowed()
{
    const CTqString group(L"Network");
    const CTqString key(L"DownloadWebReferences");
    const CTqSettingsImpl* settings = CTqProfileManagerImpl::CurrentSettings();
    return settings == nullptr || !settings->HasKey(group, key) ||
           settings->Read<bool>(group, key);
}

constexpr std::int16_t kFileFound = 0;
constexpr std::int16_t kFileNotFound = -1;
constexpr std::int16_t kFileNameUsable = 0;
constexpr std::int16_t kFileNameNotUsable = 5;
constexpr std::int32_t kDownloadDone = 0;
constexpr int kHintRasterImage = 4;
constexpr int kHintXRef = 5;
// The longest file name the disk takes, in bytes.
constexpr int kFindFileNameMax = NAME_MAX;

// What the program's own search does for a kind of file: the extension a name
// without suffix gets, and the search kind (2: the font folders are searched too).
struct FindFileHintRule
{
    int hint;
    const wchar_t* extension;
    int kind;
};
constexpr FindFileHintRule kFindFileHintRules[] = {
    {1, L".SHX", 2}, {2, L".SHX", 2}, {3, L".TTF", 2}, {6, L".PAT", 0}, {8, L".FMP", 2},
};

const FindFileHintRule* findFileHintRule(int hint)
{
    for (const FindFileHintRule& rule : kFindFileHintRules)
    {
        if (rule.hint == hint)
            return &rule;
    }
    return nullptr;
}

CTqString findFileNative(const QString& path)
{
    return CTqString(QDir::toNativeSeparators(path));
}

CTqString findFileAbsolute(const CTqString& path)
{
    return findFileNative(QFileInfo(path.toQString()).absoluteFilePath());
}

QString findFileWithSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator()) &&
        !folder.endsWith(QLatin1Char('/')))
        folder += QDir::separator();
    return folder;
}

CTqSystemFiles* findFileProfileLocations(CTqProfileManager* profiles)
{
    CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
    return profile != nullptr ? profile->GetSystemFiles() : nullptr;
}

// The folder of the active document's drawing (DWGPREFIX), or empty.
QString findFileDrawingFolder()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    auto* database =
        document != nullptr ? dynamic_cast<CTqDatabase*>(document->GetDatabase()) : nullptr;
    return database != nullptr ? CTqString(database->getDWGPREFIX()).toQString() : QString();
}

CTqFindFileDatabaseData* findFileDatabaseData(CTqDatabase* database)
{
    auto* impl = dynamic_cast<CTqDatabaseImpl*>(database);
    CTqDatabaseHistoryImpl* history = impl != nullptr ? impl->GetDatabaseHistory() : nullptr;
    CTqHistoryStack* stack =
        history != nullptr ? history->Get(CTqString(L"FINDFILEDATA")) : nullptr;
    return stack != nullptr ? dynamic_cast<CTqFindFileDatabaseData*>(stack->Top()) : nullptr;
}

// Where a web reference is downloaded: the locked temporary folder, else the
// system's. The file gets a fresh name there, so no reference can replace a file
// that is already there.
QString findFileDownloadFolder(const QTemporaryFile* lock)
{
    if (lock != nullptr && !lock->fileName().isEmpty())
    {
        const QString folder = QFileInfo(lock->fileName()).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::tempPath();
}

QString findFileDownloadTemplate(const QUrl& address)
{
    QString name = QFileInfo(address.path()).fileName();
    name.remove(QLatin1Char('/'));
    name = name.right(64);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1String("download"));
    const QFileInfo parts(name);
    const QString suffix = parts.suffix();
    return parts.completeBaseName() + QLatin1String("_XXXXXX") +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
} // namespace

CTqString CTqSystemServicesImpl::FindFile(const CTqString& name, bool report,
                                          OdRxObject* hintObject, int hint)
{
    if (name.empty())
        return CTqString(L"");
    CTqIncrementalTimerHelper timer(CTqString(L"CTqSystemServicesImpl::FindFile"), true, true,
                                    false);

    const CTqString clean = GetCleanPath(name);
    const bool databaseMode =
        hintObject != nullptr && (hint == kHintRasterImage || hint == kHintXRef);
    OdSmartPtr<CTqDatabaseImpl> askingDatabase;
    if (databaseMode)
        askingDatabase = CTqDatabaseImpl::cast(hintObject);
    CTqDatabase* database = askingDatabase.get();
    CTqDatabase* root = m_editorReactor.GetXrefRootDatabase();

    if (m_fileNameCacheEnabled)
    {
        if (databaseMode)
        {
            CTqString cached =
                database != nullptr ? LookInDatabaseCache(database, name) : CTqString(L"");
            if (cached.empty() && root != nullptr)
                cached = LookInDatabaseCache(root, name);
            if (!cached.empty())
                return cached;
        }
        else if (const CTqResolvedFileData* entry = GetFileData(name);
                 entry != nullptr && entry->IsValid())
        {
            return entry->GetResolvedPath();
        }
    }

    if (m_pHostAppServices != nullptr)
    {
        const CTqString base(m_pHostAppServices->OdDbBaseHostAppServices::findFile(
            name, hintObject, OdDbBaseHostAppServices::FindFileHint(hint)));
        if (!base.empty())
        {
            const CTqString found = findFileAbsolute(base);
            if (databaseMode)
            {
                AddToDatabaseCache(database, name, found);
                AddToDatabaseCache(root, name, found);
            }
            else if (m_fileNameCacheEnabled)
            {
                m_fileNameCache[clean] = CTqResolvedFileData(name, found, true, false);
            }
            return found;
        }
    }

    CTqString wanted = name;
    const FindFileHintRule* rule = findFileHintRule(hint);
    if (rule != nullptr && QFileInfo(wanted.toQString()).suffix().isEmpty())
        wanted += CTqString(rule->extension);
    if (hint == 0)
    {
        CTqString local;
        GetFileByHTTPRef(wanted, local);
        wanted = local;
    }
    else if (hint == kHintRasterImage)
    {
        CTqString local;
        if (GetFileByHTTPRef(wanted, local) == kDownloadDone)
            wanted = local;
        else
            wanted = CTqString(QFileInfo(wanted.toQString()).fileName());
    }

    CTqString found;
    std::int16_t rc = ZVU_file_find(wanted, found, rule != nullptr ? rule->kind : 0);
    if (rc != kFileFound && hint == kHintXRef)
    {
        const CTqSystemFiles* files = findFileProfileLocations(GetTqProfileManager());
        if (files != nullptr)
        {
            CTqString candidate(findFileWithSeparator(files->GetXRefPath().toQString()) +
                                wanted.toQString());
            if (FileExists(candidate, true) || FileExists(candidate, false))
            {
                found = findFileAbsolute(candidate);
                rc = kFileFound;
            }
        }
    }

    if (rc != kFileFound || found.empty())
    {
        CTqResolvedFileData* entry = GetFileData(name);
        if (entry == nullptr)
            m_fileNameCache[clean] = CTqResolvedFileData(clean, CTqString(L""), false, report);
        else if (entry->IsReported())
            report = false;
        if (entry != nullptr || (entry = GetFileData(name)) != nullptr)
            entry->SetReported(true);
        if (report && ShowErrorMessage(name))
        {
            const QString message =
                QCoreApplication::translate("CTqSystemServicesImpl", "\nFile not found - %1\n")
                    .arg(name.toQString());
            Write(CTqString(message), nullptr);
        }
        return CTqString(L"");
    }

    const CTqString result = findFileAbsolute(found);
    if (m_fileNameCacheEnabled && !databaseMode)
        m_fileNameCache[clean] = CTqResolvedFileData(name, result, true, false);
    return result;
}

bool CTqSystemServicesImpl::IsValidFileName(const CTqString& name)
{
    return ZVUI_Valid_File_Name(name, true) == kFileNameUsable ||
           ZVUI_Valid_File_Name(name, false) == kFileNameUsable;
}

std::int16_t CTqSystemServicesImpl::ZVU_file_find(const CTqString& name, CTqString& found, int kind)
{
    if (name.empty() || kind > 2)
        return kFileNotFound;
    const std::int16_t exact = ZVU_file_find(name, found, kind, true);
    return exact == kFileFound ? exact : ZVU_file_find(name, found, kind, false);
}

std::int16_t CTqSystemServicesImpl::ZVU_file_find(const CTqString& name, CTqString& found, int kind,
                                                  bool exact)
{
    if (name.empty() || kind > 2)
        return kFileNotFound;
    CTqString asGiven = name;
    if (FileExists(asGiven, exact))
    {
        found = findFileAbsolute(asGiven);
        return kFileFound;
    }

    const QString text = name.toQString();
    QString folder = QFileInfo(text).path();
    if (!folder.isEmpty() && folder != QLatin1String(".") &&
        ZVUI_Valid_File_Name(name, exact) != kFileNameUsable)
    {
        const bool drive = folder.size() >= 3 && folder[1] == QLatin1Char(':') &&
                           (folder[2] == QLatin1Char('\\') || folder[2] == QLatin1Char('/'));
        if (drive)
            folder = folder.mid(3);
        // A rooted name whose folder cannot hold the file names no place in the
        // search folders either.
        if (drive || folder.isEmpty() || folder.startsWith(QLatin1Char('\\')) ||
            folder.startsWith(QLatin1Char('/')))
            return kFileNotFound;
    }

    const QString drawingFolder = findFileDrawingFolder();
    if (!drawingFolder.isEmpty())
    {
        CTqString candidate(findFileWithSeparator(drawingFolder) + text);
        if (FileExists(candidate, exact))
        {
            found = findFileAbsolute(candidate);
            return kFileFound;
        }
    }

    std::vector<CTqString> entries;
    const CTqSystemFiles* files = findFileProfileLocations(GetTqProfileManager());
    const auto addList = [&entries](const CTqSystemFiles::PathList& list)
    { entries.insert(entries.end(), list.begin(), list.end()); };
    if (files != nullptr)
    {
        addList(files->GetDrawingsPath());
        entries.push_back(files->GetTemplateDWGPath());
        entries.push_back(files->GetPlotStyleTablesPath());
        addList(files->GetSupportPath());
        entries.push_back(files->GetLinetypesPath());
        entries.push_back(files->GetMultilineStylePath());
        entries.push_back(CTqUtils::applicationDirPath());
    }
    entries.push_back(CTqUtils::workingDirPath());
    if (files != nullptr && kind == 1)
        addList(files->GetMenusPath());
    else if (files != nullptr && kind == 2)
        addList(files->GetFontsPath());

    for (const CTqString& entry : entries)
    {
        for (const QString& piece : entry.toQString().split(QLatin1Char(';')))
        {
            CTqString candidate(findFileWithSeparator(piece) + text);
            if (!FileExists(candidate, exact))
                continue;
            // Fonts and menus are files: a folder of the wanted name is passed by.
            if (kind != 0 && !QFileInfo(candidate.toQString()).isFile())
                continue;
            found = findFileAbsolute(candidate);
            return kFileFound;
        }
    }
    return kFileNotFound;
}

bool CTqSystemServicesImpl::FileExists(CTqString& path, bool exact)
{
    const QString text = path.toQString();
    if (text.isEmpty())
        return false;
    if (exact)
        return QFileInfo::exists(text);
    const QFileInfo info(text);
    QString folder;
    if (text.contains(QDir::separator()) || text.contains(QLatin1Char('/')))
        folder = info.absolutePath();
    else
    {
        folder = CTqUtils::workingDirPath().toQString();
        if (folder.isEmpty())
            folder = QDir::currentPath();
    }
    const QString match = m_folderListings.Find(folder, info.fileName());
    if (match.isEmpty())
        return false;
    path = findFileNative(match);
    return true;
}

std::int16_t CTqSystemServicesImpl::ZVUI_Valid_File_Name(const CTqString& name, bool exact)
{
    CTqString probe = name;
    if (FileExists(probe, exact))
        return kFileNameUsable;
    // Whether the file could be made, asked without making it: the search must not
    // create or delete files at places that a drawing names.
    const QFileInfo info(name.toQString());
    const QString fileName = info.fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QChar(0)) || QFile::encodeName(fileName).size() > kFindFileNameMax)
        return kFileNameNotUsable;
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable() ? kFileNameUsable : kFileNameNotUsable;
}

CTqString CTqSystemServicesImpl::GetCleanPath(const CTqString& name)
{
    return CTqString(QDir::toNativeSeparators(QDir::cleanPath(name.toQString())).toUpper());
}

CTqString CTqSystemServicesImpl::GetCleanFileName(const CTqString& name)
{
    const QString clean = GetCleanPath(name).toQString();
    return CTqString(clean.mid(clean.lastIndexOf(QDir::separator()) + 1).toUpper());
}

CTqResolvedFileData* CTqSystemServicesImpl::GetFileData(const CTqString& name)
{
    if (!m_fileNameCacheEnabled)
        return nullptr;
    const auto entry = m_fileNameCache.find(GetCleanPath(name));
    return entry == m_fileNameCache.end() ? nullptr : &entry->second;
}

CTqString CTqSystemServicesImpl::LookInDatabaseCache(CTqDatabase* database, const CTqString& name)
{
    CTqFindFileDatabaseData* data = findFileDatabaseData(database);
    if (data == nullptr)
        return CTqString(L"");
    const auto held = data->GetData().find(GetCleanFileName(name));
    if (held == data->GetData().end())
        return CTqString(L"");
    CTqString result = held->second;
    // A name that exists as written wins over another file of the same name.
    if (!result.empty() && QFileInfo::exists(name.toQString()) && !name.equalNoCase(result))
    {
        held->second = name;
        result = name;
    }
    return QFileInfo::exists(result.toQString()) ? result : CTqString(L"");
}

void CTqSystemServicesImpl::AddToDatabaseCache(CTqDatabase* database, const CTqString& name,
                                               const CTqString& path)
{
    if (CTqFindFileDatabaseData* data = findFileDatabaseData(database))
        data->GetData()[GetCleanFileName(name)] = path;
}

std::int32_t CTqSystemServicesImpl::GetFileByHTTPRef(const CTqString& reference, CTqString& local)
{
    if (const auto held = m_downloadMap.find(reference); held != m_downloadMap.end())
    {
        local = held->second;
        return kDownloadDone;
    }
    local = reference;
    const QString text = reference.toQString();
    if (!text.contains(QLatin1String("://")) ||
        text.toUpper().indexOf(QLatin1String("HTTP://"), 1) > 0)
        return HTTPServices::kFailed;
    // Only web addresses are fetched: a drawing must not make the program read
    // other places through a reference.
    const QUrl address(text);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return HTTPServices::kFailed;
    if (!findFileDownloadsAllowed())
    {
        m_downloadFailures[reference] = QCoreApplication::translate(
            "CTqSystemServicesImpl", "the profile does not allow downloads (DownloadWebReferences)");
        return HTTPServices::kFailed;
    }

    QTemporaryFile place(findFileDownloadFolder(m_pLockFile.get()) + QLatin1Char('/') +
                         findFileDownloadTemplate(address));
    place.setAutoRemove(false);
    if (!place.open())
    {
        m_downloadFailures[reference] =
            QCoreApplication::translate("CTqSystemServicesImpl",
                                        "no temporary file can be made for it: %1")
                .arg(place.errorString());
        return HTTPServices::kFailed;
    }
    const QString target = place.fileName();
    place.close();

    HTTPServices download;
    if (download.GetFile(reference, CTqString(target)) != kDownloadDone)
    {
        QFile::remove(target);
        m_downloadFailures[reference] = download.FailureText();
        return HTTPServices::kFailed;
    }
    m_downloadFailures.erase(reference);
    local = findFileNative(target);
    m_downloadMap[reference] = local;
    return kDownloadDone;
}

CTqString CTqSystemServicesImpl::WebReferenceOf(const CTqString& local) const
{
    if (local.empty())
        return CTqString(L"");
    const QString wanted = QFileInfo(local.toQString()).absoluteFilePath();
    for (const auto& [reference, file] : m_downloadMap)
        if (QFileInfo(file.toQString()).absoluteFilePath() == wanted)
            return reference;
    return CTqString(L"");
}

QString CTqSystemServicesImpl::DownloadFailure(const CTqString& reference) const
{
    const auto failed = m_downloadFailures.find(reference);
    return failed != m_downloadFailures.end() ? failed->second : QString();
}

void CTqSystemServicesImpl::SetFileNameCacheEnabled(bool enabled)
{
    m_fileNameCacheEnabled = enabled;
    DropFolderListings();
}

void CTqSystemServicesImpl::DropFolderListings()
{
    m_folderListings.Clear();
    // Text styles keep the font paths the search gave them; they ask again.
    odDbFileSearchChanged();
}
