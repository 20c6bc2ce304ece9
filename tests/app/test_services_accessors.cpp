// The services object's own answers: the accessors that answer null or 0 in every
// state, the one-shot user break, the code page of the system language, the version,
// the exit flag, the message-box buttons and the interface lock.

#include "app/TqAutoSave.h"
#include "app/TqSideFile.h"
#include "app/TqSystemServicesImpl.h"
#include "customization/TqUIImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqVectorizeDevice.h>
#include <Tq/StandInHooks.h>

#include <StandIn/CallLog.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGi/OdGsDevice.h>
#include <OdRoot/OdCharMapper.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(ServicesAccessors, AbsentObjectsAnswerNullBeforeAndDuringTheStart)
{
    CTqSystemServicesImpl services;
    auto expectNull = [&services]
    {
        EXPECT_EQ(services.GetInferencePointManager(), nullptr);
        EXPECT_EQ(services.GetTqExtendedApi(), nullptr);
        EXPECT_EQ(services.GetVSTA(), nullptr);
        EXPECT_EQ(services.DoVerb(OdDbObjectId(), 0), 0);
        EXPECT_EQ(services.AddOleDataToClipboard(nullptr), 0);
        EXPECT_EQ(services.GetIApplication(), nullptr);
        EXPECT_EQ(services.GetQHttp(), nullptr);
    };
    expectNull();
    EXPECT_EQ(services.GetHostAppServices(), nullptr);
    EXPECT_NE(services.GetTqProfileManager(), nullptr);
    EXPECT_NE(services.GetSystemServices(), nullptr);

    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    expectNull();
    EXPECT_NE(services.GetHostAppServices(), nullptr);
    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetHostAppServices(), nullptr);
}

// Outside modules reach the UI manager through the services interface alone: the
// same object the program's parts use, and usable through its interface.
TEST(ServicesAccessors, UIManagerIsReachedThroughTheServicesInterface)
{
    CTqSystemServicesImpl services;
    CTqSystemServices& asInterface = services;
    CTqUI* ui = asInterface.GetTqUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui, static_cast<CTqUI*>(GetTqUIImpl()));
    EXPECT_EQ(services.GetTqUIImpl(), GetTqUIImpl());
    EXPECT_EQ(ui->GetGroup(CTqString(L"no such group")), nullptr);
}

TEST(ServicesAccessors, IApplicationComesFromTheOutsideHookOnlyWhenSet)
{
    CTqSystemServicesImpl services;
    static int token = 0;
    CTqSystemServicesImpl::g_pGetIApplication = [] { return static_cast<void*>(&token); };
    EXPECT_EQ(services.GetIApplication(), &token);
    CTqSystemServicesImpl::g_pGetIApplication = nullptr;
    EXPECT_EQ(services.GetIApplication(), nullptr);
}

TEST(ServicesAccessors, UserBreakAnswersTrueExactlyOnce)
{
    CTqSystemServicesImpl services;
    EXPECT_FALSE(services.userBreak());
    services.SetUserBreak(true);
    EXPECT_TRUE(services.userBreak());
    EXPECT_FALSE(services.userBreak());
    services.SetUserBreak(true);
    services.SetUserBreak(false);
    EXPECT_FALSE(services.userBreak());
}

TEST(ServicesAccessors, SystemLanguageGivesTheCodePageOfItsTableEntry)
{
    struct Case
    {
        QLocale::Language language;
        OdCodePageId expected;
    };
    const Case cases[] = {
        {QLocale::Thai, CP_ANSI_874},     {QLocale::Czech, CP_ANSI_1250},
        {QLocale::Russian, CP_ANSI_1251}, {QLocale::C, CP_ANSI_1252},
        {QLocale::German, CP_ANSI_1252},  {QLocale::Greek, CP_ANSI_1253},
        {QLocale::Turkish, CP_ANSI_1254}, {QLocale::Hebrew, CP_ANSI_1255},
        {QLocale::Persian, CP_ANSI_1256}, {QLocale::Lithuanian, CP_ANSI_1257},
        {QLocale::Japanese, CP_ANSI_932}, {QLocale::Korean, CP_ANSI_949},
        {QLocale::Chinese, CP_ANSI_950},  {QLocale::Vietnamese, CP_ANSI_1258},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqSystemServicesImpl::CodepageForLanguage(c.language), c.expected)
            << QLocale::languageToString(c.language).toStdString();
    EXPECT_EQ(
        OdCharMapper::acadCpToAnsiCp(CTqSystemServicesImpl::CodepageForLanguage(QLocale::Thai)),
        874);
}

