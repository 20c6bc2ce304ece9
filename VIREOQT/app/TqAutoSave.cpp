#include "app/TqAutoSave.h"

#include "app/TqSideFile.h"
#include "app/TqSystemServicesImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <cerrno>
#include <utility>
#include <unistd.h>

namespace
{
constexpr int kAutoSaveMinuteMs = 60000;

QString autoSaveTr(const char* text)
{
    return QCoreApplication::translate("CTqAutoSave", text);
}

const QRegularExpression& autoSaveCopyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^.*_[0-9a-f]{8}_([0-9]+)\\.autosave\\.dxf$"));
    return pattern;
}

// The note of the recovery copies a run ended by a signal wrote.
const QRegularExpression& autoSaveRecoveryNotePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^recovery_copies_([0-9]+)\\.txt$"));
    return pattern;
}

QString autoSaveRecoveryNoteName(qint64 pid)
{
    return QStringLiteral("recovery_copies_%1.txt").arg(pid);
}

// A folder of this user's own, not a link at its name: the default automatic-save
// folder lies in the shared temporary folder.
bool autoSaveOwnFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid();
}

// Whether the process of that id still runs (or runs under another user).
bool autoSaveProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

CTqDatabaseImpl* autoSaveDrawing(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl != nullptr ? dynamic_cast<CTqDatabaseImpl*>(impl->GetDatabase()) : nullptr;
}

// The file itself, followed through links where it exists.
QString autoSaveIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
} // namespace

CTqAutoSave::CTqAutoSave(CTqSystemServicesImpl& services) : m_services(services)
{
    m_timer.setInterval(kAutoSaveMinuteMs);
    bool set = false;
    const int unit = qEnvironmentVariableIntValue("VIREOQT_SAVETIME_UNIT_MS", &set);
    if (set && unit > 0)
        m_timer.setInterval(unit);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnMinute(); });
    if (CTqDocumentManager* manager = m_services.GetTqDocumentManager())
        manager->AddReactor(this);
    try
    {
        if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
        {
            editor->addReactor(static_cast<OdEditorReactor*>(this));
            m_listening = true;
        }
    }
    catch (const OdError&)
    {
        // No editor: saves are not heard; the copies go when their drawings close.
    }
}

CTqAutoSave::~CTqAutoSave()
{
    m_timer.stop();
    if (CTqDocumentManager* manager = m_services.GetTqDocumentManager())
        manager->RemoveReactor(this);
    if (!m_listening)
        return;
    try
    {
        if (OdEditorImplPtr editor = odedEditor(); !editor.isNull())
            editor->removeReactor(static_cast<OdEditorReactor*>(this));
    }
    catch (const OdError&)
    {
    }
}

void CTqAutoSave::Start()
{
    m_minutesWaited = 0;
    m_timer.start();
}

void CTqAutoSave::SetMinuteLength(int minuteMs)
{
    m_timer.setInterval(minuteMs > 0 ? minuteMs : kAutoSaveMinuteMs);
}

void CTqAutoSave::OnMinute()
{
    CTqHostAppServices* host = m_services.GetHostAppServices();
    const int every = host != nullptr ? host->getSAVETIME() : 0;
    if (every <= 0)
    {
        m_minutesWaited = 0;
        return;
    }
    if (++m_minutesWaited < every)
        return;
    m_minutesWaited = 0;
    // Nothing may escape into the event loop from a timer.
    try
    {
        SaveChanged();
    }
    catch (...)
    {
    }
}

QString CTqAutoSave::Folder() const
{
    CTqHostAppServices* host = m_services.GetHostAppServices();
    return host != nullptr ? CTqString(host->getSAVEFILEPATH()).toQString() : QString();
}

bool CTqAutoSave::IsBusy() const
{
    if (m_services.IsApplicationExiting())
        return true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
        QApplication::activeModalWidget() != nullptr)
        return true;
    CTqDocumentManager* manager = m_services.GetTqDocumentManager();
    const unsigned short count = manager != nullptr ? manager->GetDocumentCount() : 0;
    for (unsigned short index = 0; index < count; ++index)
        if (CTqDocumentManagerImpl::IsRunning(
                dynamic_cast<const CTqDocumentImpl*>(manager->GetDocumentByIndex(index))))
            return true;
    return false;
}

