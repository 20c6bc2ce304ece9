// The automatic save with the CAD library running: the copy of a changed drawing in
// the automatic-save folder that leaves the drawing's name, modified state and undo
// alone, a pass that finds nothing new, the timer driven by SAVETIME (with a short
// minute), the copy that goes with a save, a close or a normal end, a link or a
// foreign folder at the copy's place, the copies an earlier run left, and the
// emergency copies written without asking when a signal ends the program.

#include "StartedServices.h"

#include "app/TqAutoSave.h"
#include "app/TqSideFile.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

class AutoSaveRun : public apptest::StartedServices
{
protected:
    void SetUp() override
    {
        StartedServices::SetUp();
        m_folder = folder(QStringLiteral("autosave"));
        m_services.GetHostAppServices()->setSAVEFILEPATH(OdString(CTqString(m_folder)));
        m_autoSave = std::make_unique<CTqAutoSave>(m_services);
    }
    void TearDown() override
    {
        m_autoSave.reset();
        StartedServices::TearDown();
    }

    CTqDocumentImpl* newDocument()
    {
        return dynamic_cast<CTqDocumentImpl*>(m_services.GetTqDocumentManager()->NewDocument(
            CTqString(L""), 0UL, OdString(), CTqString(L"")));
    }
    static CTqDatabaseImpl* drawingOf(CTqDocumentImpl* document)
    {
        return dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
    }
    // A document whose drawing was saved as name in the work folder.
    CTqDocumentImpl* savedDocument(const QString& name)
    {
        CTqDocumentImpl* document = newDocument();
        CTqFileDataPtr file =
            CTqFileData::Create(CTqString(folder(QStringLiteral("work")) + QLatin1Char('/') + name));
        file->SetFileType(CTqFileData::kDXF);
        if (document == nullptr || !drawingOf(document)->SaveFile(file.get(), true))
            return nullptr;
        drawingOf(document)->setDBMOD(0);
        return document;
    }
    static void addCircle(CTqDocumentImpl* document, double radius)
    {
        OdDbDatabase* db = document->GetDatabase();
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
        circle->setRadius(radius);
        space->appendOdDbEntity(circle.get());
    }
    static QString fileName(CTqDocumentImpl* document)
    {
        return drawingOf(document)->GetFileData()->GetFileName().toQString();
    }
    QString expectedCopy(CTqDocumentImpl* document) const
    {
        return CTqAutoSave::CopyName(m_folder, fileName(document),
                                     qint64(QCoreApplication::applicationPid()));
    }
    static int circles(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        return int(file.readAll().count("\nCIRCLE\n"));
    }

    QString m_folder;
    std::unique_ptr<CTqAutoSave> m_autoSave;
};

TEST_F(AutoSaveRun, ACopyOfTheChangedDrawingLeavesTheDrawingAsItWas)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    CTqDatabaseImpl* drawing = drawingOf(document);
    const QString ownFile = fileName(document);
    const QByteArray ownContent = [&] {
        QFile file(ownFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Unchanged: nothing to copy.
    EXPECT_EQ(m_autoSave->SaveChanged(), 0);
    EXPECT_TRUE(QDir(m_folder).isEmpty());

    addCircle(document, 3.0);
    const short modified = drawing->getDBMOD();
    ASSERT_NE(modified, 0);
    const bool undoBefore = drawing->hasUndo();

    EXPECT_EQ(m_autoSave->SaveChanged(), 1);
    const QString copy = expectedCopy(document);
    EXPECT_EQ(m_autoSave->CopyOf(document), copy);
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("plan_")));
    EXPECT_EQ(circles(copy), 1);
    EXPECT_EQ(fileName(document), ownFile);
    EXPECT_EQ(drawing->getDBMOD(), modified);
    EXPECT_EQ(drawing->hasUndo(), undoBefore);
    QFile own(ownFile);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), ownContent);
    // No side file is left in the folder.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Nothing changed since the copy: no new copy; a new change: a new copy.
    EXPECT_EQ(m_autoSave->SaveChanged(), 0);
    addCircle(document, 4.0);
    EXPECT_EQ(m_autoSave->SaveChanged(), 1);
    EXPECT_EQ(circles(copy), 2);

    // The real save takes the copy away.
    ASSERT_TRUE(drawing->SaveFile(nullptr, true));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(m_autoSave->CopyOf(document).isEmpty());
}