TEST(ServicesAccessors, LanguageOutsideTheTableGivesTheCodePageOfNumberZero)
{
    const OdCodePageId none = OdCharMapper::ansiCpToAcadCp(0);
    EXPECT_EQ(CTqSystemServicesImpl::CodepageForLanguage(QLocale::AnyLanguage), none);
    EXPECT_EQ(CTqSystemServicesImpl::CodepageForLanguage(QLocale::Nheengatu), none);
    // Listed as plain ASCII languages: their number is 0 too.
    EXPECT_EQ(CTqSystemServicesImpl::CodepageForLanguage(QLocale::Hindi), none);
}

TEST(ServicesAccessors, InitialCodePageIsThatOfTheSystemLanguageAndCanBeChanged)
{
    CTqSystemServicesImpl services;
    EXPECT_EQ(services.GetSystemCodepage(),
              CTqSystemServicesImpl::CodepageForLanguage(QLocale::system().language()));
    services.SetSystemCodepage(CP_ANSI_1251);
    EXPECT_EQ(services.GetSystemCodepage(), CP_ANSI_1251);
}

TEST(ServicesAccessors, VersionInNumbersAndText)
{
    CTqSystemServicesImpl services;
    int major = 0;
    int minor = 0;
    int build = 0;
    EXPECT_TRUE(services.GetVersion(&major, &minor, &build));
    EXPECT_EQ(major, 14);
    EXPECT_EQ(minor, 4);
    EXPECT_EQ(build, 28);
    EXPECT_TRUE(services.GetVersion(nullptr, &minor, nullptr));
    EXPECT_EQ(services.GetVersion().toQString(), QStringLiteral("14.4.28"));
}

TEST(ServicesAccessors, ExitApplicationSetsTheExitingFlagForGood)
{
    CTqSystemServicesImpl services;
    EXPECT_FALSE(services.IsApplicationExiting());
    services.ExitApplication(0);
    EXPECT_TRUE(services.IsApplicationExiting());
}

TEST(ServicesAccessors, AFailureToldIsNotTurnedIntoSuccess)
{
    struct Case
    {
        std::vector<int> codes;
        int kept;
    };
    const Case cases[] = {{{}, 0}, {{0}, 0}, {{1}, 1}, {{1, 0}, 1}, {{0, 1}, 1}, {{2, 1, 0}, 2}};
    for (const Case& c : cases)
    {
        CTqSystemServicesImpl services;
        for (const int code : c.codes)
            services.ExitApplication(code);
        EXPECT_EQ(services.GetExitCode(), c.kept) << c.codes.size();
    }
}

TEST(ServicesAccessors, MessageBoxButtonsAndAnswers)
{
    CTqSystemServicesImpl services;
    struct Case
    {
        unsigned int flags;
        int pressed; // scripted button, 0 = the default button
        int answer;
    };
    const Case cases[] = {
        {0x34, QMessageBox::No, 7},
        {0x34, 0, 6},
        {5, 0, 1},
        {1, QMessageBox::Cancel, 2},
        {2, 0, 4},
        {9, QMessageBox::Discard, 7},
        {9, 0, 6},
        {3, QMessageBox::Cancel, 2},
    };
    for (const Case& c : cases)
    {
        if (c.pressed != 0)
            standin::kernel::messageBoxAnswers().push(c.pressed);
        EXPECT_EQ(services.MessageBox(CTqString(L"text"), CTqString(L"title"), c.flags), c.answer)
            << "flags " << c.flags;
    }
    standin::CallLog::clear();
    services.MessageBox(CTqString(L"text"), CTqString(L""), 0);
    const auto lines = standin::CallLog::take("kernel");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("messagebox Alert: text", 0), 0u) << lines[0];
}

// Once the library runs, the host's bitmap device is a new graphics device of the
// services object that paints into an image of the size it is given.
TEST(ServicesAccessors, BitmapDeviceIsANewGraphicsDeviceWithItsOwnImage)
{
    CTqSystemServicesImpl services;
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_NE(services.GetHostAppServices(), nullptr);
    const OdRxObjectPtr first = services.GetHostAppServices()->gsBitmapDevice();
    const OdRxObjectPtr second = services.GetHostAppServices()->gsBitmapDevice();
    const OdGsDevicePtr device = OdGsDevice::cast(first.get());
    ASSERT_FALSE(device.isNull());
    EXPECT_NE(first.get(), second.get());
    OdGsDCRect rect;
    rect.right = 40;
    rect.top = 30;
    device->onSize(rect);
    const auto* bitmap = dynamic_cast<const CTqBitmapDeviceImpl*>(device.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->image().size(), QSize(40, 30));
    services.UninitializeDWGDirect();
}

