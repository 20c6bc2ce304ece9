// Saving a drawing: temporary file and backup, the lock of another holder, the save
// events and their veto, read-only drawings, failures that must keep the previous
// file, the adopted file as save-complete listeners see it, DXF as the only format
// written, saving through symbolic links and keeping the permissions of the file
// replaced.

#include "DocumentsTestSupport.h"
#include "../support/ProgramEditor.h"

#include "documents/TqDatabaseImpl.h"

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqEditorReactor.h>
#include <Tq/CTqIO.h>

#include <OdDb/OdEditorImpl.h>
#include <OdDb/TqDbExtension.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>

#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace documentstest;

namespace
{

// Records the save events; its application part vetoes the save when asked to.
class SaveReactor : public OdEditorReactor
{
public:
    // Receives the one save event that can be vetoed. It writes into the outer reactor's list, so
    // the order of events across both interfaces can be checked as one sequence.
    class Application : public CTqEditorReactor
    {
    public:
        // Borrowed from the enclosing SaveReactor, whose constructor sets it; it must be set
        // before the first event arrives.
        QStringList* events = nullptr;
        bool vetoSave = false;
        // Keeps only the file's base name, so that expectations do not depend on the test folder.
        // A DXF save of plan.dxf with version 31 is recorded as "beginSaveEx:plan.dxf|1|31".
        void beginSaveEx(CTqDatabase*, const CTqString& fileName, CTqFileData::FileType type,
                         int version) override
        {
            *events << QStringLiteral("beginSaveEx:%1|%2|%3")
                           .arg(QFileInfo(fileName.toQString()).fileName())
                           .arg(int(type))
                           .arg(version);
            // The event is recorded before the veto, so a vetoed save still shows that it was
            // announced.
            if (vetoSave)
                veto();
        }
    };

    // The pointer leads to a member of this same object, so a SaveReactor must stay where it was
    // built; a copy would go on writing into the first one's list.
    SaveReactor() { application.events = &events; }

    // This is how a caller holding only the library's reactor gets at the application part: a
    // query for CTqEditorReactor is answered with the member object, while other classes go to the
    // base. The reference is added on behalf of the caller, who gives it back when done.
    OdRxObject* queryX(const OdRxClass* pClass) const override
    {
        if (pClass != nullptr && pClass == CTqEditorReactor::desc())
        {
            application.addRef();
            return &application;
        }
        return OdEditorReactor::queryX(pClass);
    }
    void beginSave(OdDbDatabase*, const OdString& name) override
    {
        events << QStringLiteral("beginSave:") + QFileInfo(toQ(name)).fileName();
    }
    void saveComplete(OdDbDatabase*, const OdString& name) override
    {
        events << QStringLiteral("saveComplete:") + QFileInfo(toQ(name)).fileName();
    }
    void abortSave(OdDbDatabase*) override { events << QStringLiteral("abortSave"); }

    static QString toQ(const OdString& text) { return CTqString(text).toQString(); }

    // Shared by both reactor parts and never cleared by them; a test that saves several times
    // clears it itself or looks only at the last entry.
    QStringList events;
    // Mutable because queryX is const but hands out a pointer that can be written through. As a
    // static object it lives and dies with the reactor, not with its reference count.
    mutable OdStaticRxObject<Application> application;
};

// Gives each test a fresh drawing with the event recorder attached to the editor. Tests set the
// drawing's file record, put files on disk as needed, call SaveFile, and then compare the disk,
// the recorded events and the messages collected in services.
class SaveTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        // The editor is taken from this object, so it has to exist first. The recorder is attached
        // before the drawing is created and stays until the drawing has been released.
        m_programEditor.emplace();
        editor = m_programEditor->editor;
        editor->addReactor(&saveReactor);
        database = host.createDatabase(true);
        drawing = dynamic_cast<CTqDatabaseImpl*>(database.get());
        ASSERT_NE(drawing, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the plain pointer is dropped before the database that owns its
        // object, the recorder is detached while the editor is still held, and the test's own
        // editor reference goes before the program editor is destroyed.
        drawing = nullptr;
        database.release();
        editor->removeReactor(&saveReactor);
        editor.release();
        m_programEditor.reset();
        DocumentsFixture::TearDown();
    }

    // The drawing's own file record: name, DXF, a given version.
    void ownFile(const QString& name, int version = 31,
                 CTqFileData::FileType type = CTqFileData::kDXF)
    {
        // Changes the record only; nothing is created on disk. A test that needs a previous file
        // writes it separately, and one that does not thereby tests a first save.
        drawing->GetFileData()->SetFileName(CTqString(path(name)));
        drawing->GetFileData()->SetFileType(type);
        drawing->GetFileData()->SetDwgVersion(version);
    }

    // Describes a save-as target or stands for another holder of a file. It neither creates the
    // file nor locks it; a test that wants the lock calls Lock on the record.
    CTqFileDataPtr fileRecord(const QString& fullName, CTqFileData::FileType type =
                                                           CTqFileData::kDXF)
    {
        CTqFileDataPtr file = CTqFileData::Create(CTqString(fullName));
        file->SetFileType(type);
        file->SetDwgVersion(31);
        return file;
    }

