// Saving a drawing database: the temporary file beside the target, the backup, the
// file lock and the save events with their veto. The previous file is never removed
// before the new one is complete: the backup is a link (or copy) of it, and the new
// file replaces it in one rename, with its permissions. A drawing named by a symbolic
// link is saved where the link leads; the link stays. The temporary file and the backup
// are made anew by the save itself, never through a link found at their names.

#include "documents/TqDatabaseImpl.h"

#include "app/TqEndSignals.h"
#include "app/TqSideFile.h"

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIO.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabaseSummaryInfo.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdWrFileBuf.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// The oldest drawing-format version the CAD library writes; older requests get this.
constexpr int kOldestWrittenVersion = 16;
constexpr int kWrittenVersion = 31;

bool isLibraryType(int type)
{
    return type == CTqFileData::kDWG || type == CTqFileData::kDXF || type == CTqFileData::kDXB ||
           type == CTqFileData::kDWT || type == CTqFileData::kDWS;
}

bool isDwgFormatType(int type)
{
    return type == CTqFileData::kDWG || type == CTqFileData::kDWT || type == CTqFileData::kDWS;
}

QString comparable(const CTqString& fileName)
{
    return QDir::toNativeSeparators(QDir::cleanPath(fileName.toQString())).toCaseFolded();
}

QString backupName(const QString& fileName)
{
    const QFileInfo info(fileName);
    QString folder = info.canonicalPath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    return QDir::toNativeSeparators(
        folder + QLatin1Char('/') +
        CTqSideFile::FittedName(folder, info.completeBaseName(), QStringLiteral(".bak")));
}

bool isRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink();
}

// Keeps the previous file under the backup name without moving it away: a hard link
// where the file system has them, a copy otherwise. Whatever lay at the backup name goes
// first, a symbolic link as a link: the backup is never written through one.
void makeBackup(const QString& fileName, const QString& backup)
{
    if (!CTqSideFile::Remove(backup))
        return;
    if (::link(QFile::encodeName(fileName).constData(), QFile::encodeName(backup).constData()) ==
        0)
        return;
    CTqSideFile::Copy(fileName, backup);
}