int CTqAutoSave::SaveChanged()
{
    if (IsBusy())
        return 0;
    CTqDocumentManager* manager = m_services.GetTqDocumentManager();
    const unsigned short count = manager != nullptr ? manager->GetDocumentCount() : 0;
    if (count == 0)
        return 0;
    const QString folder = Folder();
    if (!autoSaveOwnFolder(folder))
    {
        if (m_refusedFolder != folder)
        {
            m_refusedFolder = folder;
            Tell(autoSaveTr("No automatic save: the automatic-save folder (SAVEFILEPATH) \"%1\" "
                            "is not a folder of this user's own.")
                     .arg(QDir::toNativeSeparators(folder)));
        }
        return 0;
    }
    m_refusedFolder.clear();

    int written = 0;
    for (unsigned short index = 0; index < count; ++index)
    {
        CTqDocument* document = manager->GetDocumentByIndex(index);
        auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
        CTqDatabaseImpl* drawing = autoSaveDrawing(document);
        if (impl == nullptr || drawing == nullptr || drawing->GetFileData() == nullptr ||
            drawing->getDBMOD() == 0)
            continue;
        const auto known = m_copies.find(document);
        if (known != m_copies.end() && known->second.changes == impl->GetChangeCount())
            continue;
        const QString drawingFile = drawing->GetFileData()->GetFileName().toQString();
        const QString target =
            CopyName(folder, drawingFile, qint64(QCoreApplication::applicationPid()));
        if (autoSaveIdentity(target) == autoSaveIdentity(drawingFile))
            continue;
        // A copy under another folder (SAVEFILEPATH changed) is not left behind.
        if (known != m_copies.end() && !known->second.path.isEmpty() &&
            known->second.path != target)
            CTqSideFile::Remove(known->second.path);

        const short modified = drawing->getDBMOD();
        const bool saved = drawing->SaveCopy(CTqString(target));
        if (drawing->getDBMOD() != modified)
            drawing->setDBMOD(modified);
        if (!saved)
        {
            // Tried again only after the next change, and told again only when it fails
            // another way: a full disk is not announced every minute.
            const QString cause = drawing->LastSaveError();
            const bool told = known != m_copies.end() && known->second.failure == cause;
            m_copies[document] = Copy{QString(), impl->GetChangeCount(), cause};
            if (!told)
                Tell(autoSaveTr("The automatic save of %1 to %2 failed: %3.")
                         .arg(QFileInfo(drawingFile).fileName(), QDir::toNativeSeparators(target),
                              cause));
            continue;
        }
        m_copies[document] = Copy{target, impl->GetChangeCount(), QString()};
        ++written;
        Tell(autoSaveTr("Automatic save to %1.").arg(QDir::toNativeSeparators(target)));
    }
    return written;
}

QString CTqAutoSave::CopyOf(const CTqDocument* document) const
{
    const auto known = m_copies.find(document);
    return known != m_copies.end() ? known->second.path : QString();
}

void CTqAutoSave::RemoveCopies()
{
    for (const auto& [document, copy] : m_copies)
        if (!copy.path.isEmpty())
            CTqSideFile::Remove(copy.path);
    m_copies.clear();
}

QString CTqAutoSave::CopyName(const QString& folder, const QString& drawingFile, std::int64_t pid)
{
    const QFileInfo drawing(drawingFile);
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(drawing.absoluteFilePath()),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    QString base = drawing.completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("drawing");
    // A long drawing name is cut to fit the folder; the hash keeps copies apart.
    const QString name = CTqSideFile::FittedName(
        folder, base,
        QStringLiteral("_%1_%2.autosave.dxf").arg(QString::fromLatin1(hash)).arg(pid));
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

QStringList CTqAutoSave::LeftOver(const QString& folder)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    const qint64 own = QCoreApplication::applicationPid();
    for (const QFileInfo& entry : dir.entryInfoList(
             {QStringLiteral("*.autosave.dxf")}, QDir::Files | QDir::Hidden, QDir::Time))
    {
        const QRegularExpressionMatch match = autoSaveCopyPattern().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == own || autoSaveProcessRuns(pid))
            continue;
        found << QDir::toNativeSeparators(entry.absoluteFilePath());
    }
    return found;
}