    // A missing or unreadable file gives an empty array, the same as an empty file, so tests that
    // care about absence ask exists() instead.
    QByteArray contents(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Follows links, so a link whose target is missing counts as not existing.
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

    OdSmartPtr<CTqEditor> editor;
    OdStaticRxObject<SaveReactor> saveReactor;
    OdDbDatabasePtr database;
    // The same object as database, seen through its implementation class; it owns nothing and is
    // valid only while database holds the drawing.
    CTqDatabaseImpl* drawing = nullptr;

private:
    // Optional so that it can be built in SetUp after the base fixture and destroyed in TearDown
    // before it, instead of with the test object.
    std::optional<ProgramEditor> m_programEditor;
};

// A rough check by two marker words, enough to tell a newly written drawing from the placeholders:
// neither "previous" nor "busy" contains them.
bool isDxf(const QByteArray& bytes)
{
    return bytes.contains("SECTION") && bytes.contains("EOF");
}

} // namespace

TEST_F(SaveTest, SaveKeepsThePreviousFileAsBackupAndLeavesNoTemporaryFile)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));

    // A null target means a save under the drawing's own name. The second argument is "no backup",
    // so false asks for the previous file to be kept as plan.bak.
    EXPECT_TRUE(drawing->SaveFile(nullptr, false));

    EXPECT_TRUE(isDxf(contents(QStringLiteral("plan.dxf"))));
    EXPECT_EQ(contents(QStringLiteral("plan.bak")), QByteArray("previous"));
    EXPECT_FALSE(exists(QStringLiteral("plan.dxf.tmp")));
    // The events carry the final name, never the temporary one.
    EXPECT_EQ(saveReactor.events, QStringList({"beginSave:plan.dxf", "beginSaveEx:plan.dxf|1|31",
                                               "saveComplete:plan.dxf"}));
    // The drawing held no lock before the call; a successful save leaves it holding one on its
    // file.
    EXPECT_TRUE(drawing->IsFileLocked());
    EXPECT_TRUE(services.events.isEmpty()) << services.events.join(';').toStdString();
}

TEST_F(SaveTest, AVetoWritesNothingFiresAbortAndRelocksTheDrawing)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));
    // Locked beforehand, so that the check after the veto shows that an aborted save leaves the
    // drawing with the lock it came with.
    ASSERT_TRUE(drawing->LockFile(true));
    saveReactor.application.vetoSave = true;

    EXPECT_FALSE(drawing->SaveFile(nullptr, false));

    EXPECT_EQ(contents(QStringLiteral("plan.dxf")), QByteArray("previous"));
    EXPECT_FALSE(exists(QStringLiteral("plan.bak")));
    EXPECT_FALSE(exists(QStringLiteral("plan.dxf.tmp")));
    EXPECT_EQ(saveReactor.events,
              QStringList({"beginSave:plan.dxf", "beginSaveEx:plan.dxf|1|31", "abortSave"}));
    EXPECT_TRUE(drawing->IsFileLocked());
    // The flag raised by veto() must not outlast this save, or it could count against the next
    // one.
    EXPECT_EQ(saveReactor.application.GetVetoFlags(), 0);
}

TEST_F(SaveTest, AFileLockedByAnotherHolderIsNotReplaced)
{
    const QString file = writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));
    CTqFileDataPtr other = fileRecord(file);
    // The other holder is a second record in this same process, so the lock has to work between
    // records and not only between processes.
    ASSERT_TRUE(other->Lock(true));

    EXPECT_FALSE(drawing->SaveFile(nullptr, false));

    EXPECT_EQ(contents(QStringLiteral("plan.dxf")), QByteArray("previous"));
    // The refusal comes before the save is announced: there is no beginSave, and therefore no
    // abortSave to match it.
    EXPECT_TRUE(saveReactor.events.isEmpty());
    ASSERT_EQ(services.events.size(), 1);
    // The message names the program and the full path, so the user can tell which file is held.
    EXPECT_EQ(services.events.first(),
              QStringLiteral("box:%1|%2 exists and is open\nfor editing in another session or by "
                             "another user\nand cannot be replaced.|64")
                  .arg(CTqString(host.program()).toQString(), file));
}

TEST_F(SaveTest, OwnLockIsGivenBackWhenTheTargetIsHeldElsewhere)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    const QString busy = writeBytes(QStringLiteral("busy.dxf"), "busy");
    ownFile(QStringLiteral("plan.dxf"));
    // Two locks are in play: the drawing's own on plan.dxf and the other record's on busy.dxf. The
    // refused save-as must leave the first in place.
    ASSERT_TRUE(drawing->LockFile(true));
    CTqFileDataPtr other = fileRecord(busy);
    ASSERT_TRUE(other->Lock(true));

    // The record is a temporary that lives until the end of this full expression, so the plain
    // pointer from get() stays valid for the whole of SaveFile.
    EXPECT_FALSE(drawing->SaveFile(fileRecord(busy).get(), false));

    EXPECT_TRUE(drawing->IsFileLocked());
    EXPECT_EQ(contents(QStringLiteral("busy.dxf")), QByteArray("busy"));
}

