// Opening a drawing through the host services: dispatch by extension, the checks after
// the read, the messages of a failed read and the recovery with its audit report.

#include "CadLibTestSupport.h"
#include "../support/MemoryProfiles.h"

#include "cadlib/TqAuditInfoOnlyToFile.h"
#include "documents/TqDatabaseImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesOpenSave.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <Tq/CTqIO.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdRoot/OdError.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <functional>
#include <stdexcept>
#include <unistd.h>

using namespace cadlibtest;

namespace
{
// The SHP reader stands for any reader: the test decides what it returns or raises.
class ScriptedIO : public CTqIO
{
public:
    // Has to be set before a .shp file is opened, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<OdDbDatabasePtr(const CTqString&)> read;

    // The other formats answer like a failed read or write, so a database can come out of this
    // object only through the SHP script.
    OdDbDatabasePtr ReadQVXFile(const CTqString&, CTqFileData::QvxVersion&) override
    {
        return OdDbDatabasePtr();
    }
    bool WriteQVXFile(OdDbDatabasePtr, const CTqString&, CTqFileData::QvxVersion) override
    {
        return false;
    }
    OdDbDatabasePtr ReadDWFFile(const CTqString&) override { return OdDbDatabasePtr(); }
    bool WriteDWFFile(OdDbDatabasePtr, const CTqString&) override { return false; }
    // Nothing is caught here: whatever the script throws reaches the host's own error handling
    // unchanged.
    OdDbDatabasePtr ReadSHPFile(const CTqString& path) override { return read(path); }
    bool WriteSHPFile(OdDbDatabasePtr, const CTqString&) override { return false; }
};

// Puts the scripted reader behind the host and adds helpers that make a file and open it. Tests
// judge an open by its result and by services.events, a list in order of occurrence whose entries
// read kind:text, with boxes as box:title|text|number.
class DrawingOpenTest : public CadLibFixture
{
protected:
    // The services get the address of a fixture member, so a test may replace io.read between two
    // opens and the next open runs the new script.
    void SetUp() override
    {
        CadLibFixture::SetUp();
        services.io = &io;
    }

    // Returns the full path for open(). The default version is the one AGoodDrawingOpensQuietly
    // expects to read back from the file data.
    QString writeDxf(const OdDbDatabasePtr& db, const QString& name,
                     OdDb::DwgVersion version = OdDb::kDHL_1027)
    {
        return writeDxfFile(db, path(name), version);
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        return writeBytesFile(path(name), bytes);
    }

    // The smart pointer keeps the stream alive while readFile works on the bare pointer, and lets
    // go of it on return or when an exception passes through.
    OdDbDatabasePtr open(const QString& file)
    {
        OdStreamBufPtr in = systemServices().createFile(OdString(CTqString(file)), Oda::kFileRead,
                                                        Oda::kShareDenyNo, Oda::kOpenExisting);
        return host.readFile(in.get());
    }

    // A drawing whose second layout carries the name of the first.
    QString duplicateLayouts(const QString& name)
    {
        const OdDbDatabasePtr db = host.createDatabase(true);
        const OdDbObjectId id = host.layoutManager()->createLayout(OdString(L"Other"), db.get());
        // The name is set on the layout object itself instead of asking the layout manager for a
        // rename. The temporary pointer closes the layout at the end of the statement, so the
        // duplicate name is in place before the file is written.
        OdDbLayoutPtr(id.safeOpenObject(OdDb::kForWrite))->setLayoutName(OdString(L"Layout1"));
        return writeDxf(db, name);
    }

    ScriptedIO io;
};

// Error text that ends the first line reported for a drawing with duplicate layout names; the
// recovery tests append it to "Error ".
const char kInvalid[] = "Invalid Drawing";
} // namespace

