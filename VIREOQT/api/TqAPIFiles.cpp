// File services of add-ons and LISP programs: delete, copy, rename, size, modification
// time, folder test and listing, the parts of a file name and new temporary files, and
// a small settings store of their own under the group "ksx" of the platform's native
// settings.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdRoot/OdError.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cstring>
#include <cwchar>

namespace
{

// The stored value kinds that the settings store reports, by their fixed numbers.
constexpr int kFilesStoredInt = 2;
// Reported for both QMetaType::Long and QMetaType::LongLong; the number goes into the first node
// of the list that ksx_registry_readW returns.
constexpr int kFilesStoredLong = 129;
constexpr int kFilesStoredString = 10;
// Followed in the returned list by one text node for each item that is not empty.
constexpr int kFilesStoredStringList = 11;

QString filesText(const wchar_t* text)
{
    return QString::fromWCharArray(text);
}

// A file to read, found the way the CAD library finds support files; empty when not found.
QString filesFind(const wchar_t* name)
{
    // Name must not be null, which the callers check first. The search is for sources that are
    // only read; files to be changed go through filesTarget, which does not search.
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr || *name == 0)
        return QString();
    const QString found = CTqString(host->findFile(OdString(CTqString(name)))).toQString();
    return found.isEmpty() ? QString() : QDir::toNativeSeparators(found);
}

// The folder relative names are taken against: LASTOPENFOLDER, else the first drawing
// folder of the profile; empty when there is neither.
QString filesBaseFolder()
{
    // The last open folder comes first and the profile's drawing folders are only the fallback, so
    // the place a relative name leads to can change while the program runs.
    if (CTqHostAppServices* host = TqHostServices())
    {
        const QString last = CTqString(host->getLASTOPENFOLDER()).toQString();
        if (!last.isEmpty())
            return last;
    }
    if (CTqSystemFiles* files = TqCurrentSystemFiles())
    {
        const CTqSystemFiles::PathList drawings = files->GetDrawingsPath();
        if (!drawings.empty())
            return drawings.front().toQString();
    }
    return QString();
}

// A name to write or change: an absolute one as it is, a relative one inside the base
// folder (joined with a separator); empty when a relative name has no base folder.
QString filesTarget(const wchar_t* name)
{
    // With the base folder "/work", "a.dwg" becomes "/work/a.dwg" while "/tmp/a.dwg" stays as it
    // is. The result need not exist; callers test that where it matters.
    const QString text = filesText(name);
    if (text.isEmpty())
        return QString();
    if (!QFileInfo(text).isRelative())
        return QDir::toNativeSeparators(text);
    const QString base = filesBaseFolder();
    return base.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(base).filePath(text));
}

// Copies text with its terminator into out[size]: tqres::kOk, or tqres::kFailed (out
// emptied when it has room) when it does not fit.
template <class Char> int filesCopyOut(const std::basic_string<Char>& text, Char* out, int size)
{
    // Shared by the wide and narrow paths. Size counts characters with the terminator: "dwg" fits
    // a size of 4 and fails with 3. The copy is in bytes, so the count is multiplied by the size
    // of a character.
    if (out == nullptr || size < 1)
        return tqres::kFailed;
    if (text.size() + 1 > static_cast<std::size_t>(size))
    {
        out[0] = 0;
        return tqres::kFailed;
    }
    std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(Char));
    return tqres::kOk;
}

int filesCopyOutW(const QString& text, wchar_t* out, int size)
{
    return filesCopyOut(text.toStdWString(), out, size);
}

int filesCopyOutA(const QString& text, char* out, int size)
{
    return filesCopyOut(CTqString(text).ansi_str(), out, size);
}