TEST_F(SaveTest, AReadOnlyDrawingIsNotSavedUnderItsOwnName)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));
    drawing->GetFileData()->SetReadOnly(true);
    // With "." and "sub/.." taken out this is PLAN.DXF in the same folder, equal to plan.dxf when
    // case is ignored. No folder named sub is made, so the match cannot rest on walking the path
    // on disk.
    const QString sameName =
        folder.path() + QStringLiteral("/./sub/../PLAN.DXF"); // case and separators differ

    // Both forms are refused: the null target, and a save-as whose name turns out to be the
    // drawing's own. Neither one fires an event or shows a message.
    EXPECT_FALSE(drawing->SaveFile(nullptr, false));
    EXPECT_FALSE(drawing->SaveFile(fileRecord(sameName).get(), false));

    EXPECT_EQ(contents(QStringLiteral("plan.dxf")), QByteArray("previous"));
    EXPECT_TRUE(saveReactor.events.isEmpty());
    EXPECT_TRUE(services.events.isEmpty());
    EXPECT_TRUE(drawing->GetFileData()->IsReadOnly());
}

TEST_F(SaveTest, SaveAsOfAReadOnlyDrawingAdoptsTheNewFileAndItsAccess)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));
    drawing->GetFileData()->SetReadOnly(true);
    // Set to the opposite of what a successful save leaves, so that the later check shows a change
    // and not a starting value.
    drawing->SetTitled(false);

    EXPECT_TRUE(drawing->SaveFile(fileRecord(path(QStringLiteral("copy.dxf"))).get(), false));

    EXPECT_EQ(contents(QStringLiteral("plan.dxf")), QByteArray("previous"));
    EXPECT_TRUE(isDxf(contents(QStringLiteral("copy.dxf"))));
    // The drawing has moved over to the new file: its record carries the new name, the read-only
    // state of the old file is gone, and the lock is held.
    EXPECT_EQ(drawing->GetFileData()->GetFileName().toQString(), path(QStringLiteral("copy.dxf")));
    EXPECT_FALSE(drawing->GetFileData()->IsReadOnly());
    EXPECT_TRUE(drawing->IsTitled());
    EXPECT_TRUE(drawing->IsFileLocked());
}

TEST_F(SaveTest, SaveCompleteListenersSeeTheAdoptedFileAndItsAccess)
{
    // What a listener of the save-complete event (the document window's title) reads.
    class Inspector : public OdEditorReactor
    {
    public:
        CTqDatabaseImpl* drawing = nullptr;
        QString seenName;
        // Starts as true so that a listener that is never called fails the test; only a read of
        // the adopted record can turn it false.
        bool seenReadOnly = true;
        void saveComplete(OdDbDatabase*, const OdString&) override
        {
            // Read during the event, not after SaveFile returns. If the record were adopted only
            // after the event, this would still see plan.dxf and read-only.
            seenName = drawing->GetFileData()->GetFileName().toQString();
            seenReadOnly = drawing->GetFileData()->IsReadOnly();
        }
    };
    OdStaticRxObject<Inspector> inspector;
    inspector.drawing = drawing;
    editor->addReactor(&inspector);
    ownFile(QStringLiteral("plan.dxf"));
    drawing->GetFileData()->SetReadOnly(true);

    EXPECT_TRUE(drawing->SaveFile(fileRecord(path(QStringLiteral("copy.dxf"))).get(), false));
    // The inspector is a local object, so it must be detached before the test function ends and
    // the editor would be left with a dangling reactor.
    editor->removeReactor(&inspector);
    EXPECT_EQ(inspector.seenName, path(QStringLiteral("copy.dxf")));
    EXPECT_FALSE(inspector.seenReadOnly);
}

TEST_F(SaveTest, AFailedSaveAsKeepsTheReadOnlyAndTitledFlags)
{
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    ownFile(QStringLiteral("plan.dxf"));
    drawing->GetFileData()->SetReadOnly(true);
    drawing->SetTitled(false);

    // The folder "missing" does not exist, so the new file cannot be made there. The record must
    // not have been changed by then, or the drawing would carry a name it was never saved under.
    EXPECT_FALSE(drawing->SaveFile(fileRecord(path(QStringLiteral("missing/copy.dxf"))).get(),
                                   false));

    EXPECT_TRUE(drawing->GetFileData()->IsReadOnly());
    EXPECT_FALSE(drawing->IsTitled());
    EXPECT_EQ(drawing->GetFileData()->GetFileName().toQString(), path(QStringLiteral("plan.dxf")));
    // The drawing had no lock before the call, and a failed save-as does not leave it with one.
    EXPECT_FALSE(drawing->IsFileLocked());
    EXPECT_EQ(saveReactor.events.last(), QStringLiteral("abortSave"));
}

TEST_F(SaveTest, OldVersionsAreWrittenInTheCurrentOneNewerOnesAsAsked)
{
    // Pairs the version number a file record asks for with the header text expected in the written
    // file.
    struct Case
    {
        int asked;
        const char* header;
    };
    // Versions 0 and 15 end up with the same header as 31, while 16 and 25 each get their own. The
    // step from 15 to 16 is the boundary under test.
    const Case cases[] = {{0, "AC1027"}, {15, "AC1027"}, {16, "AC1009"}, {25, "AC1018"},
                          {31, "AC1027"}};
    for (const Case& c : cases)
    {
        // The same file is replaced in each round, so contents() shows the header of the latest
        // save only; no backup is asked for.
        ownFile(QStringLiteral("v.dxf"), c.asked);
        ASSERT_TRUE(drawing->SaveFile(nullptr, true)) << c.asked;
        EXPECT_TRUE(contents(QStringLiteral("v.dxf")).contains(c.header)) << c.asked;
        // The second event is beginSaveEx. For 15 it must read "beginSaveEx:v.dxf|1|15" although
        // the file itself carries AC1027: the number is adjusted for the writer, not for
        // listeners.
        EXPECT_EQ(saveReactor.events.at(1),
                  QStringLiteral("beginSaveEx:v.dxf|1|%1").arg(c.asked)); // as the file asks
        // Without this, index 1 would go on meaning the first round's event.
        saveReactor.events.clear();
    }
}

