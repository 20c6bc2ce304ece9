// The services object's emergency save of the open drawings, offered after an
// exception that the event dispatch could not handle.

#include "app/TqSystemServicesImpl.h"

#include "app/TqSideFile.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"
#include "cadlib/TqHostAppServicesImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <new>
#include <utility>

#include <unistd.h>

namespace
{
// Message-box flags and answer of the services' MessageBox.
constexpr unsigned kEmergencyYesNoCritical = 20;
constexpr unsigned kEmergencyOkCritical = 16;
constexpr int kEmergencyAnswerYes = 6;

QString emergencyDrawingsFolder()
{
    auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices());
    return services != nullptr ? services->FirstDrawingsFolder() : QString();
}

// The user's own folder at path: a folder, not reached through a link at its name.
bool isOwnFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid();
}

QString emergencyText(const char* text)
{
    return QCoreApplication::translate("CTqSystemServicesImpl", text);
}

} // namespace

QString CTqSystemServicesImpl::EmergencyFileName(const QString& drawingFile, const QDate& date,
                                                 bool untitled)
{
    const QFileInfo info(drawingFile);
    QString folder = info.absolutePath();
    // A drawing never saved has only a made-up name: its folder would be whatever
    // folder the program was started in.
    if (!untitled && QDir(folder).exists())
        folder = QDir::toNativeSeparators(folder + QLatin1Char('/'));
    else
    {
        folder = emergencyDrawingsFolder();
        // Without any drawings folder the user's home folder takes the copy rather
        // than the program's working folder.
        if (folder.isEmpty())
            folder = QDir::homePath();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        folder = QDir::toNativeSeparators(folder);
    }
    return EmergencyFileNameIn(folder, drawingFile, date);
}

QString CTqSystemServicesImpl::EmergencyFileNameIn(const QString& folder,
                                                   const QString& drawingFile, const QDate& date)
{
    const QFileInfo info(drawingFile);
    QString place = folder;
    if (!place.endsWith(QLatin1Char('/')))
        place += QLatin1Char('/');
    place = QDir::toNativeSeparators(place);
    QString base = info.completeBaseName();
    QString suffix = info.fileName().section(QLatin1Char('.'), 1);
    const QString dated = date.toString(Qt::ISODate) + QLatin1Char('.');
    // A name too long for the folder is cut in its own part, keeping the marker, the
    // date and the suffix; a suffix too long to leave room for that keeps only its
    // last part, the rest going with the base.
    const qsizetype roomForBase = 16;
    if (QFile::encodeName(QStringLiteral("_recover_99_") + dated + suffix).size() + roomForBase >
            CTqSideFile::NameLimit(place) &&
        suffix.contains(QLatin1Char('.')))
    {
        base = info.fileName().section(QLatin1Char('.'), 0, -2);
        suffix = info.suffix();
    }
    auto named = [&](const QString& marker)
    { return place + CTqSideFile::FittedName(place, base, marker + dated + suffix); };
    QString candidate = named(QStringLiteral("_recover_"));
    for (int number = 0; QFileInfo::exists(candidate); ++number)
        candidate = named(QStringLiteral("_recover_%1_").arg(number));
    return candidate;
}

void CTqSystemServicesImpl::SaveEmergency()
{
    if (m_bEmergencySaveRun)
        return;
    m_bEmergencySaveRun = true;

    const QString program = m_pHostAppServices != nullptr
                                ? CTqString(m_pHostAppServices->program()).toQString()
                                : QCoreApplication::applicationName();
    const CTqString title(emergencyText("%1 Alert").arg(program));
    CTqDocumentManager* manager = GetTqDocumentManager();
    const unsigned short count = manager != nullptr ? manager->GetDocumentCount() : 0;
    bool attempted = false;
    QStringList failed;
    // Copies that their drawing's folder refused, with where they went instead.
    QStringList elsewhere;
    for (unsigned short index = 0; index < count; ++index)
    {
        CTqDocument* document = manager->GetDocumentByIndex(index);
        auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(document);
        auto* database = documentImpl != nullptr
                             ? dynamic_cast<CTqDatabaseImpl*>(documentImpl->GetDatabase())
                             : nullptr;
        if (database == nullptr || database->GetFileData() == nullptr)
            continue;
        const CTqFileData* fileData = database->GetFileData();
        // Written as DXF: the question names the file that is written.
        const QString writtenName =
            CTqFileData::WrittenFileName(fileData->GetFileName(), CTqFileData::kDWG).toQString();
        const QString target =
            EmergencyFileName(writtenName, QDate::currentDate(), fileData->IsUntitled());
        const QString question =
            emergencyText(
                "The program must close. Before the program closes, you can try to save changes "
                "in:\n\n%1\n\nAny changes that are saved are those prior to the last command you "
                "used.\n\nDo you want to try to save changes?")
                .arg(target);
        if (MessageBox(CTqString(question), title, kEmergencyYesNoCritical) != kEmergencyAnswerYes)
            continue;
        attempted = true;
        // After the exception that brought the program here, nothing more may escape.
        QStringList causes;
        QString saved;
        try
        {
            saved = WriteEmergencyCopy(database, writtenName, target, causes);
        }
        catch (...)
        {
            causes << target;
        }
        if (saved.isEmpty())
            failed << causes.join(emergencyText(", nor in "));
        else if (saved != target)
            elsewhere << emergencyText("The changes to %1 were saved in %2.")
                             .arg(QDir::toNativeSeparators(fileData->GetFileName().toQString()),
                                  saved);
    }
    if (!attempted)
        return;
    QString closing =
        failed.isEmpty()
            ? emergencyText("Saving Completed. %1 will now create a crash report.").arg(program)
            : emergencyText("Saving failed for:\n\n%1\n\n%2 will now create a crash report.")
                  .arg(failed.join(QLatin1Char('\n')), program);
    if (!elsewhere.isEmpty())
        closing = elsewhere.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + closing;
    MessageBox(CTqString(closing), title, kEmergencyOkCritical);
}