// The file name of a path written with either separator, a drive name ("C:") aside.
QString filesNameOf(QString path)
{
    // Backslashes are turned first so that paths from other systems split the same way:
    // "C:\dir\a.dwg" and "C:a.dwg" both give "a.dwg". Without any separator lastIndexOf gives -1
    // and the whole text is kept; a path ending in a separator gives an empty name.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        path.remove(0, 2);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The base ends at the first dot while filesExtensionOf starts after the last one, so
// "plan.v2.dwg" gives "plan" and "dwg", and the middle part is in neither.
QString filesBaseOf(const QString& path)
{
    return QFileInfo(filesNameOf(path)).baseName();
}

QString filesExtensionOf(const QString& path)
{
    return QFileInfo(filesNameOf(path)).suffix();
}

// The folder part with forward slashes; a drive name alone ("C:") gets its "/".
QString filesFolderOf(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder;
    // True for a drive name with no separator after it, as in "C:plan.dwg". QFileInfo would not
    // see the drive as a folder there and would answer ".", so the first two characters are taken
    // instead.
    const bool driveRelative = path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
                               !path.mid(2).contains(QLatin1Char('/'));
    folder = driveRelative ? path.left(2) : QFileInfo(path).path();
    // Covers both "C:plan.dwg" and "C:/plan.dwg", each of which gives "C:/"; a deeper path such as
    // "C:/a/b.dwg" keeps "C:/a".
    if (folder.size() == 2 && folder.at(1) == QLatin1Char(':'))
        folder += QLatin1Char('/');
    return folder;
}

// One counter for the process: every name tried takes the next number.
unsigned int filesNextTempNumber()
{
    static unsigned int counter = 1;
    return counter++;
}

// The folder new temporary files go to without one of the caller's: the profile's
// temporary folder (private to the user), else the system's.
QString filesTempFolder()
{
    if (CTqSystemFiles* files = TqCurrentSystemFiles())
    {
        // The profile's folder is used only when it exists at this moment; a stale setting falls
        // through to the system's folder instead of making every new file fail.
        const QString folder = files->GetTempPath().toQString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::tempPath();
}

// A new, empty file of a unique name made from the pattern; the name is taken by
// creating the file, so no other process can take it between the test and the use.
// Empty when no file could be made.
QString filesMakeTemp(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension)
{
    QString directory;
    QString stem;
    QString tail;
    if (pattern == nullptr || *pattern == 0)
    {
        // Without a pattern the names look like "$VL~~001", numbered by the process counter.
        directory = filesTempFolder();
        stem = QStringLiteral("$VL~~");
    }
    else
    {
        const QString text = filesText(pattern);
        const QFileInfo info(text);
        // The caller's folder counts only for a relative pattern; an absolute one carries its own.
        if (info.isRelative())
            directory = folder != nullptr && *folder != 0 ? filesText(folder) : filesTempFolder();
        else
            directory = info.absolutePath();
        stem = info.baseName();
        // The pattern's own extension wins over the argument. QFileInfo gives it without the dot,
        // so the dot is added back, whereas the argument is appended exactly as it comes and must
        // bring its own dot.
        const QString own = info.suffix();
        if (!own.isEmpty())
            tail = QLatin1Char('.') + own;
        else if (extension != nullptr)
            tail = filesText(extension);
    }
    // A bounded number of tries: a folder we cannot write to ends the search.
    for (int tries = 0; tries < 100000; ++tries)
    {
        // The number is padded to three digits and grows wider when needed: "/work/job.tmp" with
        // number 7 gives "/work/job007.tmp", and with 1234 "/work/job1234.tmp".
        const QString name = QStringLiteral("%1/%2%3%4")
                                 .arg(directory, stem)
                                 .arg(filesNextTempNumber(), 3, 10, QLatin1Char('0'))
                                 .arg(tail);
        // A cheap skip over names already in use; the opening below is what really claims the
        // name.
        if (QFileInfo::exists(name))
            continue;
        QFile file(name);
        // NewOnly makes the opening fail when the file already exists. On success the file is
        // closed as the object goes out of scope, and it stays on disk, empty, for the caller.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
        // Opening failed and yet no such file exists, so the name was not the obstacle and another
        // number would not help. If the file does exist, someone else took the name in between and
        // the loop goes on.
        if (!QFileInfo::exists(name))
            return QString();
    }
    return QString();
}

// The holder owns the store and the returned pointer is only a view of it, so holder must outlive
// every use. Each call opens a new object, whose destructor writes pending changes. All keys given
// to it afterwards lie inside the group "ksx".
QSettings* filesStore(std::unique_ptr<QSettings>& holder)
{
    QString company;
    QString program;
    if (CTqHostAppServices* host = TqHostServices())
    {
        company = CTqString(host->companyName()).toQString();
        program = CTqString(host->program()).toQString();
    }
    holder = std::make_unique<QSettings>(company, program);
    holder->beginGroup(QStringLiteral("ksx"));
    return holder.get();
}

// Appends a node of type to the chain that head and tail describe; false when it
// cannot be made.
bool filesAppend(CTqAPIImpl& api, ksx_resbufW*& head, ksx_resbufW*& tail, int type)
{
    // The first node becomes both head and tail; later ones hang on the old tail. On failure head
    // and tail are unchanged, so the caller can still release what has been built.
    ksx_resbufW* node = api.ksx_newrbW(type);
    if (node == nullptr)
        return false;
    (head == nullptr ? head : tail->rbnext) = node;
    tail = node;
    return true;
}

bool filesAppendText(CTqAPIImpl& api, ksx_resbufW*& head, ksx_resbufW*& tail, const QString& text)
{
    // The node is linked before its text is allocated, so if the allocation fails the node is
    // already in the chain and goes away when the caller releases head.
    if (!filesAppend(api, head, tail, tqres::kRtString))
        return false;
    const std::wstring wide = text.toStdWString();
    // The length leaves out the terminator, which the copy below also writes, so the allocator is
    // expected to add room for it.
    tail->resval.rstring = api.ksx_strmallocW(static_cast<int>(wide.size()));
    if (tail->resval.rstring == nullptr)
        return false;
    std::wmemcpy(tail->resval.rstring, wide.c_str(), wide.size() + 1);
    return true;
}

// Runs the wide call and hands its result straight on, null included, which is the answer for a
// missing value or an empty key.
template <class Wide> ksx_resbufA* filesNarrowList(CTqAPIImpl& api, Wide wide)
{
    return KsxTakeNarrow(&api, wide());
}
} // namespace

int CTqAPIImpl::ksx_file_deleteW(const wchar_t* file)
{
    ResetZVERRNO();
    if (file == nullptr)
        return tqres::kFailed;
    // Only the file named: a bare name is never looked for on the support path, so a
    // support file elsewhere cannot be deleted by mistake.
    const QString target = filesTarget(file);
    // Folders are refused as well as missing files, because isFile is true for neither.
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return tqres::kFailed;
    return QFile::remove(target) ? tqres::kOk : tqres::kFailed;
}

// The source is searched for like a support file, but the destination is not: it is the absolute
// name or one inside the base folder. Size is optional and is written only on success.
int CTqAPIImpl::ksx_file_copyW(const wchar_t* source, const wchar_t* destination, int append, int* size)
{
    ResetZVERRNO();
    if (source == nullptr || destination == nullptr)
        return tqres::kFailed;
    const QString from = filesFind(source);
    const QString to = filesTarget(destination);
    if (from.isEmpty() || to.isEmpty())
        return tqres::kFailed;
    if (append != 0)
    {
        // The source is opened first, so a source that cannot be read does not leave a new, empty
        // destination behind. Appending creates the destination when it is missing.
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Append))
            return tqres::kFailed;
        const QByteArray bytes = in.readAll();
        if (out.write(bytes) != bytes.size())
            return tqres::kFailed;
        // When appending, size receives the length of the source, not that of the grown
        // destination; a plain copy reports the new file, which comes to the same number.
        if (size != nullptr)
            *size = static_cast<int>(in.size());
        return tqres::kOk;
    }
    // QFile::copy does not overwrite, so an existing destination makes the call fail and stays
    // untouched.
    if (!QFile::copy(from, to))
        return tqres::kFailed;
    if (size != nullptr)
        *size = static_cast<int>(QFileInfo(to).size());
    return tqres::kOk;
}

