// The services object's emergency save of the open drawings, offered after an
// exception that the event dispatch could not handle.

#include "app/TqSystemServicesImpl.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "cadlib/TqHostAppServicesImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <new>

namespace
{
// Message-box flags and answer of the services' MessageBox.
constexpr unsigned kEmergencyYesNoCritical = 20;
constexpr unsigned kEmergencyOkCritical = 16;
constexpr int kEmergencyAnswerYes = 6;
constexpr int kEmergencyNativeDwgVersion = 31;

QString emergencyDrawingsFolder()
{
    auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices());
    return services != nullptr ? services->FirstDrawingsFolder() : QString();
}

QString emergencyText(const char* text)
{
    return QCoreApplication::translate("CTqSystemServicesImpl", text);
}

// Saves the database under the recovery name; false when the save failed or threw:
// after the exception that brought the program here, nothing more may escape.
bool emergencySave(CTqDatabaseImpl* database, const QString& target)
{
    try
    {
        OdSmartPtr<CTqFileData> data = CTqFileData::Create(CTqString());
        data->copyFrom(database->GetFileData());
        data->SetFileName(CTqString(target));
        if (data->IsUntitled())
        {
            data->SetFileType(CTqFileData::kDWG);
            data->SetDwgVersion(kEmergencyNativeDwgVersion);
        }
        return database->SaveFile(data.get(), true);
    }
    catch (...)
    {
        return false;
    }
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
    const QString head = folder + info.completeBaseName();
    const QString tail = date.toString(Qt::ISODate) + QLatin1Char('.') +
                         info.fileName().section(QLatin1Char('.'), 1);
    QString candidate = head + QStringLiteral("_recover_") + tail;
    for (int number = 0; QFileInfo::exists(candidate); ++number)
        candidate = head + QStringLiteral("_recover_%1_").arg(number) + tail;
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
        const QString target = EmergencyFileName(fileData->GetFileName().toQString(),
                                                 QDate::currentDate(), fileData->IsUntitled());
        const QString question =
            emergencyText(
                "The program must close. Before the program closes, you can try to save changes "
                "in:\n\n%1\n\nAny changes that are saved are those prior to the last command you "
                "used.\n\nDo you want to try to save changes?")
                .arg(target);
        if (MessageBox(CTqString(question), title, kEmergencyYesNoCritical) != kEmergencyAnswerYes)
            continue;
        attempted = true;
        if (!emergencySave(database, target))
            failed << target;
    }
    if (!attempted)
        return;
    const QString closing =
        failed.isEmpty()
            ? emergencyText("Saving Completed. %1 will now create a crash report.").arg(program)
            : emergencyText("Saving failed for:\n\n%1\n\n%2 will now create a crash report.")
                  .arg(failed.join(QLatin1Char('\n')), program);
    MessageBox(CTqString(closing), title, kEmergencyOkCritical);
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
        const CTqFileData* fileData = database->GetFileData();
        const QString drawingFile = fileData->GetFileName().toQString();
        // Written as DXF: the free name is looked for under the name written.
        const QString writtenName =
            CTqFileData::WrittenFileName(fileData->GetFileName(), CTqFileData::kDWG).toQString();
        try
        {
            const QString target =
                EmergencyFileName(writtenName, QDate::currentDate(), fileData->IsUntitled());
            if (database->SaveCopy(CTqString(target)))
            {
                lines << emergencyText("The changes to %1 were saved in %2.")
                             .arg(QDir::toNativeSeparators(drawingFile), target);
                if (written != nullptr)
                    *written << target;
            }
            else
                lines << emergencyText("The changes to %1 could not be saved in %2.")
                             .arg(QDir::toNativeSeparators(drawingFile), target);
        }
        catch (const std::bad_alloc&)
        {
            lines << emergencyText("The changes to %1 could not be saved: out of memory.")
                         .arg(QDir::toNativeSeparators(drawingFile));
        }
    }
    return lines;
}