TEST(ServicesAccessors, HelpOpensTheLocalHelpIndex)
{
    CTqSystemServicesImpl services;
    standin::CallLog::take("kernel");
    services.Help(CTqString(L"LINE"));
    bool opened = false;
    for (const std::string& line : standin::CallLog::take("kernel"))
        opened = opened || (line.find("open help ") == 0 &&
                            line.find("/share/vireoqt/help/index.html") != std::string::npos);
    EXPECT_TRUE(opened);
}

TEST(ServicesAccessors, MissesOfProbedFilesAreSilent)
{
    CTqSystemServicesImpl services;
    const struct
    {
        const wchar_t* path;
        bool shown;
    } cases[] = {
        {L"acad.rx", false},          {L"/opt/x/Startup.Rx", false}, {L"ACAD.PAT", false},
        {L"support/acadiso.pat", false}, {L"txt.shx", false},        {L"acad.lsp", true},
        {L"plan.dwg", true},          {L"acad.rx.bak", true},        {L"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(services.ShowErrorMessage(CTqString(c.path)), c.shown)
            << CTqString(c.path).toQString().toStdString();
}

} // namespace

namespace
{

TEST(ServicesAccessors, OneLockFileInTheFolderNamedLast)
{
    QTemporaryDir first;
    QTemporaryDir second;
    auto lockFiles = [](const QTemporaryDir& folder)
    { return QDir(folder.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files); };
    {
        CTqSystemServicesImpl services;
        services.LockTempFolder(CTqString(first.path() + QStringLiteral("/./")));
        EXPECT_EQ(lockFiles(first).size(), 1);
        services.LockTempFolder(CTqString(second.path()));
        EXPECT_TRUE(lockFiles(first).isEmpty());
        ASSERT_EQ(lockFiles(second).size(), 1);
        EXPECT_EQ(lockFiles(second)[0].size(), 10);
        // A folder that does not exist is no error; the old lock is gone all the same.
        services.LockTempFolder(CTqString(second.filePath(QStringLiteral("none"))));
        EXPECT_TRUE(lockFiles(second).isEmpty());
        services.LockTempFolder(CTqString(second.path()));
    }
    EXPECT_TRUE(lockFiles(second).isEmpty());
}

} // namespace

namespace
{

// The recovery name of the emergency save never names an existing file: the marker
// counts up past the names already taken today; a name without suffix ends in the
// date and a dot.
TEST(EmergencySave, RecoveryNamesCountPastExistingFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDate day(2013, 5, 17);
    const QString plan = folder.filePath(QStringLiteral("plan.dwg"));
    const QString first = folder.filePath(QStringLiteral("plan_recover_2013-05-17.dwg"));
    EXPECT_EQ(CTqSystemServicesImpl::EmergencyFileName(plan, day), QDir::toNativeSeparators(first));
    for (const QString& taken :
         {first, folder.filePath(QStringLiteral("plan_recover_0_2013-05-17.dwg")),
          folder.filePath(QStringLiteral("plan_recover_1_2013-05-17.dwg"))})
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(
        CTqSystemServicesImpl::EmergencyFileName(plan, day),
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("plan_recover_2_2013-05-17.dwg"))));
    EXPECT_EQ(
        CTqSystemServicesImpl::EmergencyFileName(folder.filePath(QStringLiteral("a.b.dwg")), day),
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("a.b_recover_2013-05-17.b.dwg"))));
    EXPECT_EQ(
        CTqSystemServicesImpl::EmergencyFileName(folder.filePath(QStringLiteral("sketch")), day),
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("sketch_recover_2013-05-17."))));
}