// Two drawings of the same name in different folders, and a drawing never saved, each
// get a copy of their own.
TEST_F(AutoSaveRun, EachChangedDrawingGetsACopyOfItsOwn)
{
    CTqDocumentImpl* untitled = newDocument();
    folder(QStringLiteral("work/a"));
    folder(QStringLiteral("work/b"));
    CTqDocumentImpl* first = savedDocument(QStringLiteral("a/plan.dxf"));
    CTqDocumentImpl* second = savedDocument(QStringLiteral("b/plan.dxf"));
    ASSERT_NE(untitled, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (CTqDocumentImpl* document : {untitled, first, second})
        addCircle(document, 1.0);

    EXPECT_EQ(m_autoSave->SaveChanged(), 3);
    QStringList copies;
    for (CTqDocumentImpl* document : {untitled, first, second})
    {
        copies << m_autoSave->CopyOf(document);
        EXPECT_EQ(circles(copies.last()), 1) << copies.last().toStdString();
    }
    copies.removeDuplicates();
    EXPECT_EQ(copies.size(), 3);
    EXPECT_TRUE(drawingOf(untitled)->GetFileData()->IsUntitled());

    // A normal end takes them all away; a close takes its own.
    m_services.GetTqDocumentManager()->CloseDocument(first);
    EXPECT_FALSE(QFileInfo::exists(copies[1]));
    EXPECT_TRUE(QFileInfo::exists(copies[2]));
    m_autoSave->RemoveCopies();
    EXPECT_FALSE(QFileInfo::exists(copies[0]));
    EXPECT_FALSE(QFileInfo::exists(copies[2]));
}

TEST_F(AutoSaveRun, ALinkAtTheCopysNameIsReplacedNotFollowed)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    addCircle(document, 2.0);
    const QString victim = folder(QStringLiteral("elsewhere")) + QStringLiteral("/victim.txt");
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
    victimFile.write("keep me");
    victimFile.close();
    const QString copy = expectedCopy(document);
    ASSERT_TRUE(QFile::link(victim, copy));

    EXPECT_EQ(m_autoSave->SaveChanged(), 1);
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    EXPECT_EQ(circles(copy), 1);
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(victimFile.readAll(), QByteArray("keep me"));
}

// The folder is a link or missing: nothing is written, and that is told once.
TEST_F(AutoSaveRun, NoCopyIntoAFolderThatIsNotTheUsersOwn)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    addCircle(document, 2.0);
    const QString target = folder(QStringLiteral("target"));
    const QString linked = m_scratch.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(target, linked));
    m_services.GetHostAppServices()->setSAVEFILEPATH(OdString(CTqString(linked)));

    EXPECT_EQ(m_autoSave->SaveChanged(), 0);
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(m_autoSave->CopyOf(document).isEmpty());
}

// SAVETIME counts minutes; a short minute stands in for the real one. 0 turns the
// automatic save off.
TEST_F(AutoSaveRun, TheTimerSavesEverySaveTimeMinutes)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    addCircle(document, 2.0);
    CTqHostAppServices* host = m_services.GetHostAppServices();
    m_autoSave->SetMinuteLength(20);

    struct Case
    {
        int saveTime;
        bool written;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}})
    {
        SCOPED_TRACE(c.saveTime);
        host->setSAVETIME(c.saveTime);
        m_autoSave->Start();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 400 && m_autoSave->CopyOf(document).isEmpty())
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        EXPECT_EQ(!m_autoSave->CopyOf(document).isEmpty(), c.written);
    }
    EXPECT_EQ(circles(expectedCopy(document)), 1);
    host->setSAVETIME(10);
}

