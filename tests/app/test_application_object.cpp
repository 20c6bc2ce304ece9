// The application object: guarded dispatch, translators, posted expressions, the
// first drawing and the crash files.

#include "ApplicationTestSupport.h"

#include "app/TqApplication.h"

#include <TqCommandsBase/StandInHooks.h>
#include <TqCrashRpt/StandInHooks.h>

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>

#include <StandIn/CallLog.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

enum class Throw
{
    Nothing,
    OdErrorKind,
    OdEdCancelKind,
    Other
};

class ThrowingObject : public QObject
{
public:
    Throw what = Throw::Nothing;
    bool event(QEvent*) override
    {
        switch (what)
        {
        case Throw::OdErrorKind:
            throw OdError(eInvalidInput);
        case Throw::OdEdCancelKind:
            throw OdEdCancel();
        case Throw::Other:
            throw std::runtime_error("stray");
        case Throw::Nothing:
            break;
        }
        return true;
    }
};

bool logged(const std::string& lib, const std::string& line)
{
    const std::vector<std::string> lines = standin::CallLog::peek(lib);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ApplicationNotify, CadErrorsTravelOnOthersBecomeCrashSignal)
{
    ThrowingObject object;
    QEvent event(QEvent::User);
    EXPECT_TRUE(GetApp()->notify(&object, &event));

    object.what = Throw::OdErrorKind;
    EXPECT_THROW(GetApp()->notify(&object, &event), OdError);
    object.what = Throw::OdEdCancelKind;
    EXPECT_THROW(GetApp()->notify(&object, &event), OdEdCancel);
    EXPECT_FALSE(logged("crashrpt", "raiseSignal"));

    object.what = Throw::Other;
    bool answer = true;
    EXPECT_NO_THROW(answer = GetApp()->notify(&object, &event));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(logged("crashrpt", "raiseSignal"));
}

TEST(ApplicationTranslators, EmptyArrayRemovesAndDeletesEveryCatalogue)
{
    QPointer<QTranslator> first = new QTranslator;
    QPointer<QTranslator> second = new QTranslator;
    // Built with << : braces around two pointers would pick QList's iterator-range form.
    QList<QTranslator*> pair;
    pair << first.data() << second.data();
    GetApp()->SetTranslators(pair);
    EXPECT_EQ(GetApp()->GetTranslators().size(), 2);

    QPointer<QTranslator> third = new QTranslator;
    GetApp()->SetTranslators(QList<QTranslator*>() << third.data());
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    ASSERT_FALSE(third.isNull());

    GetApp()->SetTranslators(QList<QTranslator*>());
    EXPECT_TRUE(third.isNull());
    EXPECT_TRUE(GetApp()->GetTranslators().isEmpty());
}

TEST(ApplicationPostedExpressions, ComeBackInPostingOrder)
{
    EXPECT_TRUE(GetApp()->GetPostedExpr().isNull());
    GetApp()->AddPostedExpr(OdResBuf::newRb(5005, OdString(L"A")));
    GetApp()->AddPostedExpr(OdResBuf::newRb(5005, OdString(L"B")));
    EXPECT_EQ(describeChain(GetApp()->GetPostedExpr().get()), "5005:A");
    EXPECT_EQ(describeChain(GetApp()->GetPostedExpr().get()), "5005:B");
    EXPECT_TRUE(GetApp()->GetPostedExpr().isNull());
}

class StartupTest : public ApplicationFixture
{
protected:
    void TearDown() override
    {
        CTqSingleApplication::m_bOpenFileOnStartUp = false;
        ApplicationFixture::TearDown();
    }
    FakeDocumentManager& manager() { return m_services.documents; }
};

TEST_F(StartupTest, NamedDrawingOpensWithModeThirtyTwo)
{
    CTqSingleApplication::m_bOpenFileOnStartUp = true;
    GetApp()->Startup(CTqString(L"/d/a.dwg"));
    ASSERT_EQ(manager().opened.size(), 1u);
    const FakeDocumentManager::OpenCall& call = manager().opened[0];
    EXPECT_EQ(call.name, QStringLiteral("/d/a.dwg"));
    EXPECT_FALSE(call.hasCodePage);
    EXPECT_EQ(call.options.mode, 32);
    EXPECT_EQ(call.options.flags, 0);
    EXPECT_EQ(call.options.document, nullptr);
    EXPECT_EQ(call.options.documentNumber, -1);
    EXPECT_EQ(call.options.extra, 0);
    EXPECT_TRUE(manager().newTemplates.isEmpty());
    EXPECT_FALSE(CTqSingleApplication::m_bOpenFileOnStartUp);
}