int CTqAPIImpl::ksx_file_renameW(const wchar_t* file, const wchar_t* newName)
{
    ResetZVERRNO();
    if (file == nullptr || newName == nullptr)
        return tqres::kFailed;
    const QString from = filesTarget(file);
    const QString to = filesTarget(newName);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from))
        return tqres::kFailed;
    // As with copying, an existing file under the new name is not replaced and the call fails.
    // Both names are resolved against the same base folder, so a relative rename stays inside it.
    return QFile::rename(from, to) ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_file_sizeW(const wchar_t* file, int* size)
{
    ResetZVERRNO();
    if (file == nullptr || size == nullptr)
        return tqres::kFailed;
    const QString found = filesFind(file);
    // A missing file is an error, not a file of no bytes.
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return tqres::kFailed;
    *size = static_cast<int>(QFileInfo(found).size());
    return tqres::kOk;
}

int CTqAPIImpl::ksx_file_systimeW(const wchar_t* file, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                  int* minute, int* second, int* millisecond)
{
    ResetZVERRNO();
    if (file == nullptr)
        return tqres::kFailed;
    const QString found = filesFind(file);
    if (found.isEmpty() || !QFileInfo::exists(found))
        return tqres::kFailed;
    // The parts below are in local time, not UTC.
    const QDateTime modified = QFileInfo(found).lastModified().toLocalTime();
    const QDate date = modified.date();
    const QTime time = modified.time();
    // Qt counts the days of the week from Monday as 1 to Sunday as 7; the remainder by 7 makes
    // Sunday 0 and leaves Saturday at 6. The order must match that of outs, since the two arrays
    // are paired by position.
    const int values[] = {date.year(), date.month(),  date.dayOfWeek() % 7, date.day(),
                          time.hour(), time.minute(), time.second(),        time.msec()};
    int* outs[] = {year, month, dayOfWeek, day, hour, minute, second, millisecond};
    // Callers may pass null for the parts they do not want.
    for (int at = 0; at < 8; ++at)
        if (outs[at] != nullptr)
            *outs[at] = values[at];
    return tqres::kOk;
}