// A drawing whose name is near the file system's limit (a name people write in their
// own script reaches it) still gets copies that the folder takes: the recovery names
// and the automatic save are cut in the drawing's own part, keeping the suffix, the
// date and what keeps them apart, and each is made for real.
TEST(EmergencySave, CopiesOfALongNamedDrawingFitTheFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDate day(2026, 12, 18);
    const struct
    {
        const char* label;
        QString base;
        QString suffix;
    } cases[] = {
        {"233 ASCII letters", QString(233, QLatin1Char('a')), QStringLiteral(".dxf")},
        {"120 Greek letters", QString(120, QChar(0x03A9)), QStringLiteral(".dxf")},
        {"80 CJK letters", QString(80, QChar(0x56F3)), QStringLiteral(".dxf")},
        {"letters outside the basic plane", QString::fromUcs4(U"\U0001F600").repeated(62),
         QStringLiteral(".dxf")},
        {"a suffix of many parts", QStringLiteral("plan"),
         QStringLiteral(".") + QString(240, QLatin1Char('b')) + QStringLiteral(".dxf")},
        {"a short name", QStringLiteral("plan"), QStringLiteral(".dxf")},
    };
    const long limit = CTqSideFile::NameLimit(folder.path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QString drawing = folder.filePath(c.base + c.suffix);
        QStringList made;
        for (int copy = 0; copy < 3; ++copy)
        {
            const QString name = CTqSystemServicesImpl::EmergencyFileName(drawing, day);
            const QString file = QFileInfo(name).fileName();
            EXPECT_LE(QFile::encodeName(file).size(), limit) << file.toStdString();
            EXPECT_TRUE(file.endsWith(QStringLiteral("2026-12-18.dxf"))) << file.toStdString();
            EXPECT_TRUE(file.contains(QStringLiteral("_recover_"))) << file.toStdString();
            EXPECT_TRUE(file.startsWith(c.base.left(2))) << file.toStdString();
            EXPECT_FALSE(made.contains(name));
            QFile written(name);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly)) << written.errorString().toStdString();
            made << name;
        }
        const QString autosave = CTqAutoSave::CopyName(folder.path(), drawing, 4194304);
        const QString autosaveName = QFileInfo(autosave).fileName();
        EXPECT_LE(QFile::encodeName(autosaveName).size(), limit);
        EXPECT_TRUE(autosaveName.endsWith(QStringLiteral("_4194304.autosave.dxf")));
        QFile written(autosave);
        EXPECT_TRUE(written.open(QIODevice::WriteOnly)) << written.errorString().toStdString();
        // Another long drawing that starts alike gets copies of its own.
        const QString other = folder.filePath(c.base + QStringLiteral("x") + c.suffix);
        EXPECT_NE(CTqAutoSave::CopyName(folder.path(), other, 4194304), autosave);
        for (const QString& file : made)
            QFile::remove(file);
        QFile::remove(autosave);
    }
}

} // namespace

namespace
{
// The transcript of a batch run: command-line markup written as the plain text the
// command window shows. Read in one pass for the markup the command line writes, with
// Qt's HTML reader as the judge; other markup is read by that reader itself.
TEST(ServicesAccessors, TheTranscriptReadsMarkupAsTheCommandWindowShowsIt)
{
    const char* const cases[] = {
        "<b>Command</b>&raquo; ",
        "\n<b>Enter new value for PICKBOX &lt;3&gt;:</b> ",
        "Specify first point or <b>[Undo]</b>&raquo;",
        "<font color=\"#ff0000\"><b>X</b></font><br> next",
        "a <br> b ",
        "  <b>blanks</b>   in  a row  ",
        "x&nbsp;&nbsp;&nbsp;y",
        "&#39;quoted&#39; &quot;too&quot; &amp; &#x41;",
        "<span style=\"color:#888\">grey</span> <i>and</i> <u>more</u>",
        "two\nlines <b>here</b>",
        "other markup <p>a paragraph</p> &copy;",
        "a bare < that starts nothing",
    };
    CTqSystemServicesImpl services;
    services.SetEchoToStandardError(true);
    for (const char* markup : cases)
    {
        SCOPED_TRACE(markup);
        const QString html = QString::fromUtf8(markup);
        QStringList lines = html.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = QTextDocumentFragment::fromHtml(line)
                       .toPlainText()
                       .replace(QChar::Nbsp, QLatin1Char(' '))
                       .replace(QChar::LineSeparator, QLatin1Char('\n'))
                       .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        const QString expected = lines.join(QLatin1Char('\n')).trimmed() + QLatin1Char('\n');
        testing::internal::CaptureStderr();
        services.ExactWrite(CTqString(html), nullptr);
        const std::string echoed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(QString::fromLocal8Bit(echoed), expected);
    }
}
} // namespace