TEST_F(StartupTest, NewDrawingRules)
{
    struct Case
    {
        const wchar_t* name;
        bool openSucceeds;
        bool handOverPending;
        bool autoNew;
        QStringList expectedTemplates;
    };
    standin::commandsbase::lastTemplate() = {QStringLiteral("/t"), QStringLiteral("iso.dwt")};
    const Case cases[] = {
        {L"/d/missing.dwg", false, false, false, {QString()}}, // falls back to a new drawing
        {L"", false, false, false, {QString()}},
        {L"", false, true, false, {}},               // hand-over pending: nothing
        {L"/d/missing.dwg", false, true, false, {}}, // same after a failed open
        {L"", false, false, true, {QStringLiteral("/t/iso.dwt")}},
    };
    for (const Case& c : cases)
    {
        manager().opened.clear();
        manager().newTemplates.clear();
        manager().openSucceeds = c.openSucceeds;
        m_services.host.setAUTONEW(c.autoNew);
        CTqSingleApplication::m_bOpenFileOnStartUp = c.handOverPending;
        GetApp()->Startup(CTqString(c.name));
        EXPECT_EQ(manager().newTemplates, c.expectedTemplates)
            << QString::fromWCharArray(c.name).toStdString() << " pending " << c.handOverPending;
        EXPECT_FALSE(CTqSingleApplication::m_bOpenFileOnStartUp);
    }
}

TEST_F(StartupTest, AutoNewWithoutLastTemplateUsesTheDefault)
{
    m_services.host.setAUTONEW(true);
    GetApp()->Startup(CTqString(L""));
    EXPECT_EQ(manager().newTemplates, QStringList{QString()});
}

class CrashCallbackTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        ASSERT_TRUE(m_scratch.isValid());
        QDir(m_scratch.path()).mkpath(QStringLiteral("logs"));
        QDir(m_scratch.path()).mkpath(QStringLiteral("temp"));
        QDir(m_scratch.path()).mkpath(QStringLiteral("systemp"));
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("systemp"))));
        // Folders set without trailing separator.
        m_services.host.logFolder = OdString(CTqString(path(QStringLiteral("logs"))));
        m_services.host.tempFolder = OdString(CTqString(path(QStringLiteral("temp"))));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTmp);
        ApplicationFixture::TearDown();
    }

    QString path(const QString& name) const { return m_scratch.filePath(name); }
    static QString read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }

    void openTwoDrawings()
    {
        FakeDocumentManager& manager = m_services.documents;
        manager.documents = {testDocument(0), testDocument(1), testDocument(2)};
        manager.active = testDocument(1);
        CTqDocumentCrashInfo a;
        a.filePath = CTqString(QStringLiteral("/d/a.dwg"));
        a.fileVersion = CTqString(L"AC1027");
        a.savedByVersion = CTqString(L"AC1032");
        a.hasUnitsFormatter = true;
        a.history = {QStringLiteral("LINE"), QStringLiteral("0,0")};
        CTqDocumentCrashInfo b = a;
        b.filePath = CTqString(QStringLiteral("/d/b.dwg"));
        b.hasUnitsFormatter = false;
        m_bridge.crashInfo.insert(testDocument(0), a);
        m_bridge.crashInfo.insert(testDocument(1), b);
        // testDocument(2) has no database: no file.
    }

    QTemporaryDir m_scratch;
    QByteArray m_oldTmp;
};

TEST_F(CrashCallbackTest, WritesOneFilePerDrawingMarkingTheActiveOne)
{
    openTwoDrawings();
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_EQ(read(path(QStringLiteral("temp/a.txt"))),
              QStringLiteral("File Name : a\nFile Path : /d/a.dwg\nFile Extension : dwg\n"
                             "File Version: AC1027\nFile SavedByVersion: AC1032\n"
                             "File Size : 0 MB\nWas Active : False\nHistory : \nLINE\n0,0\n"));
    EXPECT_EQ(read(path(QStringLiteral("temp/b.txt"))),
              QStringLiteral("File Name : b\nFile Path : /d/b.dwg\nFile Extension : dwg\n"
                             "File Version: AC1027\nFile SavedByVersion: AC1032\n"
                             "File Size : 0 MB\nWas Active : True\nHistory : \n"));
    EXPECT_EQ(QDir(path(QStringLiteral("temp"))).entryList(QDir::Files).size(), 2);
}