// A clean open leaves no event, fills the file data from the file and takes the lock.
TEST_F(DrawingOpenTest, AGoodDrawingOpensQuietly)
{
    const QString file = writeDxf(host.createDatabase(true), QStringLiteral("plan.dxf"));
    const OdDbDatabasePtr db = open(file);
    ASSERT_FALSE(db.isNull());
    // Joining the events into the failure message shows which unexpected box or line turned up.
    EXPECT_TRUE(services.events.isEmpty()) << services.events.join(QLatin1Char(';')).toStdString();
    // File name, type and lock are reached through the program's own database class. The cast
    // gives null for any other class, and the assertion ends the test before that null is used.
    auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetFileData()->GetFileName().toQString(), file);
    EXPECT_EQ(program->GetFileData()->GetFileType(), CTqFileData::kDXF);
    EXPECT_EQ(program->GetFileData()->GetDwgVersion(), int(OdDb::kDHL_1027));
    EXPECT_FALSE(program->GetFileData()->IsReadOnly());
    EXPECT_TRUE(program->IsFileLocked());
    EXPECT_FALSE(db->getCTABLESTYLE().isNull());
}

// The file is opened under its exact name, so the only thing put to the test is whether the choice
// of reader ignores letter case.
TEST_F(DrawingOpenTest, ExtensionLetterCaseDoesNotMatter)
{
    const QString file = writeDxf(host.createDatabase(true), QStringLiteral("plan.DxF"));
    EXPECT_FALSE(open(file).isNull());
}

TEST_F(DrawingOpenTest, ReadOnlyFileOpensReadOnlyAndUnlocked)
{
    // Root is not held back by permission bits, so the file would still count as writable and the
    // expectations below would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const QString file = writeDxf(host.createDatabase(true), QStringLiteral("ro.dxf"));
    // The write permission goes away after the drawing has been saved; taking it away earlier
    // would leave nothing to open.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    const OdDbDatabasePtr db = open(file);
    auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->GetFileData()->IsReadOnly());
    // A read-only drawing takes no lock, in contrast to the writable one in
    // AGoodDrawingOpensQuietly.
    EXPECT_FALSE(program->IsFileLocked());
}

// Covers a name with no extension and one with an unknown extension. The content is a DXF end
// marker in both rounds, so the refusal follows from the name and not from the bytes.
TEST_F(DrawingOpenTest, UnknownExtensionsAreRefused)
{
    for (const QString& name : {QStringLiteral("plan"), QStringLiteral("plan.xyz")})
    {
        // Events pile up over several opens; without clearing, the exact comparison would fail in
        // the second round.
        services.events.clear();
        const QString file = writeBytes(name, "0\nEOF\n");
        EXPECT_TRUE(open(file).isNull());
        // The whole list is compared, so the general "Unable to open file" box must not follow
        // this one.
        EXPECT_EQ(services.events,
                  QStringList{QStringLiteral("box:Unsupported file type|Cannot open selected file "
                                             "type:\n\"%1\"|48")
                                  .arg(file)});
    }
}

// Errors raised by a reader end in the general box without any question about recovery. Codes 42,
// 306 and 308 first show a box of their own, the last two with the same text, while 77 has no
// special text and is reported as a line with the library's description.
TEST_F(DrawingOpenTest, ReaderErrorsWithoutRecovery)
{
    struct Case
    {
        int code;
        QStringList events;
    };
    // The special boxes carry the program name as their title, so it is taken from the host
    // instead of being written out.
    const QString program = CTqString(host.program()).toQString();
    const QString unable = QStringLiteral("box:Open Drawing|Unable to open file|16");
    const Case cases[] = {
        {42,
         {QStringLiteral("box:%1|This version of drawing file is not supported.|16").arg(program),
          unable}},
        {306,
         {QStringLiteral("box:%1|Drawing file is password protected.|16").arg(program), unable}},
        {308,
         {QStringLiteral("box:%1|Drawing file is password protected.|16").arg(program), unable}},
        {77,
         {QStringLiteral("line:Drawing file is not valid. ") +
              CTqString(OdError(OdResult(77)).description()).toQString(),
          unable}},
    };
    // With two dots in the name, the reader must be chosen by the last suffix: "shp", not
    // "plan.shp".
    const QString file = writeBytes(QStringLiteral("site.plan.shp"), "x");
    for (const Case& c : cases)
    {
        services.events.clear();
        // Capturing the case by reference is enough, since the script runs inside open() in the
        // same round and is replaced in the next.
        io.read = [&c](const CTqString&) -> OdDbDatabasePtr { throw OdError(OdResult(c.code)); };
        EXPECT_TRUE(open(file).isNull());
        EXPECT_EQ(services.events, c.events) << "code " << c.code;
    }
}

