// The emergency save of the open drawings with the CAD library running: the question
// per drawing, the recovery copy beside the drawing or, for a drawing never saved, in
// the drawings folder, the closing message that tells a failed save from a completed
// one, and a second call that does nothing.

#include "StartedServices.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>

#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QThread>

namespace
{

// Points the home at a scratch folder for the time of a test: the last fallback of a
// copy that no other folder takes.
class HomeScope
{
public:
    explicit HomeScope(const QString& home) : m_old(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
    }
    ~HomeScope() { qputenv("HOME", m_old); }
    HomeScope(const HomeScope&) = delete;
    HomeScope& operator=(const HomeScope&) = delete;

private:
    QByteArray m_old;
};

class EmergencySaveRun : public apptest::StartedServices
{
protected:
    void SetUp() override
    {
        StartedServices::SetUp();
        CTqProfile* profile = m_services.GetTqProfileManager()->ProfileGetCurrent();
        ASSERT_NE(profile, nullptr);
        profile->GetSystemFiles()->SetDrawingsPath({CTqString(folder(QStringLiteral("drawings")))});
        standin::CallLog::clear();
    }

    CTqDatabaseImpl* newDrawing()
    {
        CTqDocumentManager* manager = m_services.GetTqDocumentManager();
        auto* document = dynamic_cast<CTqDocumentImpl*>(
            manager->NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        return document != nullptr ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase())
                                   : nullptr;
    }

    // A new drawing saved as name in the folder.
    CTqDatabaseImpl* savedDrawing(const QString& inFolder, const QString& name)
    {
        CTqDatabaseImpl* drawing = newDrawing();
        if (drawing == nullptr)
            return nullptr;
        CTqFileDataPtr file = CTqFileData::Create(CTqString(inFolder + QLatin1Char('/') + name));
        file->SetFileType(CTqFileData::kDXF);
        return drawing->SaveFile(file.get(), true) ? drawing : nullptr;
    }

    // "title|text|answer" of every message box shown.
    static QStringList boxes()
    {
        QStringList found;
        for (const std::string& line : standin::CallLog::take("kernel"))
            if (line.rfind("messagebox ", 0) == 0)
                found << QString::fromStdString(line.substr(11));
        return found;
    }

    QString program() { return CTqString(m_services.GetHostAppServices()->program()).toQString(); }

    QString question(const QString& target)
    {
        return QStringLiteral("%1 Alert: The program must close. Before the program closes, you "
                              "can try to save changes in:\n\n%2\n\nAny changes that are saved "
                              "are those prior to the last command you used.\n\nDo you want to "
                              "try to save changes? -> %3")
            .arg(program(), target);
    }

    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }
};

TEST_F(EmergencySaveRun, WithoutDrawingsNothingIsAskedAndASecondCallDoesNothing)
{
    m_services.SaveEmergency();
    EXPECT_TRUE(boxes().isEmpty());

    ASSERT_NE(newDrawing(), nullptr);
    m_services.SaveEmergency();
    EXPECT_TRUE(boxes().isEmpty());
}

// Answered Yes (the default): a drawing never saved goes to the drawings folder, not
// to the folder the program runs in; a saved one beside its file.
TEST_F(EmergencySaveRun, YesSavesEachDrawingUnderItsRecoveryName)
{
    CTqDatabaseImpl* untitled = newDrawing();
    ASSERT_NE(untitled, nullptr);
    ASSERT_TRUE(untitled->GetFileData()->IsUntitled());
    const QString untitledName = untitled->GetFileData()->GetFileName().toQString();
    const QString work = folder(QStringLiteral("work"));
    ASSERT_NE(savedDrawing(work, QStringLiteral("plan.dxf")), nullptr);

    m_services.SaveEmergency();

    const QString first = folder(QStringLiteral("drawings")) + QLatin1Char('/') +
                          QFileInfo(untitledName).completeBaseName() + QStringLiteral("_recover_") +
                          today() + QStringLiteral(".dxf");
    const QString second =
        work + QStringLiteral("/plan_recover_") + today() + QStringLiteral(".dxf");
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_TRUE(QFileInfo(second).isFile());
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QFileInfo(first).fileName())));
    EXPECT_EQ(
        boxes(),
        (QStringList{question(first).arg(QMessageBox::Yes), question(second).arg(QMessageBox::Yes),
                     QStringLiteral("%1 Alert: Saving Completed. %1 will now create a crash "
                                    "report. -> %2")
                         .arg(program())
                         .arg(QMessageBox::Ok)}));
}