TEST_F(CrashCallbackTest, HistoryAndVariablesGoIntoTheLogFolder)
{
    openTwoDrawings();
    m_services.host.setDEVOPTIONS(1024);
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_EQ(read(path(QStringLiteral("logs/history.txt"))), QStringLiteral("history\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("logshistory.txt"))));
    const QString variables = read(path(QStringLiteral("logs/variables.txt")));
    EXPECT_TRUE(variables.startsWith(QStringLiteral("System locale: ")));
    EXPECT_TRUE(variables.contains(QStringLiteral("\nDEVOPTIONS = 1024\n")))
        << variables.toStdString();
    EXPECT_TRUE(variables.contains(QStringLiteral("\nLANGUAGE = ")));
    EXPECT_TRUE(variables.contains(QStringLiteral("\nDEBUGMODE = ")));
    EXPECT_TRUE(variables.contains(QStringLiteral("\nDISPLAYOPTIONS = ")));
}

TEST_F(CrashCallbackTest, FilesGoToTheCrashManagerWhenThereIsOne)
{
    openTwoDrawings();
    standin::crashrpt::managerAvailable() = true;
    standin::CallLog::clear();
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    const std::vector<std::string> lines = standin::CallLog::take("crashrpt");
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(CrashCallbackTest, TestHarnessReportOnlyWhenItsFolderExists)
{
    openTwoDrawings();
    const QString report = path(QStringLiteral("systemp/VireoATF/crash.xml"));
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_FALSE(QFile::exists(report));

    ASSERT_TRUE(QDir(path(QStringLiteral("systemp"))).mkdir(QStringLiteral("VireoATF")));
    m_bridge.activeCommand.insert(testDocument(1), QStringLiteral("LINE"));
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    const QString text = read(report);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<crash_report written_by=\"CTqApplication::"
                                               "CrashCallback()\">\n<time>")));
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("</time>\n<active_command>LINE</active_command>\n</crash_report>\n")))
        << text.toStdString();
}

TEST_F(CrashCallbackTest, TestHarnessReportOnlyIntoAFolderOfTheUsersOwnAndNeverThroughALink)
{
    // Anyone may make the folder in the shared temporary folder, or put a link there.
    const QString systemp = path(QStringLiteral("systemp"));
    const QString folder = systemp + QStringLiteral("/VireoATF");
    const QString mine = path(QStringLiteral("mine"));
    const QString victim = path(QStringLiteral("mine/authorized_keys"));
    ASSERT_TRUE(QDir().mkpath(mine));
    const auto report = [&] { return folder + QStringLiteral("/crash.xml"); };
    const auto link = [](const QString& to, const QString& at)
    { return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()); };

    // A link in the folder's place leads to a folder of the user's own: not followed.
    ASSERT_EQ(link(mine, folder), 0);
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_EQ(QDir(mine).entryList(QDir::Files), QStringList());
    ASSERT_TRUE(QFile::remove(folder));

    // A folder another user made: nothing is written into it.
    ASSERT_TRUE(QDir(systemp).mkdir(QStringLiteral("VireoATF")));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::getuid() + 1, gid_t(-1)), 0);
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_FALSE(QFileInfo::exists(report()));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::getuid(), gid_t(-1)), 0);

    // In the user's own folder a link at the report's name is replaced, not followed.
    ASSERT_EQ(link(victim, report()), 0);
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    EXPECT_FALSE(QFileInfo::exists(victim));
    const QFileInfo written(report());
    EXPECT_TRUE(written.isFile() && !written.isSymLink());
    EXPECT_TRUE(read(report()).contains(QStringLiteral("<crash_report")));
}

TEST_F(CrashCallbackTest, NoServicesStillAnswersTrue)
{
    // Without a log folder the files go to the working folder: a scratch one here.
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    SetTqSystemServices(nullptr);
    EXPECT_TRUE(CTqApplication::CrashCallback(nullptr));
    QDir::setCurrent(previous);
}

} // namespace