int CTqAPIImpl::ksx_file_directory_pW(const wchar_t* path)
{
    ResetZVERRNO();
    if (path == nullptr)
        return tqres::kFailed;
    const QString found = filesFind(path);
    return !found.isEmpty() && QFileInfo(found).isDir() ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, ksx_resbufW** list)
{
    ResetZVERRNO();
    if (list == nullptr)
        return tqres::kFailed;
    struct Mode
    {
        int mode;
        QDir::Filters filters;
    };
    // Mode -1 lists folders, 1 files and 0 both. No other value matches a row, so the filters stay
    // empty.
    static const Mode kModes[] = {{-1, QDir::Dirs}, {1, QDir::Files}, {0, QDir::Dirs | QDir::Files}};
    QDir::Filters filters;
    for (const Mode& entry : kModes)
        if (entry.mode == mode)
            filters = entry.filters;
    // An unknown mode is not an error: the answer is kOk with no list, the same as for a folder
    // without matches.
    if (filters == QDir::Filters())
        return tqres::kOk;
    const QString where = folder != nullptr ? filesText(folder) : QDir::currentPath();
    const QString match = pattern != nullptr ? filesText(pattern) : QStringLiteral("*");
    // Hidden entries are listed and symbolic links are not. Entries are sorted by name without
    // regard to case. QDir also counts "." and ".." as folders, so a listing of folders with "*"
    // holds them too.
    const QDir dir(where, match, QDir::Name | QDir::IgnoreCase, filters | QDir::Hidden | QDir::NoSymLinks);
    // The chain is built in local variables and handed over only when complete, so a failure
    // halfway releases it and the caller never sees part of a list.
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (const QString& entry : dir.entryList())
        if (!filesAppendText(*this, head, tail, entry))
        {
            ksx_relrbW(head);
            return tqres::kFailed;
        }
    // With no entries the caller's pointer is not written, so it should be set to null before the
    // call to tell an empty result from a list.
    if (head != nullptr)
        *list = head;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_filename_directoryW(const wchar_t* path, wchar_t* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutW(filesFolderOf(filesText(path)), out, size);
}

int CTqAPIImpl::ksx_filename_baseW(const wchar_t* path, wchar_t* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutW(filesBaseOf(filesText(path)), out, size);
}

int CTqAPIImpl::ksx_filename_extensionW(const wchar_t* path, wchar_t* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutW(filesExtensionOf(filesText(path)), out, size);
}

int CTqAPIImpl::ksx_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension,
                                     wchar_t* out, int size)
{
    ResetZVERRNO();
    // Tested before anything is created, so a call without a usable buffer leaves no file behind.
    if (out == nullptr || size < 1)
        return tqres::kFailed;
    const QString made = filesMakeTemp(pattern, folder, extension);
    if (made.isEmpty())
        return tqres::kFailed;
    const int result = filesCopyOutW(made, out, size);
    // A name the caller cannot receive is of no use to anyone: its file goes again.
    if (result != tqres::kOk)
        QFile::remove(made);
    return result;
}

int CTqAPIImpl::ksx_filename_directoryA(const char* path, char* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutA(filesFolderOf(Conv(path).toQString()), out, size);
}

int CTqAPIImpl::ksx_filename_baseA(const char* path, char* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutA(filesBaseOf(Conv(path).toQString()), out, size);
}

int CTqAPIImpl::ksx_filename_extensionA(const char* path, char* out, int size)
{
    ResetZVERRNO();
    return path == nullptr ? tqres::kFailed : filesCopyOutA(filesExtensionOf(Conv(path).toQString()), out, size);
}