// A null result and a database of a foreign class are treated alike: the caller gets null and the
// user sees one general box, with no line before it.
TEST_F(DrawingOpenTest, AReaderWithoutResultOrWithAForeignDatabaseFails)
{
    const QString file = writeBytes(QStringLiteral("plan.shp"), "x");
    for (bool foreign : {false, true})
    {
        services.events.clear();
        io.read = [foreign](const CTqString&) -> OdDbDatabasePtr
        {
            if (!foreign)
                return OdDbDatabasePtr();
            // A plain library database, not made by host.createDatabase, so it lacks the program's
            // class. Attaching takes over the reference from new without adding one; otherwise the
            // object would leak.
            OdDbDatabasePtr other(new OdDbDatabase, kOdRxObjAttach);
            return other;
        };
        EXPECT_TRUE(open(file).isNull());
        EXPECT_EQ(services.events,
                  QStringList{QStringLiteral("box:Open Drawing|Unable to open file|16")});
    }
}

// An exception that is not an OdError is not turned into a null result. The host writes one line,
// shows no box and lets the exception go on to the caller.
TEST_F(DrawingOpenTest, OtherExceptionsAreReportedAndRaisedAgain)
{
    const QString file = writeBytes(QStringLiteral("plan.shp"), "x");
    io.read = [](const CTqString&) -> OdDbDatabasePtr { throw std::runtime_error("disk"); };
    EXPECT_THROW(open(file), std::runtime_error);
    EXPECT_EQ(services.events, QStringList{QStringLiteral(
                                   "line:Unable to open file. Please attempt File -> Recover...")});
}

// Follows a recovery from the failed check to the finished drawing, including the report that
// replaces an older one.
TEST_F(DrawingOpenTest, DuplicateLayoutsAreRecoveredWithAnAuditReport)
{
    // Switches the report on; RecoveryWithoutAuditControlWritesNoReport runs the same kind of
    // drawing with 0.
    host.setAUDITCTL(1);
    const QString file = duplicateLayouts(QStringLiteral("site.plan.dxf"));
    // The report lies beside the drawing and replaces just the last suffix, so site.plan.dxf gives
    // site.plan.adt and not site.adt.
    const QString report = path(QStringLiteral("site.plan.adt"));
    // A leftover report from an earlier run, there to show that its text is replaced and not
    // extended.
    writeBytes(QStringLiteral("site.plan.adt"), "old report");
    // Answer to the recovery question: 6 lets the recovery go ahead, while 7 declines it in
    // DecliningOrRefusedRecovery.
    services.answers = {6};
    const OdDbDatabasePtr db = open(file);
    ASSERT_FALSE(db.isNull());
    // The order matters: the reason for the failure, the question, the audit, an empty line and
    // then the summary with the counts.
    EXPECT_EQ(
        services.events,
        (QStringList{
            QStringLiteral("line:Unable to open file. Error ") + QLatin1String(kInvalid),
            QStringLiteral("box:Open Drawing|Drawing file requires recovery.\nDo you want "
                           "to proceed?|52"),
            QStringLiteral("audit:"), QStringLiteral("line:"),
            QStringLiteral("line:Drawing %1 was recovered: 0 errors found, 0 fixed.").arg(file)}));
    ASSERT_TRUE(QFile::exists(report));
    QFile adt(report);
    ASSERT_TRUE(adt.open(QIODevice::ReadOnly));
    EXPECT_FALSE(adt.readAll().contains("old report"));
    auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
    ASSERT_NE(program, nullptr);
    // A recovered drawing keeps the path of the original file and holds its lock, just like one
    // opened normally.
    EXPECT_EQ(program->GetFileData()->GetFileName().toQString(), file);
    EXPECT_TRUE(program->IsFileLocked());
}