TEST_F(SaveTest, BackupRules)
{
    // No backup asked: an existing backup stays as it is, none is made.
    writeBytes(QStringLiteral("plan.dxf"), "previous");
    writeBytes(QStringLiteral("plan.bak"), "older");
    ownFile(QStringLiteral("plan.dxf"));
    // Besides leaving the backup alone, this puts a real DXF into plan.dxf, which the last step of
    // the test relies on.
    EXPECT_TRUE(drawing->SaveFile(nullptr, true));
    EXPECT_EQ(contents(QStringLiteral("plan.bak")), QByteArray("older"));

    // A first save of a file that does not exist yet makes no backup.
    ownFile(QStringLiteral("fresh.dxf"));
    EXPECT_TRUE(drawing->SaveFile(nullptr, false));
    EXPECT_TRUE(exists(QStringLiteral("fresh.dxf")));
    EXPECT_FALSE(exists(QStringLiteral("fresh.bak")));

    // The backup replaces an older one; it is named after the base name only, so
    // "plan.dxf" and "plan.dwg" in one folder would share it.
    EXPECT_TRUE(drawing->SaveFile(fileRecord(path(QStringLiteral("plan.dxf"))).get(), false));
    // The drawing's own file is fresh.dxf by now, so this was a save-as onto plan.dxf. The DXF
    // written in the first step became the backup, and "older" is gone.
    EXPECT_TRUE(isDxf(contents(QStringLiteral("plan.bak"))));
}

TEST_F(SaveTest, AStaleTemporaryFileIsRemovedFirst)
{
    writeBytes(QStringLiteral("plan.dxf.tmp"), "stale");
    ownFile(QStringLiteral("plan.dxf"));
    EXPECT_TRUE(drawing->SaveFile(nullptr, false));
    // The leftover neither blocks the save nor survives it, and its text does not end up as the
    // drawing.
    EXPECT_FALSE(exists(QStringLiteral("plan.dxf.tmp")));
    EXPECT_TRUE(isDxf(contents(QStringLiteral("plan.dxf"))));
}

TEST_F(SaveTest, ANewDrawingWithoutFileTypeWritesNothing)
{
    ownFile(QStringLiteral("Drawing1.dxf"), 31, CTqFileData::kNew);
    EXPECT_FALSE(drawing->SaveFile(nullptr, false));
    EXPECT_FALSE(exists(QStringLiteral("Drawing1.dxf")));
    EXPECT_FALSE(exists(QStringLiteral("Drawing1.dxf.tmp")));
    // The events are fired before it turns out that nothing can be written for this type. The
    // version is reported as 0 although the record asks for 31.
    EXPECT_EQ(saveReactor.events,
              QStringList({"beginSave:Drawing1.dxf", "beginSaveEx:Drawing1.dxf|-1|0", "abortSave"}));
}

TEST_F(SaveTest, AFailedReplaceKeepsWhatLayUnderTheTargetName)
{
    // A folder under the drawing's name: the new file cannot take its place.
    for (const bool noBackup : {false, true})
    {
        const QString target = path(QStringLiteral("held.dxf"));
        // In the second round the folder is still there, and mkpath also succeeds on an existing
        // path. The inner folder makes the target non-empty, so it could not be removed as an
        // empty directory either.
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inner")));
        ownFile(QStringLiteral("held.dxf"));
        // Both rounds share one fixture; the count of exactly one message below holds only if the
        // lists start empty.
        saveReactor.events.clear();
        services.events.clear();

        EXPECT_FALSE(drawing->SaveFile(nullptr, noBackup));

        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inner")).isDir());
        EXPECT_FALSE(exists(QStringLiteral("held.dxf.tmp")));
        // With a backup asked for, the folder must not end up under the backup name: whatever was
        // tried with it, it is back where it lay.
        EXPECT_FALSE(exists(QStringLiteral("held.bak")));
        EXPECT_EQ(saveReactor.events.last(), QStringLiteral("abortSave"));
        ASSERT_EQ(services.events.size(), 1);
        // This failure is reported as a "line:" event, unlike the "box:" shown for a file that is
        // locked elsewhere, and it names the target.
        EXPECT_TRUE(services.events.first().startsWith(QStringLiteral("line:")));
        EXPECT_TRUE(services.events.first().contains(target));
    }
}