int CTqAPIImpl::ksx_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* out,
                                     int size)
{
    ResetZVERRNO();
    if (out == nullptr || size < 1)
        return tqres::kFailed;
    // The converted texts are held in local variables so that the pointers taken from them stay
    // valid while filesMakeTemp runs; arguments that were null are passed on as null.
    const CTqString widePattern = Conv(pattern);
    const CTqString wideFolder = Conv(folder);
    const CTqString wideExtension = Conv(extension);
    const QString made = filesMakeTemp(pattern != nullptr ? widePattern.wide_str() : nullptr,
                                       folder != nullptr ? wideFolder.wide_str() : nullptr,
                                       extension != nullptr ? wideExtension.wide_str() : nullptr);
    if (made.isEmpty())
        return tqres::kFailed;
    const int result = filesCopyOutA(made, out, size);
    // The length is measured on the narrow text, so this function checks the fit itself instead of
    // relying on the wide one, and it takes the file back in the same way.
    if (result != tqres::kOk)
        QFile::remove(made);
    return result;
}

int CTqAPIImpl::ksx_file_deleteA(const char* file)
{
    // Null goes straight to the wide function, which resets the error number and fails; the other
    // narrow file functions below treat a null name in the same way.
    if (file == nullptr)
        return ksx_file_deleteW(nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_deleteW, file);
}

int CTqAPIImpl::ksx_file_copyA(const char* source, const char* destination, int append, int* size)
{
    // One missing name is enough to fail, so both are passed as null and nothing is converted.
    if (source == nullptr || destination == nullptr)
        return ksx_file_copyW(nullptr, nullptr, append, size);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_copyW, source, destination, append, size);
}

int CTqAPIImpl::ksx_file_renameA(const char* file, const char* newName)
{
    if (file == nullptr || newName == nullptr)
        return ksx_file_renameW(nullptr, nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_renameW, file, newName);
}

int CTqAPIImpl::ksx_file_sizeA(const char* file, int* size)
{
    if (file == nullptr)
        return ksx_file_sizeW(nullptr, size);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_sizeW, file, size);
}

int CTqAPIImpl::ksx_file_systimeA(const char* file, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                  int* minute, int* second, int* millisecond)
{
    if (file == nullptr)
        return ksx_file_systimeW(nullptr, year, month, dayOfWeek, day, hour, minute, second, millisecond);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_systimeW, file, year, month, dayOfWeek, day, hour, minute,
                            second, millisecond);
}

int CTqAPIImpl::ksx_file_directory_pA(const char* path)
{
    if (path == nullptr)
        return ksx_file_directory_pW(nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_file_directory_pW, path);
}