TEST_F(DrawingOpenTest, TheAuditReportIsNeverWrittenThroughALinkAtItsName)
{
    // The drawing's folder may be shared: another user's link at the report's name
    // would have the report made wherever it leads.
    host.setAUDITCTL(1);
    const QString file = duplicateLayouts(QStringLiteral("shared.dxf"));
    const QString report = path(QStringLiteral("shared.adt"));
    const QString victim = path(QStringLiteral("elsewhere-authorized_keys"));
    // The link's target is deliberately not created. If the report were opened through the link, a
    // file would appear there and the check on victim would fail.
    ASSERT_TRUE(QFile::link(victim, report));
    services.answers = {6};
    EXPECT_FALSE(open(file).isNull());
    EXPECT_FALSE(QFile::exists(victim));
    // isSymLink looks at the entry itself and isFile at what it leads to, so together they show
    // that a plain file has taken the link's place.
    EXPECT_FALSE(QFileInfo(report).isSymLink());
    EXPECT_TRUE(QFileInfo(report).isFile());
}

// The setting governs the report alone: the drawing is still recovered and returned.
TEST_F(DrawingOpenTest, RecoveryWithoutAuditControlWritesNoReport)
{
    host.setAUDITCTL(0);
    const QString file = duplicateLayouts(QStringLiteral("site.dxf"));
    services.answers = {6};
    EXPECT_FALSE(open(file).isNull());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("site.adt"))));
}

// Two ways to end without recovery: the user says no, or the preference rules it out. Both return
// null and end with the general box, but the question appears only in the first.
TEST_F(DrawingOpenTest, DecliningOrRefusedRecovery)
{
    const QString file = duplicateLayouts(QStringLiteral("plan.dxf"));
    const QString line =
        QStringLiteral("line:Unable to open file. Error ") + QLatin1String(kInvalid);
    const QString question = QStringLiteral(
        "box:Open Drawing|Drawing file requires recovery.\nDo you want to proceed?|52");
    const QString unable = QStringLiteral("box:Open Drawing|Unable to open file|16");

    services.answers = {7};
    EXPECT_TRUE(open(file).isNull());
    EXPECT_EQ(services.events, (QStringList{line, question, unable}));

    MemoryProfiles profiles;
    // With recovery turned off in the preferences, the list below goes from the error line
    // straight to the final box, so no answer is needed.
    profiles.UseNewProfile()->GetPreferences()->OpenSave()->SetTryRecovery(false);
    services.profiles = &profiles;
    services.events.clear();
    EXPECT_TRUE(open(file).isNull());
    EXPECT_EQ(services.events, (QStringList{line, unable}));
    // The services hold the address of a local object, so it is taken back before that object is
    // destroyed. The EXPECT checks above do not leave the test, so this line is reached even if
    // one of them fails.
    services.profiles = nullptr;
}

// Here the user agrees, but the content is not a DXF at all. The recovery reports its own failure,
// and the last box says the file is not valid instead of "Unable to open file".
TEST_F(DrawingOpenTest, FailedRecoveryShowsTwoBoxes)
{
    const QString file = writeBytes(QStringLiteral("broken.dxf"), "hello\nworld\n");
    services.answers = {6};
    EXPECT_TRUE(open(file).isNull());
    // Guards the access to events[0] and last(). Just a minimum is asked for, because the lines in
    // between are not fixed by this test.
    ASSERT_GE(services.events.size(), 4);
    EXPECT_TRUE(services.events[0].startsWith(QStringLiteral("line:Unable to open file. Error ")));
    EXPECT_TRUE(services.events.contains(
        QStringLiteral("box:Recover Drawing|Unable to recover drawing file|0")));
    EXPECT_EQ(services.events.last(),
              QStringLiteral("box:Open Drawing|Drawing file is not valid|16"));
}

TEST_F(DrawingOpenTest, BinaryDwgGivesAClearMessage)
{
    // DWG files begin with a six-character version mark. The filler after it is no real drawing
    // data, so the mark and the extension are all the host has to go by.
    QByteArray bytes("AC1032");
    bytes.append(QByteArray(64, '\x01'));
    const QString file = writeBytes(QStringLiteral("plan.dwg"), bytes);
    services.answers = {7};
    EXPECT_TRUE(open(file).isNull());
    ASSERT_FALSE(services.events.isEmpty());
    // Searches within the first event, so the text put before the message is left open.
    EXPECT_TRUE(services.events[0].contains(QStringLiteral("DWG files can be neither read")))
        << services.events[0].toStdString();
}