TEST_F(SaveTest, AWriterOfTheSideFormatsThatFailsLeavesNothingBehind)
{
    // The DWF library reports DWF as unsupported: nothing is written.
    struct FailingIO : CTqIO
    {
        // Names handed to the DWF writer; the other writers refuse without leaving a trace here.
        QStringList calls;
        OdSmartPtr<OdDbDatabase> ReadQVXFile(const CTqString&, CTqFileData::QvxVersion&) override
        {
            return OdSmartPtr<OdDbDatabase>();
        }
        bool WriteQVXFile(OdSmartPtr<OdDbDatabase>, const CTqString&,
                          CTqFileData::QvxVersion) override
        {
            return false;
        }
        OdSmartPtr<OdDbDatabase> ReadDWFFile(const CTqString&) override
        {
            return OdSmartPtr<OdDbDatabase>();
        }
        // Records the name and reports failure without creating a file, so whatever is found on
        // disk afterwards is the work of SaveFile.
        bool WriteDWFFile(OdSmartPtr<OdDbDatabase>, const CTqString& path) override
        {
            calls << QFileInfo(path.toQString()).fileName();
            return false;
        }
        OdSmartPtr<OdDbDatabase> ReadSHPFile(const CTqString&) override
        {
            return OdSmartPtr<OdDbDatabase>();
        }
        bool WriteSHPFile(OdSmartPtr<OdDbDatabase>, const CTqString&) override { return false; }
    } io;
    // Only borrowed: io is a local of this test, so the pointer is taken out again at the end,
    // before io goes away.
    services.io = &io;
    writeBytes(QStringLiteral("sheet.dwf"), "previous");
    ownFile(QStringLiteral("sheet.dwf"), 31, CTqFileData::kDWF);

    EXPECT_FALSE(drawing->SaveFile(nullptr, false));

    // The writer is given the temporary name, which is why its failure cannot damage sheet.dwf.
    // The previous file is not moved to a backup either.
    EXPECT_EQ(io.calls, QStringList({"sheet.dwf.tmp"}));
    EXPECT_EQ(contents(QStringLiteral("sheet.dwf")), QByteArray("previous"));
    EXPECT_FALSE(exists(QStringLiteral("sheet.bak")));
    EXPECT_EQ(saveReactor.events, QStringList({"beginSave:sheet.dwf", "beginSaveEx:sheet.dwf|4|0",
                                               "abortSave"}));
    services.io = nullptr;
}

TEST_F(SaveTest, ADwgTargetIsSavedAsDxfUnderADxfNameAndTheUserIsTold)
{
    ownFile(QStringLiteral("plan.dxf"));
    drawing->SetTitled(false);

    // Both the name and the type of the request are changed: model.dwg of type kDWG is written as
    // model.dxf, and the drawing's record takes over the name and type actually written.
    EXPECT_TRUE(drawing->SaveFile(
        fileRecord(path(QStringLiteral("model.dwg")), CTqFileData::kDWG).get(), false));

    EXPECT_FALSE(exists(QStringLiteral("model.dwg")));
    EXPECT_TRUE(isDxf(contents(QStringLiteral("model.dxf"))));
    EXPECT_EQ(drawing->GetFileData()->GetFileName().toQString(), path(QStringLiteral("model.dxf")));
    EXPECT_EQ(drawing->GetFileData()->GetFileType(), CTqFileData::kDXF);
    EXPECT_TRUE(drawing->IsTitled());
    ASSERT_EQ(services.events.size(), 1);
    EXPECT_TRUE(services.events.first().contains(path(QStringLiteral("model.dxf"))));
    // The name is changed before the save is announced, so listeners never hear of model.dwg.
    EXPECT_EQ(saveReactor.events.first(), QStringLiteral("beginSave:model.dxf"));
}

namespace
{
// The library's hook with a thumbnail of its own, so that a preview can be saved.
class SavePreviewHook : public CTqDbExtension
{
public:
    // Ignores the requested size and returns a small white picture; the tests look only for the
    // presence of a preview.
    OdRxObjectPtr GetThumbnailImage(OdDbDatabase*, int, int) override
    {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        OdSmartPtr<OdGiRasterImage> image = OdRxObjectImpl<OdGiRasterImage>::createObject();
        image->setImage(picture);
        // The returned pointer takes a reference of its own, so the picture outlives the local
        // one.
        return OdRxObjectPtr(image.get());
    }
};
} // namespace

TEST_F(SaveTest, ADrawingFormatRequestSavedAsDxfKeepsItsPreviewAndADxfRequestHasNone)
{
    SavePreviewHook hook;
    CTqDbExtension* previous = GetTqDbExtension();
    // The hook is global and this one is a local object, so the previous hook must be put back
    // before the test returns.
    SetTqDbExtension(&hook);
    ownFile(QStringLiteral("plan.dxf"));
    drawing->SetTitled(false);
    EXPECT_TRUE(drawing->SaveFile(
        fileRecord(path(QStringLiteral("model.dwg")), CTqFileData::kDWG).get(), false));
    // The hook is still installed here, so a missing preview can only come from the requested
    // type: kDWG gets one, kDXF does not, though both files are DXF.
    EXPECT_TRUE(drawing->SaveFile(fileRecord(path(QStringLiteral("other.dxf"))).get(), false));
    SetTqDbExtension(previous);

    EXPECT_TRUE(contents(QStringLiteral("model.dxf")).contains("THUMBNAILIMAGE"));
    EXPECT_TRUE(isDxf(contents(QStringLiteral("other.dxf"))));
    EXPECT_FALSE(contents(QStringLiteral("other.dxf")).contains("THUMBNAILIMAGE"));
}