QString CTqSystemServicesImpl::WriteEmergencyCopy(CTqDatabaseImpl* database,
                                                  const QString& writtenName, const QString& first,
                                                  QStringList& causes) const
{
    // A folder that refuses the copy (a drawing opened from a folder the user may not
    // write) hands it on to the automatic-save folder, then to the home.
    const QDate today = QDate::currentDate();
    // A place already tried (the home that holds the drawing) is not tried again.
    QStringList tried{first};
    QStringList places{QFileInfo(first).absolutePath()};
    for (const QString& folder : EmergencyFallbackFolders())
    {
        const QString candidate = EmergencyFileNameIn(folder, writtenName, today);
        const QString place = QFileInfo(candidate).absolutePath();
        if (places.contains(place))
            continue;
        places << place;
        tried << candidate;
    }
    for (const QString& target : std::as_const(tried))
    {
        if (database->SaveCopy(CTqString(target)))
            return target;
        causes << emergencyText("%1 (%2)").arg(target, database->LastSaveError());
    }
    return QString();
}

QStringList CTqSystemServicesImpl::EmergencyFallbackFolders() const
{
    QStringList folders;
    const QString autosave = m_pHostAppServices != nullptr
                                 ? CTqString(m_pHostAppServices->getSAVEFILEPATH()).toQString()
                                 : QString();
    if (isOwnFolder(autosave))
        folders << autosave;
    folders << QDir::homePath();
    return folders;
}

QStringList CTqSystemServicesImpl::SaveEmergencyCopies(QStringList* written)
{
    QStringList lines;
    if (m_bEmergencyCopiesRun)
        return lines;
    m_bEmergencyCopiesRun = true;
    CTqDocumentManager* manager = GetTqDocumentManager();
    const unsigned short count = manager != nullptr ? manager->GetDocumentCount() : 0;
    for (unsigned short index = 0; index < count; ++index)
    {
        auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(index));
        auto* database = documentImpl != nullptr
                             ? dynamic_cast<CTqDatabaseImpl*>(documentImpl->GetDatabase())
                             : nullptr;
        if (database == nullptr || database->GetFileData() == nullptr ||
            database->getDBMOD() == 0)
            continue;
        // A drawing whose close waits had its save question answered: No gave up its
        // changes.
        if (const auto* managerImpl = dynamic_cast<const CTqDocumentManagerImpl*>(manager);
            managerImpl != nullptr && managerImpl->IsCloseWaiting(documentImpl))
            continue;
        const CTqFileData* fileData = database->GetFileData();
        const QString drawingFile = fileData->GetFileName().toQString();
        // Written as DXF: the free name is looked for under the name written.
        const QString writtenName =
            CTqFileData::WrittenFileName(fileData->GetFileName(), CTqFileData::kDWG).toQString();
        try
        {
            const QString first =
                EmergencyFileName(writtenName, QDate::currentDate(), fileData->IsUntitled());
            QStringList causes;
            const QString saved = WriteEmergencyCopy(database, writtenName, first, causes);
            if (!saved.isEmpty())
            {
                lines << emergencyText("The changes to %1 were saved in %2.")
                             .arg(QDir::toNativeSeparators(drawingFile), saved);
                if (written != nullptr)
                    *written << saved;
            }
            else
                lines << emergencyText("The changes to %1 could not be saved in %2.")
                             .arg(QDir::toNativeSeparators(drawingFile),
                                  causes.join(emergencyText(", nor in ")));
        }
        catch (const std::bad_alloc&)
        {
            lines << emergencyText("The changes to %1 could not be saved: out of memory.")
                         .arg(QDir::toNativeSeparators(drawingFile));
        }
    }
    return lines;
}