// Where a save of the named file writes: the file itself, or for a symbolic link the
// file it leads to through every link on the way, so that the link stays a link and
// the drawing it shows gets the new content. Empty when the links go round in a circle.
QString writtenPath(const QString& fileName)
{
    QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    // Links in a circle come back as the name itself, still a link.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty() && !QFileInfo(canonical).isSymLink())
        return canonical;
    // A link to a file not made yet: the file is made where the last link points.
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop < kMostLinks && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

// The permissions (and, where allowed, the owner) of the file being replaced, given
// to the open temporary file replacing it: a private drawing stays private. The owner
// may write it meanwhile even where that file is read-only.
void takePermissions(int temporary, const struct stat& previous, mode_t added = 0)
{
    if (::fchown(temporary, previous.st_uid, previous.st_gid) != 0)
        static_cast<void>(::fchown(temporary, uid_t(-1), previous.st_gid));
    static_cast<void>(::fchmod(temporary, (previous.st_mode & 07777) | added));
}

// The stream the drawing is written through, on the temporary file this save made
// itself: the file is never opened again by its name, which another user sharing the
// folder could have pointed elsewhere meanwhile.
// A write that fails leaves its cause, as the system names it, in the caller's text.
class DatabaseSaveStream : public OdWrFileBuf
{
public:
    DatabaseSaveStream(std::unique_ptr<QFile> file, const OdString& path, QString& cause)
        : m_file(file.get()), m_cause(cause)
    {
        setFile(std::move(file), path);
    }

    void putBytes(const void* buffer, OdUInt32 numBytes) override
    {
        // A save under way is no hang: an ending signal's repeat waits for it.
        CTqEndSignals::StillWorking();
        errno = 0;
        try
        {
            OdWrFileBuf::putBytes(buffer, numBytes);
        }
        catch (const OdError&)
        {
            noteCause();
            throw;
        }
    }

    // Writes what is still held back, then closes; raises OdError when the bytes did not
    // all reach the file.
    void finish()
    {
        errno = 0;
        if (m_file != nullptr && !m_file->flush())
            noteCause();
        m_file = nullptr;
        close();
    }

private:
    // The system's word for the failed write (the file's own text can be a bare
    // "Unknown error").
    void noteCause()
    {
        const int error = errno;
        if (m_file == nullptr || !m_cause.isEmpty())
            return;
        m_cause = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : m_file->errorString();
    }

    QFile* m_file;
    QString& m_cause;
};

// The permissions of a copy of the drawing's file: those of the file, never wider than
// a new file's; a new file's where the drawing has none.
mode_t copyPermissions(const QString& drawingFile)
{
    constexpr mode_t kNewFile = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    struct stat drawing = {};
    if (drawingFile.isEmpty() || ::stat(QFile::encodeName(drawingFile).constData(), &drawing) != 0 ||
        !S_ISREG(drawing.st_mode))
        return kNewFile;
    return drawing.st_mode & kNewFile;
}

// A file descriptor closed on every way out of the save.
class SavedDescriptor
{
public:
    explicit SavedDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~SavedDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    SavedDescriptor(const SavedDescriptor&) = delete;
    SavedDescriptor& operator=(const SavedDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Puts the complete temporary file in the target's place in one step; the target
// keeps its previous content when this fails.
bool replaceFile(const QString& temporary, const QString& target)
{
    return std::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

// The CAD-library extension's write-file name and events flag, set for the duration
// of one write and given back on every way out.
class WriteFileScope
{
public:
    explicit WriteFileScope(const OdString& finalName) : m_extension(GetTqDbExtension())
    {
        if (!m_extension)
            return;
        m_savedName = m_extension->ActualWriteFileName();
        m_savedFlag = m_extension->SuppressWriteFileEvents();
        m_extension->ActualWriteFileName() = finalName;
        m_extension->SuppressWriteFileEvents() = true;
    }
    ~WriteFileScope()
    {
        if (!m_extension)
            return;
        m_extension->ActualWriteFileName() = m_savedName;
        m_extension->SuppressWriteFileEvents() = m_savedFlag;
    }
    WriteFileScope(const WriteFileScope&) = delete;
    WriteFileScope& operator=(const WriteFileScope&) = delete;

private:
    CTqDbExtension* m_extension;
    OdString m_savedName;
    bool m_savedFlag = false;
};

CTqEditor* databaseSaveProgramEditor()
{
    const OdEditorImplPtr editor = odedEditor();
    if (editor.isNull() || CTqEditor::desc() == nullptr)
        return nullptr;
    return dynamic_cast<CTqEditor*>(editor.get());
}

// This build writes drawings as DXF only (see CTqFileData::WrittenFileName). True
// when the name changed.
bool saveAsDxfOnly(CTqFileData* file)
{
    const CTqFileData::FileType type = file->GetFileType();
    file->SetFileType(CTqFileData::WrittenFileType(type));
    const CTqString name = file->GetFileName();
    const CTqString renamed = CTqFileData::WrittenFileName(name, type);
    if (renamed == name)
        return false;
    file->SetFileName(renamed);
    return true;
}
} // namespace

bool CTqDatabaseImpl::SaveFile(const CTqFileData* target, bool noBackup)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqDatabaseImpl::SaveFile"), true, true, false);
    CTqSystemServices* services = GetTqSystemServices();
    // A copy leaves the drawing's own file, lock and name alone and tells nobody.
    const bool copy = m_savingCopy;
    m_lastSaveError.clear();

    if (m_pFileData->IsReadOnly() && !copy)
    {
        if (target == nullptr)
            return false;
        if (comparable(m_pFileData->GetFileName()) == comparable(target->GetFileName()))
            return false;
        // The read-only flag itself changes only once the save as succeeded.
    }

    CTqFileDataPtr file = CTqFileData::Create(CTqString(L""));
    file->copyFrom(target != nullptr ? static_cast<const OdRxObject*>(target) : m_pFileData.get());
    // A drawing-format request written as DXF keeps that format's preview.
    const bool drawingFormatRequested = isDwgFormatType(file->GetFileType());
    // The message names the kind of file asked for: the name's suffix, else the format.
    QString asked = QFileInfo(file->GetFileName().toQString()).suffix().toUpper();
    if (asked.isEmpty() && drawingFormatRequested)
        asked = QStringLiteral("DWG");
    if (saveAsDxfOnly(file.get()) && services != nullptr && !copy)
    {
        const QString saved = file->GetFileName().toQString();
        const QString text =
            asked.isEmpty()
                ? QCoreApplication::translate("CTqDatabase", "The drawing is saved as DXF in %1.")
                      .arg(saved)
                : QCoreApplication::translate("CTqDatabase",
                                              "%1 files cannot be written by this build; the "
                                              "drawing is saved as DXF in %2.")
                      .arg(asked, saved);
        services->WriteLine(CTqString(text.toHtmlEscaped()), nullptr);
    }
    const QString fileName = file->GetFileName().toQString();
    const OdString odFileName = OdString(file->GetFileName());
    // The drawing keeps the name it has; the file system's file behind it is written.
    const QString onDisk = copy ? fileName : writtenPath(fileName);
    if (onDisk.isEmpty())
    {
        if (services != nullptr)
            services->WriteLine(
                CTqString(QCoreApplication::translate(
                              "CTqDatabase", "%1 is a symbolic link that leads round in a circle; "
                                             "the file is unchanged.")
                              .arg(fileName)),
                nullptr);
        return false;
    }

    const bool ownLockHeld = !copy && m_pFileData->IsLockedByThis();
    if (ownLockHeld)
        m_pFileData->Lock(false);

    if (!copy && file->IsLockedByOther())
    {
        if (ownLockHeld)
            m_pFileData->Lock(true);
        if (services != nullptr)
        {
            const QString text =
                QCoreApplication::translate("CTqDatabase",
                                            "%1 exists and is open\nfor editing in another "
                                            "session or by another user\nand cannot be replaced.")
                    .arg(fileName);
            CTqHostAppServices* host = services->GetHostAppServices();
            const CTqString caption = host != nullptr ? CTqString(host->program()) : CTqString(L"");
            services->MessageBox(CTqString(text), caption, 0x40);
        }
        return false;
    }

    if (!copy)
        file->Lock(true);

    const QString backup = backupName(onDisk);
    const QString temporary = CTqSideFile::TemporaryName(onDisk);
    CTqSideFile::Remove(temporary);

    const int type = file->GetFileType();
    int version = 0;
    if (isLibraryType(type))
        version = file->GetDwgVersion();
    else if (type == CTqFileData::kQVX)
        version = file->GetQvxVersion();

    CTqEditor* editor = copy ? nullptr : databaseSaveProgramEditor();
    const OdEditorImplPtr libEditor =
        editor == nullptr && !copy ? odedEditor() : OdEditorImplPtr();
    OdRxEventImpl* events = editor != nullptr ? static_cast<OdRxEventImpl*>(editor)
                                              : static_cast<OdRxEventImpl*>(libEditor.get());

    bool vetoed = false;
    if (editor != nullptr)
        editor->AllowVeto();
    if (events != nullptr)
        events->fire_beginSave(this, odFileName);
    if (editor != nullptr)
    {
        editor->fire_beginSaveEx(this, file->GetFileName(), CTqFileData::FileType(type), version);
        vetoed = editor->IsVeto();
    }

    bool saved = false;
    if (vetoed)
    {
        if (events != nullptr)
            events->fire_abortSave(this);
    }
    else
    {
        struct stat previous = {};
        const bool replacing =
            isRegularFile(onDisk) && ::stat(QFile::encodeName(onDisk).constData(), &previous) == 0;
        bool written = false;
        // What the release written lacks and how the drawing's entities went there.
        std::vector<OdString> saveNotes;
        // The temporary file is made here, exclusively and never through a link: in a
        // folder others may write, a link planted at its name would otherwise have the
        // drawing written, with this user's rights, wherever it leads. A new drawing's
        // file gets the usual permissions less the umask.
        // A copy (the automatic and the emergency saves) is as private as the drawing
        // it copies, whatever lay at its name before.
        const SavedDescriptor madeFile(CTqSideFile::Create(
            temporary, copy ? copyPermissions(m_pFileData->GetFileName().toQString())
                            : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH));
        const int madeError = errno;
        const int made = madeFile.get();
        const bool keepsPermissions = replacing && !copy;
        if (made >= 0 && keepsPermissions)
            takePermissions(made, previous, S_IRUSR | S_IWUSR);
        // Why the write failed, as the system says it.
        QString writeCause;
        if (made < 0)
        {
            written = false;
        }
        else if (isLibraryType(type))
        {
            CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
            const int wanted = file->GetDwgVersion();
            const int dwgVersion = wanted < kOldestWrittenVersion ? kWrittenVersion : wanted;
            const bool preview = (isDwgFormatType(type) || drawingFormatRequested) &&
                                 host != nullptr && host->getRASTERPREVIEW();
            const int precision = host != nullptr ? host->getDXFPREC() : 16;
            WriteFileScope scope(odFileName);
            try
            {
                auto handle = std::make_unique<QFile>();
                const int streamed = ::fcntl(made, F_DUPFD_CLOEXEC, 0);
                if (streamed < 0 ||
                    !handle->open(streamed, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
                {
                    if (streamed >= 0)
                        ::close(streamed);
                    throw OdError_CantOpenFile(OdString(CTqString(temporary)));
                }
                OdSmartPtr<DatabaseSaveStream> stream(
                    new OdRxObjectImpl<DatabaseSaveStream>(
                        std::move(handle), OdString(CTqString(temporary)), writeCause),
                    kOdRxObjAttach);
                OdDbDatabaseSummaryInfoPtr summary =
                    copy ? OdDbDatabaseSummaryInfoPtr() : oddbGetSummaryInfo(this);
                if (!summary.isNull())
                {
                    summary->setLastSavedBy(OdString(CTqUtilsBase::getUserName()));
                    oddbPutSummaryInfo(summary.get());
                }
                writeFile(stream.get(), OdDb::SaveType(type == CTqFileData::kDXF   ? 1
                                                       : type == CTqFileData::kDXB ? 2
                                                                                   : 0),
                          OdDb::DwgVersion(dwgVersion), preview, precision);
                stream->finish();
                written = true;
                saveNotes = oddbDxfSaveNotes(this);
            }
            catch (const OdError&)
            {
                written = false;
            }
            catch (const std::exception&)
            {
                // Out of memory on the way is a failed write like a full disk.
                written = false;
                if (writeCause.isEmpty())
                    writeCause = QString::fromLocal8Bit(std::strerror(ENOMEM));
            }
        }
        else if (CTqIO* io = services != nullptr ? services->GetTqIO() : nullptr; io != nullptr)
        {
            const CTqString path(temporary);
            const OdDbDatabasePtr self(this);
            if (type == CTqFileData::kQVX)
                written = io->WriteQVXFile(self, path, file->GetQvxVersion());
            else if (type == CTqFileData::kDWF)
                written = io->WriteDWFFile(self, path);
            else if (type == CTqFileData::kSHP)
                written = io->WriteSHPFile(self, path);
        }

        if (!copy)
            file->Lock(false);

        // Only the file made above is put in the drawing's place.
        if (written && CTqSideFile::IsSameFile(made, temporary))
        {
            if (keepsPermissions)
                takePermissions(made, previous);
            if (!noBackup && isRegularFile(onDisk))
                makeBackup(onDisk, backup);
            saved = replaceFile(temporary, onDisk);
            if (!saved)
                writeCause = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (!saved)
        {
            if (made < 0)
                writeCause = QString::fromLocal8Bit(std::strerror(madeError));
            else if (writeCause.isEmpty())
                writeCause = QCoreApplication::translate("CTqDatabase", "the drawing could not be written");
            m_lastSaveError = writeCause;
            if (made >= 0 && CTqSideFile::IsSameFile(made, temporary))
                QFile::remove(temporary);
            if (events != nullptr)
                events->fire_abortSave(this);
            if (copy)
            {
                // The caller of a copy says what failed.
            }
            else if (services != nullptr && made < 0)
            {
                services->WriteLine(
                    CTqString(QCoreApplication::translate(
                                  "CTqDatabase", "The temporary file %1 cannot be made (%2); the "
                                                 "drawing is not saved and %3 is unchanged.")
                                  .arg(temporary, QString::fromLocal8Bit(std::strerror(madeError)),
                                       onDisk)),
                    nullptr);
            }
            else if (!written && services != nullptr)
            {
                services->WriteLine(
                    CTqString(QCoreApplication::translate(
                                  "CTqDatabase", "The temporary file %1 could not be written "
                                                 "(%2); the drawing is not saved and %3 is "
                                                 "unchanged.")
                                  .arg(temporary, writeCause, onDisk)),
                    nullptr);
            }
            else if (written && services != nullptr)
            {
                services->WriteLine(
                    CTqString(QCoreApplication::translate(
                                  "CTqDatabase", "%1 could not be replaced (%2); the file is unchanged.")
                                  .arg(onDisk, writeCause)),
                    nullptr);
            }
        }
        else
            m_lastSaveError.clear();
        if (saved && !copy)
        {
            m_titled = true;
            m_webAddress = OdString();
            // The drawing adopts its new file before the save-complete event, so that
            // listeners (the document window's title) see the new name and access.
            if (target != nullptr || file->GetFileName() != m_pFileData->GetFileName())
            {
                m_pFileData->copyFrom(file.get());
                OdRxSystemServices* system = odSystemServices();
                const bool writable =
                    system == nullptr || system->accessFile(odFileName, Oda::kFileWrite);
                m_pFileData->SetReadOnly(!writable);
            }
            // What lies under the drawing's name now is the file just written: a later
            // save replaces it unasked unless someone else writes it meanwhile.
            m_pFileData->NoteFileOnDisk(made);
            if (services != nullptr)
                for (const OdString& note : saveNotes)
                    services->WriteLine(CTqString(note), nullptr);
            if (events != nullptr)
                events->fire_saveComplete(this, odFileName);
        }
    }

    // The working copy gives up its lock first: after a veto it still holds the lock of
    // the very file the drawing takes again here.
    if (copy)
        return saved;
    file->Lock(false);
    if (!m_pFileData->IsReadOnly())
        m_pFileData->Lock(true);
    return saved;
}

bool CTqDatabaseImpl::SaveCopy(const CTqString& path)
{
    CTqFileDataPtr target = CTqFileData::Create(path);
    target->SetFileType(CTqFileData::kDXF);
    target->SetDwgVersion(m_pFileData->GetDwgVersion());
    struct CopyScope
    {
        bool& flag;
        explicit CopyScope(bool& copying) : flag(copying) { flag = true; }
        ~CopyScope() { flag = false; }
    } scope(m_savingCopy);
    try
    {
        return SaveFile(target.get(), true);
    }
    catch (...)
    {
        // Out of memory or any other failure on the way: no copy, and nothing escapes
        // into the timer or the signal's handling that asked for it.
        m_lastSaveError = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return false;
    }
}