namespace
{
// The permission bits of a file as the file system has them; -1 when it is missing.
int modeOf(const QString& file)
{
    // stat follows links, so for a link this gives the mode of its target. The mask keeps the
    // permission bits with the set-id and sticky bits and drops the file type; no mode can equal
    // -1.
    struct stat info = {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Every file under a folder whose name ends in the suffix, relative to the folder.
QStringList filesEndingIn(const QString& folder, const QString& suffix)
{
    QStringList found;
    // Hidden and System bring in dot files, pipes and broken links, so leftovers of those kinds
    // are found too. Links to folders are not entered: with "view" pointing to "real", a backup in
    // real is listed once.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        if (file.endsWith(suffix))
            found << QDir(folder).relativeFilePath(file);
    }
    return found;
}

// Names are relative to the case's own folder; "%DIR%" in a link's target stands
// for that folder, so that a link may be written as absolute.
struct LinkedSaveCase
{
    const char* name;
    // A link's target is stored as written here unless it holds "%DIR%", so a relative one is
    // resolved from the link's own folder.
    std::vector<std::pair<const char*, const char*>> links; // link, where it points
    const char* previous; // the file holding "previous" before the save; null: none
    int previousMode;     // its permission bits
    const char* opened;   // the drawing's own name
    const char* savedAs;  // the name a save-as gives; null: a save under its own name
    const char* written;  // the regular file holding the new drawing afterwards
    int writtenMode;      // its permission bits; -1: as the process makes new files
    const char* backup;   // where "previous" is kept; null: no backup anywhere
};

// clang-format off
const LinkedSaveCase kLinkedSaveCases[] = {
    {"a save through a link into another folder",
     {{"link.dxf", "real/d.dxf"}}, "real/d.dxf", 0644,
     "link.dxf", nullptr, "real/d.dxf", 0644, "real/d.bak"},
    {"a save through an absolute link",
     {{"link.dxf", "%DIR%/real/d.dxf"}}, "real/d.dxf", 0644,
     "link.dxf", nullptr, "real/d.dxf", 0644, "real/d.bak"},
    {"a save through a chain of links",
     {{"a.dxf", "b.dxf"}, {"b.dxf", "real/d.dxf"}}, "real/d.dxf", 0644,
     "a.dxf", nullptr, "real/d.dxf", 0644, "real/d.bak"},
    {"a save in a folder reached through a link",
     {{"view", "real"}}, "real/d.dxf", 0644,
     "view/d.dxf", nullptr, "real/d.dxf", 0644, "real/d.bak"},
    {"a private drawing stays private",
     {}, "d.dxf", 0600,
     "d.dxf", nullptr, "d.dxf", 0600, "d.bak"},
    {"a drawing its group may read keeps that",
     {}, "d.dxf", 0640,
     "d.dxf", nullptr, "d.dxf", 0640, "d.bak"},
    {"a private drawing behind a link",
     {{"link.dxf", "real/d.dxf"}}, "real/d.dxf", 0600,
     "link.dxf", nullptr, "real/d.dxf", 0600, "real/d.bak"},
    {"a save-as over a read-only file leaves it read-only",
     {}, "other.dxf", 0444,
     "own.dxf", "other.dxf", "other.dxf", 0444, "other.bak"},
    {"a save-as onto a link to another drawing",
     {{"link.dxf", "real/other.dxf"}}, "real/other.dxf", 0640,
     "own.dxf", "link.dxf", "real/other.dxf", 0640, "real/other.bak"},
    {"a save-as through a link to a file not made yet",
     {{"link.dxf", "real/new.dxf"}}, nullptr, 0,
     "own.dxf", "link.dxf", "real/new.dxf", -1, nullptr},
};
// clang-format on
} // namespace

TEST_F(SaveTest, SavingThroughLinksWritesTheirTargetsAndKeepsPermissions)
{
    int number = 0;
    for (const LinkedSaveCase& c : kLinkedSaveCases)
    {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the later searches for .bak and .tmp files from seeing what
        // earlier cases left.
        const QString dir = path(QStringLiteral("case%1").arg(++number));
        const auto at = [&dir](const char* name)
        { return dir + QLatin1Char('/') + QString::fromUtf8(name); };
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/real")));
        if (c.previous != nullptr)
        {
            cadlibtest::writeBytesFile(at(c.previous), "previous");
            // The mode is set after the content is written, since a 0444 file may not be open to
            // writing any more, and set explicitly because the process's umask affects the mode of
            // new files.
            ASSERT_EQ(
                ::chmod(QFile::encodeName(at(c.previous)).constData(), mode_t(c.previousMode)), 0);
        }
        for (const auto& [link, pointsTo] : c.links)
        {
            const QString where = QString::fromUtf8(pointsTo).replace(QStringLiteral("%DIR%"), dir);
            // symlink does not check its target, so a case may link to a file that does not exist
            // yet, as with real/new.dxf.
            ASSERT_EQ(::symlink(QFile::encodeName(where).constData(),
                                QFile::encodeName(at(link)).constData()),
                      0);
        }
        // The drawing is reused from case to case, so its name is set afresh each time. In the
        // save-as cases own.dxf is only a name in the record and is never put on disk.
        drawing->GetFileData()->SetFileName(CTqString(at(c.opened)));
        drawing->GetFileData()->SetFileType(CTqFileData::kDXF);
        services.events.clear();

        const QString name = at(c.savedAs != nullptr ? c.savedAs : c.opened);
        EXPECT_TRUE(c.savedAs != nullptr ? drawing->SaveFile(fileRecord(name).get(), false)
                                         : drawing->SaveFile(nullptr, false));

        const QFileInfo written(at(c.written));
        // isFile follows links, so isSymLink is asked as well to make sure that the path itself is
        // a regular file.
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        QFile file(written.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && isDxf(file.readAll()));
        // For a file that did not exist before, the mode depends on the process's umask, so it is
        // not checked.
        if (c.writtenMode >= 0)
        {
            EXPECT_EQ(modeOf(written.filePath()), c.writtenMode);
        }
        // Every link is still the link it was.
        for (const auto& [link, pointsTo] : c.links)
        {
            QString where = QString::fromUtf8(pointsTo).replace(QStringLiteral("%DIR%"), dir);
            // symLinkTarget returns an absolute path, so a relative target is completed from the
            // link's folder first. In the chain, a.dxf must still lead to b.dxf, one step, and not
            // straight to real/d.dxf.
            if (QDir::isRelativePath(where))
                where = QFileInfo(at(link)).absolutePath() + QLatin1Char('/') + where;
            EXPECT_TRUE(QFileInfo(at(link)).isSymLink()) << link;
            EXPECT_EQ(QDir::cleanPath(QFile::symLinkTarget(at(link))), QDir::cleanPath(where))
                << link;
        }
        if (c.backup != nullptr)
        {
            QFile kept(at(c.backup));
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == "previous");
            // The backup lies beside the file that was really replaced and takes its name: saving
            // through link.dxf to real/d.dxf gives real/d.bak. Comparing the whole list also rules
            // out a second backup beside the link.
            EXPECT_EQ(filesEndingIn(dir, QStringLiteral(".bak")),
                      QStringList({QString::fromUtf8(c.backup)}));
        }
        else
        {
            EXPECT_EQ(filesEndingIn(dir, QStringLiteral(".bak")), QStringList());
        }
        EXPECT_EQ(filesEndingIn(dir, QStringLiteral(".tmp")), QStringList());
        // The drawing keeps the name it was given, link or not.
        EXPECT_EQ(drawing->GetFileData()->GetFileName().toQString(), name);
        EXPECT_TRUE(services.events.isEmpty()) << services.events.join(';').toStdString();
    }
}