TEST_F(DrawingOpenTest, BinaryDxfIsRefusedWithAClearMessage)
{
    // A QByteArray made from a literal ends at the first zero byte, so the zeros are appended
    // separately. The literal gives 21 bytes and the first appended zero completes the 22-byte
    // signature of a binary DXF.
    QByteArray bytes("AutoCAD Binary DXF\r\n\x1a");
    bytes.append(QByteArray(64, '\0'));
    const QString file = writeBytes(QStringLiteral("plan.dxf"), bytes);
    // Declines the recovery in case it is offered, so that the general box comes last.
    services.answers = {7};
    EXPECT_TRUE(open(file).isNull());
    ASSERT_FALSE(services.events.isEmpty());
    EXPECT_TRUE(services.events[0].startsWith(QStringLiteral("line:Unable to open file. Error ")));
    EXPECT_TRUE(services.events[0].contains(QStringLiteral("binary DXF files are not supported")))
        << services.events[0].toStdString();
    EXPECT_EQ(services.events.last(), QStringLiteral("box:Open Drawing|Unable to open file|16"));
}

// Calls recoverFile directly, without the question that open() brings up. For the old version the
// plot style mode follows the host's policy; for the newer one the value saved in the file stays.
TEST_F(DrawingOpenTest, RecoverFileSetsPlotStyleModeOfOldDrawings)
{
    struct Case
    {
        OdDb::DwgVersion version;
        int policy;
        bool expected;
    };
    const Case cases[] = {
        {OdDb::kDHL_1014, 1, true},
        {OdDb::kDHL_1014, 0, false},
        {OdDb::kDHL_1027, 0, true},
    };
    for (const Case& c : cases)
    {
        const OdDbDatabasePtr source = host.createDatabase(true);
        // Every source starts with true, whatever policy the previous round left behind. A false
        // after recovery can thus come only from the policy, as in the row with version 1014 and
        // policy 0.
        source->setPSTYLEMODE(true);
        const QString file = writeDxf(source, QStringLiteral("old.dxf"), c.version);
        // Set after the file is written, so it can affect the recovery but not the saved drawing.
        host.setPSTYLEPOLICY(c.policy);
        OdStreamBufPtr in = systemServices().createFile(OdString(CTqString(file)), Oda::kFileRead,
                                                        Oda::kShareDenyNo, Oda::kOpenExisting);
        const OdDbDatabasePtr db = host.recoverFile(in.get());
        ASSERT_FALSE(db.isNull());
        EXPECT_EQ(db->getPSTYLEMODE(), c.expected) << int(c.version) << "/" << c.policy;
        auto* program = dynamic_cast<CTqDatabaseImpl*>(db.get());
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->GetFileData()->GetFileType(), CTqFileData::kDXF);
    }
}

// Asked directly to recover a format it does not handle, the host returns null and leaves any
// message to the caller.
TEST_F(DrawingOpenTest, RecoverFileOfOtherFormatsIsSilent)
{
    const QString file = writeBytes(QStringLiteral("plan.dwf"), "x");
    OdStreamBufPtr in = systemServices().createFile(OdString(CTqString(file)), Oda::kFileRead,
                                                    Oda::kShareDenyNo, Oda::kOpenExisting);
    EXPECT_TRUE(host.recoverFile(in.get()).isNull());
    EXPECT_TRUE(services.events.isEmpty());
}

TEST_F(DrawingOpenTest, RecoveryAuditLinesGoOnlyToTheReport)
{
    QFile report(path(QStringLiteral("a.adt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Text));
    CTqAuditInfoOnlyToFile audit;
    // No file is set yet, so this text must vanish: it may appear neither in the report later on
    // nor in the program's output.
    audit.printInfo(OdString(L"before"));
    audit.SetAuditFile(&report);
    // The four parts are joined as name, colon, value, validation and default, which gives "Layer:
    // bad valid 0" and a line end.
    audit.printError(OdString(L"Layer"), OdString(L"bad"), OdString(L"valid"), OdString(L"0"));
    // Detached before the file is closed, so the audit object keeps no pointer to a closed report.
    audit.SetAuditFile(nullptr);
    report.close();
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), QByteArray("Layer: bad valid 0\n"));
    EXPECT_TRUE(services.output.isEmpty());
}