TEST_F(AutoSaveRun, LeftOverCopiesAreThoseOfEndedRuns)
{
    // A process id above the kernel's largest stands for a run that has ended; this
    // process and its parent still run.
    const QString drawing = QStringLiteral("/some/where/plan.dxf");
    const QString left = CTqAutoSave::CopyName(m_folder, drawing, 2147480000);
    const QStringList others = {
        CTqAutoSave::CopyName(m_folder, drawing, QCoreApplication::applicationPid()),
        CTqAutoSave::CopyName(m_folder, drawing, ::getppid()),
        m_folder + QStringLiteral("/plan.dxf"), m_folder + QStringLiteral("/notes.autosave.dxf")};
    for (const QString& path : QStringList{left} + others)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    EXPECT_EQ(CTqAutoSave::LeftOver(m_folder), QStringList{QDir::toNativeSeparators(left)});
    EXPECT_TRUE(CTqAutoSave::LeftOver(folder(QStringLiteral("none"))).isEmpty());
}

// The recovery copies an ending signal wrote are noted for the next start, which names
// those of ended runs that still exist once; the note of a run still going waits.
TEST_F(AutoSaveRun, RecoveryCopiesOfEndedRunsAreNamedOnce)
{
    const QString kept = folder(QStringLiteral("work")) + QStringLiteral("/plan_recover_2026-01-02.dxf");
    const QString gone = folder(QStringLiteral("work")) + QStringLiteral("/gone_recover_2026-01-02.dxf");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto writeNote = [this](qint64 pid, const QStringList& paths)
    {
        QFile note(m_folder + QStringLiteral("/recovery_copies_%1.txt").arg(pid));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Text));
        note.write((paths.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    };
    // A process id above the kernel's largest stands for a run that has ended.
    writeNote(2147480000, {kept, gone, kept});
    writeNote(::getppid(), {kept});
    m_autoSave->NoteRecoveryCopies({gone});
    const QString own = m_folder + QStringLiteral("/recovery_copies_%1.txt")
                                       .arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFileInfo::exists(own));

    // A batch run names them and leaves the notes for a start on a display.
    for (int batch = 0; batch < 2; ++batch)
    {
        EXPECT_EQ(CTqAutoSave::TakeRecoveryCopies(m_folder, true), QStringList{kept});
        EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/recovery_copies_2147480000.txt")));
    }
    EXPECT_EQ(CTqAutoSave::TakeRecoveryCopies(m_folder), QStringList{kept});
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/recovery_copies_2147480000.txt")));
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(CTqAutoSave::TakeRecoveryCopies(m_folder).isEmpty());
    EXPECT_TRUE(CTqAutoSave::TakeRecoveryCopies(folder(QStringLiteral("none"))).isEmpty());
}

// The end on a signal: every changed drawing under its recovery name, without a
// question, the drawing keeping its own name; an unchanged one is left alone.
TEST_F(AutoSaveRun, EmergencyCopiesAreWrittenWithoutAsking)
{
    CTqDocumentImpl* changed = savedDocument(QStringLiteral("plan.dxf"));
    CTqDocumentImpl* unchanged = savedDocument(QStringLiteral("other.dxf"));
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(unchanged, nullptr);
    addCircle(changed, 5.0);
    const QString own = fileName(changed);
    standin::CallLog::clear();

    const QStringList lines = m_services.SaveEmergencyCopies();

    const QString recovery = folder(QStringLiteral("work")) + QStringLiteral("/plan_recover_") +
                             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".dxf");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(recovery)) << lines[0].toStdString();
    EXPECT_EQ(circles(recovery), 1);
    EXPECT_EQ(fileName(changed), own);
    EXPECT_NE(drawingOf(changed)->getDBMOD(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("work")) + QStringLiteral("/other_recover_") +
                                   QDate::currentDate().toString(Qt::ISODate) +
                                   QStringLiteral(".dxf")));
    for (const std::string& line : standin::CallLog::take("kernel"))
        EXPECT_NE(line.rfind("messagebox ", 0), 0u) << line;
    // Once only.
    EXPECT_TRUE(m_services.SaveEmergencyCopies().isEmpty());
}