TEST_F(EmergencySaveRun, NoForEveryDrawingSavesNothingAndSaysNothingMore)
{
    const QString work = folder(QStringLiteral("work"));
    ASSERT_NE(savedDrawing(work, QStringLiteral("plan.dxf")), nullptr);
    standin::kernel::messageBoxAnswers().push(QMessageBox::No);

    m_services.SaveEmergency();

    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{QStringLiteral("plan.dxf")});
}

// A save that every place refuses (the drawing's folder, the automatic-save folder and
// the home) is named in the closing message, with each place tried, instead of "Saving
// Completed"; the drawing keeps its name.
TEST_F(EmergencySaveRun, AFailedSaveIsReported)
{
    const QString work = folder(QStringLiteral("work"));
    CTqDatabaseImpl* drawing = savedDrawing(work, QStringLiteral("plan.dxf"));
    ASSERT_NE(drawing, nullptr);
    const HomeScope home(folder(QStringLiteral("home")));
    m_services.GetHostAppServices()->setSAVEFILEPATH(
        OdString(CTqString(folder(QStringLiteral("autosave")))));
    QStringList targets{work + QStringLiteral("/plan_recover_") + today() + QStringLiteral(".dxf")};
    for (const QString& place : m_services.EmergencyFallbackFolders())
        targets << place + QStringLiteral("/plan_recover_") + today() + QStringLiteral(".dxf");
    ASSERT_EQ(targets.size(), 3);
    // The save writes a temporary file beside its target first: a folder of that name
    // stands in its way.
    for (const QString& target : std::as_const(targets))
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral(".tmp")));

    m_services.SaveEmergency();

    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(
        QStringLiteral("%1 Alert: Saving failed for:\n\n%2 (").arg(program(), targets[0])))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("\n\n%1 will now create a crash report. -> %2")
                                      .arg(program())
                                      .arg(QMessageBox::Ok)))
        << shown[1].toStdString();
    for (const QString& target : std::as_const(targets))
    {
        EXPECT_TRUE(shown[1].contains(target)) << target.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(drawing->GetFileData()->GetFileName().toQString(),
              work + QStringLiteral("/plan.dxf"));
}

// The copy is written as the other emergency copies are: as private as its drawing,
// the drawing keeping its name (a later save writes the drawing, not the copy); where
// the drawing's folder refuses it, in the automatic-save folder, which the closing
// message names.
TEST_F(EmergencySaveRun, TheCopyIsAsPrivateAsItsDrawingWhichKeepsItsName)
{
    const HomeScope home(folder(QStringLiteral("home")));
    const QString autosave = folder(QStringLiteral("autosave"));
    m_services.GetHostAppServices()->setSAVEFILEPATH(OdString(CTqString(autosave)));
    struct Drawing
    {
        QString folder;
        bool folderRefuses;
        CTqDatabaseImpl* database = nullptr;
    };
    Drawing drawings[] = {{folder(QStringLiteral("work")), false},
                          {folder(QStringLiteral("refusing")), true}};
    for (Drawing& d : drawings)
    {
        d.database = savedDrawing(d.folder, QStringLiteral("plan.dxf"));
        ASSERT_NE(d.database, nullptr);
        ASSERT_TRUE(QFile::setPermissions(d.folder + QStringLiteral("/plan.dxf"),
                                          QFile::ReadOwner | QFile::WriteOwner));
        if (d.folderRefuses)
            ASSERT_TRUE(QDir().mkpath(d.folder + QStringLiteral("/plan_recover_") + today() +
                                      QStringLiteral(".dxf.tmp")));
    }

    m_services.SaveEmergency();

    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 3);
    for (const Drawing& d : drawings)
    {
        SCOPED_TRACE(d.folderRefuses);
        const QString file = d.folder + QStringLiteral("/plan.dxf");
        const QString target = (d.folderRefuses ? autosave : d.folder) +
                               QStringLiteral("/plan_recover_") + today() + QStringLiteral(".dxf");
        ASSERT_TRUE(QFileInfo(target).isFile());
        EXPECT_EQ(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(d.database->GetFileData()->GetFileName().toQString(), file);
        EXPECT_EQ(shown[2].contains(
                      QStringLiteral("The changes to %1 were saved in %2.").arg(file, target)),
                  d.folderRefuses)
            << shown[2].toStdString();

        // The drawing's own save still goes to the drawing.
        const QByteArray copyBefore = [&target]
        {
            QFile in(target);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }();
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(d.database->SaveFile(nullptr, true));
        EXPECT_TRUE(QFileInfo(file).isFile());
        QFile copy(target);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), copyBefore);
    }
    EXPECT_TRUE(shown[2].endsWith(QStringLiteral("Saving Completed. %1 will now create a crash "
                                                 "report. -> %2")
                                      .arg(program())
                                      .arg(QMessageBox::Ok)))
        << shown[2].toStdString();
}

} // namespace
