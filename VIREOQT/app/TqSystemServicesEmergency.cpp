// The services object's emergency save of the open drawings, run from the crash
// callback.

#include "app/TqSystemServicesImpl.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "cadlib/TqHostAppServicesImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include <Tq/CTqSystemFiles.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
// Message-box flags and answer of the services' MessageBox.
constexpr unsigned kYesNoCritical = 20;
constexpr unsigned kOkCritical = 16;
constexpr int kAnswerYes = 6;
constexpr int kNativeDwgVersion = 31;

bool s_emergencySaveRun = false;

QString firstDrawingsFolder()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* profiles = services != nullptr ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
    CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
    const CTqSystemFiles::PathList drawings =
        files != nullptr ? files->GetDrawingsPath() : CTqSystemFiles::PathList();
    return drawings.empty() ? QString() : drawings.front().toQString();
}

QString systemServicesEmergencyTr(const char* text)
{
    return QCoreApplication::translate("CTqSystemServicesImpl", text);
}
} // namespace

QString CTqSystemServicesImpl::EmergencyFileName(const QString& drawingFile, const QDate& date)
{
    const QFileInfo info(drawingFile);
    QString folder = info.absolutePath();
    if (QDir(folder).exists())
        folder = QDir::toNativeSeparators(folder + QLatin1Char('/'));
    else
    {
        folder = firstDrawingsFolder();
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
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
    if (s_emergencySaveRun)
        return;
    s_emergencySaveRun = true;

    const QString program = m_pHostAppServices != nullptr
                                ? CTqString(m_pHostAppServices->program()).toQString()
                                : QCoreApplication::applicationName();
    const CTqString title(systemServicesEmergencyTr("%1 Alert").arg(program));
    CTqDocumentManager* manager = GetTqDocumentManager();
    const unsigned short count = manager != nullptr ? manager->GetDocumentCount() : 0;
    bool saved = false;
    for (unsigned short index = 0; index < count; ++index)
    {
        CTqDocument* document = manager->GetDocumentByIndex(index);
        auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(document);
        auto* database = documentImpl != nullptr
                             ? dynamic_cast<CTqDatabaseImpl*>(documentImpl->GetDatabase())
                             : nullptr;
        if (database == nullptr || database->GetFileData() == nullptr)
            continue;
        const QString target = EmergencyFileName(database->GetFileData()->GetFileName().toQString(),
                                                 QDate::currentDate());
        const QString question =
            systemServicesEmergencyTr("The program must close. Before the program closes, you can try to save changes "
               "in:\n\n%1\n\nAny changes that are saved are those prior to the last command you "
               "used.\n\nDo you want to try to save changes?")
                .arg(target);
        if (MessageBox(CTqString(question), title, kYesNoCritical) != kAnswerYes)
            continue;
        OdSmartPtr<CTqFileData> data = CTqFileData::Create(CTqString());
        data->copyFrom(database->GetFileData());
        data->SetFileName(CTqString(target));
        if (data->IsUntitled())
        {
            data->SetFileType(CTqFileData::kDWG);
            data->SetDwgVersion(kNativeDwgVersion);
        }
        database->SaveFile(data.get(), true);
        saved = true;
    }
    if (count != 0 && saved)
        MessageBox(
            CTqString(systemServicesEmergencyTr("Saving Completed. %1 will now create a crash report.").arg(program)),
            title, kOkCritical);
}