// A copy of a private drawing is as private as the drawing, whatever the umask gives a
// new file and whatever an earlier copy at its name allowed; never wider than either.
TEST_F(AutoSaveRun, CopiesTakeTheirDrawingsPermissions)
{
    struct Case
    {
        mode_t drawing;
        mode_t copy; // under the umask 022
    };
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0444, 0444}, {0666, 0644}};
    const mode_t umaskBefore = ::umask(022);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drawing);
        CTqDocumentImpl* document = savedDocument(QStringLiteral("plan_%1.dxf").arg(c.drawing, 0, 8));
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(::chmod(QFile::encodeName(fileName(document)).constData(), c.drawing), 0);
        // An earlier copy open to everyone lies at the copy's name.
        const QString copy = expectedCopy(document);
        QFile earlier(copy);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0666), 0);
        addCircle(document, 1.0);

        EXPECT_EQ(m_autoSave->SaveChanged(), 1);
        struct stat written = {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.copy);
        m_services.GetTqDocumentManager()->CloseDocument(document);
    }
    ::umask(umaskBefore);
}

// A copy that cannot be written is told once with its cause, not at every pass nor at
// every change while it fails the same way; once it can be written again, it is.
TEST_F(AutoSaveRun, AFailedCopyIsToldOnceWithItsCause)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    const QString copy = expectedCopy(document);
    // A folder where the copy's side file would go: the copy cannot be made.
    const QString blocker = CTqSideFile::TemporaryName(copy);
    ASSERT_TRUE(QDir().mkpath(blocker));
    m_services.SetEchoToStandardError(true);
    const auto pass = [&]
    {
        testing::internal::CaptureStderr();
        const int written = m_autoSave->SaveChanged();
        return std::make_pair(written, testing::internal::GetCapturedStderr());
    };

    addCircle(document, 1.0);
    const auto [firstWritten, first] = pass();
    EXPECT_EQ(firstWritten, 0);
    EXPECT_NE(first.find("The automatic save of plan.dxf"), std::string::npos) << first;
    EXPECT_NE(first.find(std::strerror(EISDIR)), std::string::npos) << first;
    EXPECT_TRUE(m_autoSave->CopyOf(document).isEmpty());

    const auto [unchangedWritten, unchanged] = pass();
    EXPECT_EQ(unchangedWritten, 0);
    EXPECT_EQ(unchanged, "");
    addCircle(document, 2.0);
    const auto [againWritten, again] = pass();
    EXPECT_EQ(againWritten, 0);
    EXPECT_EQ(again, "");

    ASSERT_TRUE(QDir(blocker).removeRecursively());
    addCircle(document, 3.0);
    const auto [laterWritten, later] = pass();
    EXPECT_EQ(laterWritten, 1);
    EXPECT_NE(later.find("Automatic save to"), std::string::npos) << later;
    EXPECT_EQ(circles(copy), 3);
    m_services.SetEchoToStandardError(false);
}

// The emergency copy of a drawing whose folder refuses it goes to the automatic-save
// folder, as private as the drawing, and the line names where it went.
TEST_F(AutoSaveRun, AnEmergencyCopyRefusedByItsFolderGoesToTheAutomaticSaveFolder)
{
    CTqDocumentImpl* document = savedDocument(QStringLiteral("plan.dxf"));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(::chmod(QFile::encodeName(fileName(document)).constData(), 0600), 0);
    addCircle(document, 5.0);
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    // A folder at the first recovery name stands for a folder that refuses the copy.
    const QString refused =
        folder(QStringLiteral("work")) + QStringLiteral("/plan_recover_") + day + QStringLiteral(".dxf");
    ASSERT_TRUE(QDir().mkpath(CTqSideFile::TemporaryName(refused)));

    const QStringList lines = m_services.SaveEmergencyCopies();

    const QString moved = m_folder + QStringLiteral("/plan_recover_") + day + QStringLiteral(".dxf");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("were saved in ") + moved)) << lines[0].toStdString();
    EXPECT_EQ(circles(moved), 1);
    struct stat written = {};
    ASSERT_EQ(::stat(QFile::encodeName(moved).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0600u);
}

} // namespace