TEST_F(SaveTest, LinksThatGoRoundInACircleAreLeftAsTheyAre)
{
    // The two links point at each other, so following them never reaches a file.
    ASSERT_EQ(::symlink("b.dxf", QFile::encodeName(path(QStringLiteral("a.dxf"))).constData()), 0);
    ASSERT_EQ(::symlink("a.dxf", QFile::encodeName(path(QStringLiteral("b.dxf"))).constData()), 0);
    ownFile(QStringLiteral("a.dxf"));

    EXPECT_FALSE(drawing->SaveFile(nullptr, false));

    // Each link must still lead to the other: the failed save has not replaced either one with a
    // regular file.
    EXPECT_EQ(QFile::symLinkTarget(path(QStringLiteral("a.dxf"))), path(QStringLiteral("b.dxf")));
    EXPECT_EQ(QFile::symLinkTarget(path(QStringLiteral("b.dxf"))), path(QStringLiteral("a.dxf")));
    EXPECT_EQ(filesEndingIn(folder.path(), QStringLiteral(".tmp")), QStringList());
    ASSERT_EQ(services.events.size(), 1);
    EXPECT_TRUE(services.events.first().contains(QStringLiteral("circle")));
}

namespace
{
// A thumbnail hook that looks, while the drawing is being written, at the
// permissions of the temporary file the drawing goes into.
class TemporaryWatchHook : public SavePreviewHook
{
public:
    QString temporary;
    // Starts at -2 to tell a hook that was never called from a temporary file that was missing,
    // for which modeOf gives -1.
    int seenMode = -2;
    // The mode is sampled here because the preview is asked for in the middle of the write, a
    // moment the test cannot reach from outside. The picture itself comes from the base hook.
    OdRxObjectPtr GetThumbnailImage(OdDbDatabase* database, int width, int height) override
    {
        seenMode = modeOf(temporary);
        return SavePreviewHook::GetThumbnailImage(database, width, height);
    }
};
} // namespace

TEST_F(SaveTest, APrivateDrawingsContentIsNeverInAFileOthersMayRead)
{
    writeBytes(QStringLiteral("model.dxf"), "previous");
    // The private file is model.dxf, while the request below names model.dwg. The save turns that
    // into model.dxf, so this is the file replaced and model.dxf.tmp is the one to watch.
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("model.dxf"))).constData(), 0600), 0);
    TemporaryWatchHook hook;
    hook.temporary = path(QStringLiteral("model.dxf.tmp"));
    CTqDbExtension* previous = GetTqDbExtension();
    SetTqDbExtension(&hook);
    ownFile(QStringLiteral("model.dxf"));
    // A drawing-format request is written with a preview, which asks the hook.
    EXPECT_TRUE(drawing->SaveFile(
        fileRecord(path(QStringLiteral("model.dwg")), CTqFileData::kDWG).get(), false));
    SetTqDbExtension(previous);

    // The temporary file must have the narrow mode while it is being filled. Setting it only after
    // the write would give the right final mode but fail here.
    EXPECT_EQ(hook.seenMode, 0600);
    EXPECT_EQ(modeOf(path(QStringLiteral("model.dxf"))), 0600);
    EXPECT_TRUE(contents(QStringLiteral("model.dxf")).contains("THUMBNAILIMAGE"));
}