int CTqAPIImpl::ksx_directory_filesA(const char* folder, const char* pattern, int mode, ksx_resbufA** list)
{
    // The wide function is given a local pointer and could not notice that the caller's is null,
    // so this case is handled here, reset included.
    if (list == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    const CTqString wideFolder = Conv(folder);
    const CTqString widePattern = Conv(pattern);
    ksx_resbufW* wide = nullptr;
    const int result = ksx_directory_filesW(folder != nullptr ? wideFolder.wide_str() : nullptr,
                                            pattern != nullptr ? widePattern.wide_str() : nullptr, mode, &wide);
    // Stays null after a failure or an empty listing; the caller's list is then left as it was,
    // just as in the wide version.
    if (wide != nullptr)
        *list = KsxTakeNarrow(this, wide);
    return result;
}

int CTqAPIImpl::ksx_registry_writeW(const wchar_t* key, const wchar_t* name, const wchar_t* value)
{
    ResetZVERRNO();
    if (key == nullptr)
        return tqres::kFailed;
    std::unique_ptr<QSettings> holder;
    // Key and name are joined into one path inside "ksx", so key "App" and name "Size" are stored
    // as "ksx/App/Size". The value is always stored as text, and the change is written at the
    // latest when holder goes out of scope.
    filesStore(holder)->setValue(filesText(key) + QLatin1Char('/') + filesText(name), filesText(value));
    return tqres::kOk;
}

// Returns a chain whose first node holds the kind and whose following nodes hold the data: a text
// "abc" gives 10, "abc", and a list of "a", "" and "b" gives 11, "a", "b". The caller receives the
// chain.
ksx_resbufW* CTqAPIImpl::ksx_registry_readW(const wchar_t* key, const wchar_t* name)
{
    ResetZVERRNO();
    if (key == nullptr)
        return nullptr;
    std::unique_ptr<QSettings> holder;
    const QVariant value = filesStore(holder)->value(filesText(key) + QLatin1Char('/') + filesText(name));
    int kind = 0;
    switch (value.typeId())
    {
    case QMetaType::Int:
        kind = kFilesStoredInt;
        break;
    case QMetaType::Long:
    case QMetaType::LongLong:
        kind = kFilesStoredLong;
        break;
    case QMetaType::QString:
        kind = kFilesStoredString;
        break;
    case QMetaType::QStringList:
        kind = kFilesStoredStringList;
        break;
    // A value that does not exist has no valid type and ends here, as do types without a number of
    // their own; both give null.
    default:
        return nullptr;
    }
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    // From here on made carries the first failure through the branches, so nothing more is
    // appended after it and the release below is the only way out for a broken chain.
    bool made = filesAppend(*this, head, tail, tqres::kRtShort);
    if (made)
        head->resval.rint = static_cast<short>(kind);
    if (made && (kind == kFilesStoredInt || kind == kFilesStoredLong))
    {
        made = filesAppend(*this, head, tail, tqres::kRtLong);
        if (made)
            tail->resval.rlong64 = value.toInt();
    }
    else if (made && kind == kFilesStoredString)
        made = filesAppendText(*this, head, tail, value.toString());
    else if (made)
        for (const QString& item : value.toStringList())
            if (made && !item.isEmpty())
                made = filesAppendText(*this, head, tail, item);
    if (!made)
    {
        ksx_relrbW(head);
        return nullptr;
    }
    return head;
}

ksx_resbufW* CTqAPIImpl::ksx_registry_descendentsW(const wchar_t* key, short)
{
    ResetZVERRNO();
    if (key == nullptr)
        return nullptr;
    std::unique_ptr<QSettings> holder;
    QSettings* store = filesStore(holder);
    // Opens a second group inside "ksx", which limits the listing to the values directly under
    // key; keys nested deeper are not returned.
    store->beginGroup(filesText(key));
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (const QString& name : store->childKeys())
        if (!filesAppendText(*this, head, tail, name))
        {
            ksx_relrbW(head);
            return nullptr;
        }
    // Null when key has no values, which looks the same to the caller as a failure.
    return head;
}

int CTqAPIImpl::ksx_registry_deleteW(const wchar_t* key, const wchar_t* name)
{
    ResetZVERRNO();
    if (key == nullptr)
        return tqres::kFailed;
    std::unique_ptr<QSettings> holder;
    // A value name removes that value only; without one the whole key goes.
    const QString path = name != nullptr && *name != 0 ? filesText(key) + QLatin1Char('/') + filesText(name)
                                                       : filesText(key);
    // QSettings removes everything below the path along with it, and an empty path clears the
    // current group. The group opened by filesStore keeps even that within "ksx", away from the
    // program's other settings.
    filesStore(holder)->remove(path);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_registry_writeA(const char* key, const char* name, const char* value)
{
    if (key == nullptr)
        return ksx_registry_writeW(nullptr, nullptr, nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_registry_writeW, key, name, value);
}

int CTqAPIImpl::ksx_registry_deleteA(const char* key, const char* name)
{
    if (key == nullptr)
        return ksx_registry_deleteW(nullptr, nullptr);
    const CTqString wideKey = Conv(key);
    const CTqString wideName = Conv(name);
    // A null name stays null, which the wide function treats like an empty one: the whole key is
    // removed.
    return ksx_registry_deleteW(wideKey.wide_str(), name != nullptr ? wideName.wide_str() : nullptr);
}

ksx_resbufA* CTqAPIImpl::ksx_registry_readA(const char* key, const char* name)
{
    const CTqString wideKey = Conv(key);
    const CTqString wideName = Conv(name);
    // The lambda refers to the converted texts by reference; that holds because filesNarrowList
    // calls it at once, while they are still alive.
    return filesNarrowList(*this, [&] {
        return ksx_registry_readW(key != nullptr ? wideKey.wide_str() : nullptr, wideName.wide_str());
    });
}

ksx_resbufA* CTqAPIImpl::ksx_registry_descendentsA(const char* key, short unused)
{
    // A null key is passed on as null, so the wide function resets the error number and returns no
    // list.
    const CTqString wideKey = Conv(key);
    return filesNarrowList(*this,
                           [&] { return ksx_registry_descendentsW(key != nullptr ? wideKey.wide_str() : nullptr, unused); });
}