QStringList CTqAutoSave::TakeRecoveryCopies(const QString& folder, bool keepNotes)
{
    QStringList found;
    if (!autoSaveOwnFolder(folder))
        return found;
    const QDir dir(folder);
    const qint64 own = QCoreApplication::applicationPid();
    for (const QFileInfo& entry :
         dir.entryInfoList({QStringLiteral("recovery_copies_*.txt")}, QDir::Files | QDir::Hidden,
                           QDir::Time | QDir::Reversed))
    {
        const QRegularExpressionMatch match = autoSaveRecoveryNotePattern().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == own || autoSaveProcessRuns(pid))
            continue;
        QFile note(entry.absoluteFilePath());
        if (!note.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'));
        note.close();
        for (const QString& line : lines)
            if (!line.isEmpty() && QFileInfo::exists(line) && !found.contains(line))
                found << line;
        if (!keepNotes)
            note.remove();
    }
    return found;
}

void CTqAutoSave::NoteRecoveryCopies(const QStringList& paths) const
{
    const QString folder = Folder();
    if (paths.isEmpty() || !autoSaveOwnFolder(folder))
        return;
    // Named after this process: a note of that name is one an earlier run of the same
    // number left unread, which is added to rather than replaced.
    const QString name =
        QDir(folder).filePath(autoSaveRecoveryNoteName(QCoreApplication::applicationPid()));
    if (QFileInfo(name).isSymLink())
        return;
    QFile note(name);
    if (!note.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    for (const QString& path : paths)
        note.write((QDir::toNativeSeparators(path) + QLatin1Char('\n')).toUtf8());
}

void CTqAutoSave::ReportLeftOver(bool keepNotes)
{
    const QString folder = Folder();
    const QStringList found = LeftOver(folder);
    if (!found.isEmpty())
    {
        m_notice << autoSaveTr("Automatic saves left by an earlier run (open one with OPEN, then "
                               "save it with SAVEAS under the drawing's own name to keep its "
                               "changes):");
        for (const QString& path : found)
            m_notice << QStringLiteral("  ") + path;
    }
    const QStringList recovered = TakeRecoveryCopies(folder, keepNotes);
    if (!recovered.isEmpty())
    {
        m_notice << autoSaveTr("Recovery copies written when an earlier run was ended (open one "
                               "with OPEN to take up its changes):");
        for (const QString& path : recovered)
            m_notice << QStringLiteral("  ") + path;
    }
    // Before the first drawing there is no command window to say it in.
    CTqDocumentManager* manager = m_services.GetTqDocumentManager();
    if (manager != nullptr && manager->GetActiveDocument() != nullptr)
        DocumentActivated(manager->GetActiveDocument());
}

void CTqAutoSave::DocumentActivated(CTqDocument* document)
{
    if (m_notice.isEmpty() || document == nullptr)
        return;
    const QStringList notice = std::exchange(m_notice, QStringList());
    for (const QString& line : notice)
        Tell(line, document);
}

void CTqAutoSave::DocumentToBeDestroyed(CTqDocument* document)
{
    // Closed while the program runs: saved, or its changes given up.
    Forget(document);
}

void CTqAutoSave::saveComplete(OdDbDatabase* database, const OdString&)
{
    CTqDocumentManager* manager = m_services.GetTqDocumentManager();
    if (manager == nullptr || database == nullptr)
        return;
    Forget(manager->GetTqDocument(database));
}

void CTqAutoSave::Forget(const CTqDocument* document)
{
    const auto known = m_copies.find(document);
    if (known == m_copies.end())
        return;
    if (!known->second.path.isEmpty())
        CTqSideFile::Remove(known->second.path);
    m_copies.erase(known);
}

void CTqAutoSave::Tell(const QString& text, const CTqDocument* document) const
{
    m_services.WriteLine(CTqString(text.toHtmlEscaped()), document);
}