namespace
{
// What another user sharing the drawing's folder may have put at the name of the save's
// temporary file or backup before the save.
enum class Planted
{
    DanglingLink,  // a link to a file not made yet (say a missing authorized_keys)
    LinkToAFile,   // a link to a file of the saving user's own
    Pipe,          // a named pipe, which an open for writing would wait on
    Folder,        // a folder, which the save cannot clear away
};

struct PlantedSideFileCase
{
    const char* name;
    const char* at; // the side file's name, beside "plan.dxf"
    Planted what;
    // The result expected from SaveFile; only the folder at the temporary name makes it fail.
    bool saved;
};

// clang-format off
const PlantedSideFileCase kPlantedSideFileCases[] = {
    {"a dangling link at the temporary name", "plan.dxf.tmp", Planted::DanglingLink, true},
    {"a link to a file at the temporary name", "plan.dxf.tmp", Planted::LinkToAFile, true},
    {"a pipe at the temporary name", "plan.dxf.tmp", Planted::Pipe, true},
    {"a folder at the temporary name", "plan.dxf.tmp", Planted::Folder, false},
    {"a dangling link at the backup name", "plan.bak", Planted::DanglingLink, true},
    {"a link to a file at the backup name", "plan.bak", Planted::LinkToAFile, true},
};
// clang-format on
} // namespace

TEST_F(SaveTest, WhatOthersPutAtTheSideFileNamesIsNeverWrittenThrough)
{
    int number = 0;
    for (const PlantedSideFileCase& c : kPlantedSideFileCases)
    {
        SCOPED_TRACE(c.name);
        const QString dir = path(QStringLiteral("shared%1").arg(++number));
        // A second folder beside the drawing's, so that a write through a planted link would show
        // up away from the drawing.
        const QString elsewhere = path(QStringLiteral("home%1").arg(number));
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        const QString drawingFile = dir + QStringLiteral("/plan.dxf");
        const QString planted = dir + QLatin1Char('/') + QLatin1String(c.at);
        const QString victim = elsewhere + QStringLiteral("/authorized_keys");
        cadlibtest::writeBytesFile(drawingFile, "previous");
        const QByteArray name = QFile::encodeName(planted);
        switch (c.what)
        {
        case Planted::DanglingLink:
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), name.constData()), 0);
            break;
        case Planted::LinkToAFile:
            // Only this case creates the file the link leads to; in the others its path stays
            // empty, and the check after the save relies on that.
            cadlibtest::writeBytesFile(victim, "mine");
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), name.constData()), 0);
            break;
        case Planted::Pipe:
            // If the save opened the pipe for writing it would wait for a reader that never comes,
            // so an error here would show as a hanging test.
            ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
            break;
        case Planted::Folder:
            // The inner folder keeps the planted one from being removed as an empty directory.
            ASSERT_TRUE(QDir().mkpath(planted + QStringLiteral("/inner")));
            break;
        }
        drawing->GetFileData()->SetFileName(CTqString(drawingFile));
        drawing->GetFileData()->SetFileType(CTqFileData::kDXF);
        services.events.clear();

        EXPECT_EQ(drawing->SaveFile(nullptr, false), c.saved);

        // Nothing was made or changed where a link led.
        if (c.what == Planted::LinkToAFile)
        {
            QFile mine(victim);
            EXPECT_TRUE(mine.open(QIODevice::ReadOnly) && mine.readAll() == "mine");
        }
        else
        {
            // For the dangling link this proves that the save did not create the missing target by
            // opening the link.
            EXPECT_FALSE(QFileInfo::exists(victim));
        }
        QFile drawn(drawingFile);
        ASSERT_TRUE(drawn.open(QIODevice::ReadOnly));
        const QByteArray now = drawn.readAll();
        if (c.saved)
        {
            EXPECT_TRUE(isDxf(now));
            EXPECT_TRUE(services.events.isEmpty()) << services.events.join(';').toStdString();
            const QFileInfo backup(dir + QStringLiteral("/plan.bak"));
            // Where a link was planted at plan.bak, it must have been replaced by a regular file
            // holding the previous drawing, not followed.
            EXPECT_TRUE(backup.isFile() && !backup.isSymLink());
            QFile kept(backup.filePath());
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == "previous");
            // exists() follows links and says false for a dangling one, so a link left at the
            // temporary name would go unnoticed without this separate check.
            EXPECT_FALSE(QFileInfo(dir + QStringLiteral("/plan.dxf.tmp")).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/plan.dxf.tmp")));
        }
        else
        {
            // The save says why it failed; the drawing's file and what lay there stay.
            EXPECT_EQ(now, QByteArray("previous"));
            EXPECT_TRUE(QFileInfo(planted + QStringLiteral("/inner")).isDir());
            ASSERT_EQ(services.events.size(), 1);
            EXPECT_TRUE(services.events.first().contains(planted))
                << services.events.first().toStdString();
            // The event list is not cleared between cases, so only its last entry says something
            // about this save.
            EXPECT_EQ(saveReactor.events.last(), QStringLiteral("abortSave"));
        }
    }
}
