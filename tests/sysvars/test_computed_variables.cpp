// The application-wide variables whose value comes from elsewhere: the current
// profile's support-file settings, the documents and their drawings, the main
// window's docks, the UI manager, Qt and the process. Each reads its empty value
// when what it reads is missing, and a setter without its target refuses.

#include "../documents/DocumentsTestSupport.h"
#include "SysVarTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqRefEditHistory.h"
#include "macros/TqActionRecorderImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/StandInHooks.h>
#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using sysvartest::narrow;

std::string text(const OdString& value)
{
    return narrow(value);
}

// Runs set; the name of the variable whose error it raised, "" when accepted.
std::string refusal(const std::function<void()>& set)
{
    try
    {
        set();
        return "";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
        return narrow(e.sysvarName());
    }
}

class ComputedVariables : public documentstest::DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        profile = profiles.UseNewProfile();
        files = profile->GetSystemFiles();
    }
    void TearDown() override
    {
        if (!odedEditor().isNull())
            odedEditor()->removeReactor(&editorLog);
        services.frame = nullptr;
        services.profiles = nullptr;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocInitFixture::TearDown();
    }

    CTqDocumentImpl* newDocument()
    {
        return dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    }
    CTqRefEditHistory* refEdit(CTqDocumentImpl* document)
    {
        auto* drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
        return drawing ? dynamic_cast<CTqRefEditHistory*>(
                             drawing->GetDatabaseHistory()->Get(CTqString(L"REFEDIT")))
                       : nullptr;
    }
    void listen()
    {
        log.clear();
        odedEditor()->addReactor(&editorLog);
    }
    void makeWindow()
    {
        window = std::make_unique<CTqMainWindowImpl>();
        services.frame = window.get();
    }
    // Shows or hides a program dock the way Qt does; the docks' own show request
    // waits for the application's main window, which these tests do not make.
    static void showDock(QWidget* dock, bool shown)
    {
        qobject_cast<QDockWidget*>(dock)->QDockWidget::setVisible(shown);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    documentstest::MemoryProfiles profiles;
    CTqProfileImpl* profile = nullptr;
    CTqSystemFiles* files = nullptr;
    std::unique_ptr<CTqMainWindowImpl> window;
    std::vector<std::string> log;
    OdStaticRxObject<sysvartest::EditorLog> editorLog{log};
};

// What every computed getter reads, and whether its setter refuses, when what it
// works with is missing: once without a services object, once with one that has no
// profile manager, no document and no main window.
TEST_F(ComputedVariables, MissingLinksGiveEmptyValuesAndRefusedSets)
{
    struct Read
    {
        const char* name;
        std::function<std::string()> value;
        std::string empty;
    };
    const std::vector<Read> reads = {
        {"MTEXTED", [&] { return text(host.getMTEXTED()); }, ""},
        {"FONTMAP", [&] { return text(host.getFONTMAP()); }, ""},
        {"DCTMAIN", [&] { return text(host.getDCTMAIN()); }, ""},
        {"DCTCUST", [&] { return text(host.getDCTCUST()); }, ""},
        {"TEMPPREFIX", [&] { return text(host.getTEMPPREFIX()); }, ""},
        {"ACADPREFIX", [&] { return text(host.getACADPREFIX()); }, ""},
        {"CPROFILE", [&] { return text(host.getCPROFILE()); }, ""},
        {"REFEDITNAME", [&] { return text(host.getREFEDITNAME()); }, ""},
        {"BEDITNAME", [&] { return text(host.getBEDITNAME()); }, ""},
        {"ACTDB", [&] { return std::to_string(host.getACTDB()); }, "-1"},
        {"DIMFIT", [&] { return std::to_string(host.getDIMFIT()); }, "0"},
        {"ACTRECORDERSTATE", [&] { return std::to_string(host.getACTRECORDERSTATE()); }, "0"},
        {"VPMAXIMIZEDSTATE", [&] { return std::to_string(host.getVPMAXIMIZEDSTATE()); }, "0"},
        {"SCREENSIZE",
         [&]
         {
             const OdGePoint2d size = host.getSCREENSIZE();
             return std::to_string(size.x) + "," + std::to_string(size.y);
         },
         std::to_string(0.0) + "," + std::to_string(0.0)},
        {"ADCSTATE", [&] { return std::to_string(host.getADCSTATE()); }, "0"},
        {"DRSTATE", [&] { return std::to_string(host.getDRSTATE()); }, "0"},
        {"CLISTATE", [&] { return std::to_string(host.getCLISTATE()); }, "0"},
        {"OPMSTATE", [&] { return std::to_string(host.getOPMSTATE()); }, "0"},
        {"CLEANSCREENSTATE", [&] { return std::to_string(host.getCLEANSCREENSTATE()); }, "0"},
        {"PRODUCT", [&] { return text(host.getPRODUCT()); }, ""},
        {"PROGRAM", [&] { return text(host.getPROGRAM()); }, ""},
    };
    struct Write
    {
        const char* name;
        std::function<void()> set;
    };
    const std::vector<Write> writes = {
        {"MTEXTED", [&] { host.setMTEXTED(OdString(L"vi")); }},
        {"FONTMAP", [&] { host.setFONTMAP(OdString(L"map.fmp")); }},
        {"DCTMAIN", [&] { host.setDCTMAIN(OdString(L"enu")); }},
        {"DCTCUST", [&] { host.setDCTCUST(OdString(L"mine.cus")); }},
        {"REFEDITNAME", [&] { host.setREFEDITNAME(OdString(L"DOOR")); }},
        {"BEDITNAME", [&] { host.setBEDITNAME(OdString(L"DOOR")); }},
        {"ACTDB", [&] { host.setACTDB(1); }},
        {"DIMFIT", [&] { host.setDIMFIT(2); }},
    };
    for (const bool withServices : {false, true})
    {
        SetTqSystemServices(withServices ? &services : nullptr);
        for (const Read& r : reads)
            EXPECT_EQ(r.value(), r.empty) << r.name << " services " << withServices;
        for (const Write& w : writes)
            EXPECT_EQ(refusal(w.set), w.name) << "services " << withServices;
    }
    SetTqSystemServices(nullptr);
    EXPECT_EQ(text(host.getBUILDVERSION()), "");
    SetTqSystemServices(&services);
}

TEST_F(ComputedVariables, SupportFileValuesLiveInTheCurrentProfile)
{
    services.profiles = &profiles;
    using Getter = OdString (CTqHostAppVariables::*)() const;
    using Setter = void (CTqHostAppVariables::*)(OdString);
    using FileGetter = CTqString (CTqSystemFiles::*)() const;
    using FileSetter = void (CTqSystemFiles::*)(const CTqString&);
    const struct
    {
        const char* name;
        Getter get;
        Setter set;
        FileGetter fileGet;
        FileSetter fileSet;
    } cases[] = {
        {"MTEXTED", &CTqHostAppVariables::getMTEXTED, &CTqHostAppVariables::setMTEXTED,
         &CTqSystemFiles::GetTextEditor, &CTqSystemFiles::SetTextEditor},
        {"FONTMAP", &CTqHostAppVariables::getFONTMAP, &CTqHostAppVariables::setFONTMAP,
         &CTqSystemFiles::GetFontFileMap, &CTqSystemFiles::SetFontFileMap},
        {"DCTMAIN", &CTqHostAppVariables::getDCTMAIN, &CTqHostAppVariables::setDCTMAIN,
         &CTqSystemFiles::GetMainDictionary, &CTqSystemFiles::SetMainDictionary},
        {"DCTCUST", &CTqHostAppVariables::getDCTCUST, &CTqHostAppVariables::setDCTCUST,
         &CTqSystemFiles::GetCustomDictionary, &CTqSystemFiles::SetCustomDictionary},
    };
    listen();
    for (const auto& c : cases)
    {
        (files->*c.fileSet)(CTqString(L"from profile"));
        EXPECT_EQ(text((host.*c.get)()), "from profile") << c.name;
        (host.*c.set)(OdString(L"Set Here"));
        EXPECT_EQ((files->*c.fileGet)().toQString(), QStringLiteral("Set Here")) << c.name;
        EXPECT_EQ(text((host.*c.get)()), "Set Here") << c.name;
    }
    EXPECT_TRUE(log.empty()) << log.front();

    files->SetTempPath(CTqString(L"/scratch/temp/"));
    EXPECT_EQ(text(host.getTEMPPREFIX()), "/scratch/temp/");

    profile->SetDisplayName(CTqString(L"Drafting"));
    EXPECT_EQ(text(host.getCPROFILE()), "Drafting");
}

TEST_F(ComputedVariables, AcadPrefixJoinsTheExistingSupportThenDriverFolders)
{
    services.profiles = &profiles;
    QTemporaryDir dir;
    for (const char* name : {"support", "more", "drivers"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(name)));
    const auto at = [&](const char* name) { return CTqString(dir.filePath(QLatin1String(name))); };
    // The profile keeps folders with one trailing "/"; the entries are joined as kept.
    const auto native = [&](const char* name)
    { return dir.filePath(QLatin1String(name)) + QLatin1Char('/'); };
    const struct
    {
        CTqSystemFiles::PathList support;
        CTqSystemFiles::PathList drivers;
        QString expected;
    } cases[] = {
        {{at("support"), at("gone"), at("more")},
         {at("drivers"), at("missing")},
         native("support") + ";" + native("more") + ";" + native("drivers")},
        {{at("gone")}, {at("drivers")}, native("drivers")},
        {{at("support")}, {at("missing")}, native("support")},
        {{at("gone")}, {at("missing")}, QString()},
        {{}, {}, QString()},
    };
    for (const auto& c : cases)
    {
        files->SetSupportPath(c.support);
        files->SetDriversPath(c.drivers);
        EXPECT_EQ(text(host.getACADPREFIX()), c.expected.toStdString());
    }
}

// A profile manager that names its user version.
class VersionedProfiles : public documentstest::MemoryProfiles
{
public:
    void UseVersion(const CTqString& version) { m_userVersion = version; }
};

TEST_F(ComputedVariables, RoamableRootPrefixAlwaysEndsWithASeparator)
{
    // No user version: the separator alone.
    EXPECT_EQ(text(host.getROAMABLEROOTPREFIX()), "/");

    VersionedProfiles versioned;
    versioned.UseVersion(CTqString(L"2014.4.28"));
    services.profiles = &versioned;
    CTqResourcesImpl resources(CTqString(L""));
    CTqResources* previous = GetTqResources();
    SetTqResources(&resources);
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString folder =
        standin::kernel::resources().productFolderName.toQString() + QStringLiteral("/2014.4.28");
    // Reading creates nothing: the missing version folder still gives the separator.
    EXPECT_EQ(text(host.getROAMABLEROOTPREFIX()), "/");
    EXPECT_FALSE(config.exists(folder));
    ASSERT_TRUE(config.mkpath(folder));
    EXPECT_EQ(CTqString(host.getROAMABLEROOTPREFIX()).toQString(),
              config.filePath(folder) + QLatin1Char('/'));
    services.profiles = nullptr;
    SetTqResources(previous);
    QDir(config.filePath(standin::kernel::resources().productFolderName.toQString()))
        .removeRecursively();
}

// PRODUCT and PROGRAM both give the product name the CAD library hears.
TEST_F(ComputedVariables, ProductAndProgramAreTheProductName)
{
    CTqResourcesImpl resources(CTqString(L""));
    CTqResources* previous = GetTqResources();
    SetTqResources(&resources);
    standin::kernel::resources().productName = CTqString(L"Vireo Draft");
    EXPECT_EQ(text(host.getPRODUCT()), "Vireo Draft");
    EXPECT_EQ(text(host.getPROGRAM()), "Vireo Draft");
    EXPECT_EQ(text(host.product()), "Vireo Draft");
    SetTqResources(previous);
}

TEST_F(ComputedVariables, FixedAndProcessValues)
{
    EXPECT_EQ(text(host.getPLATFORM()), "Linux");
    EXPECT_EQ(CTqString(host.getLOCALE()).toQString(), QLocale::system().name());
    const QString documents = CTqString(host.getMYDOCUMENTSPREFIX()).toQString();
    EXPECT_EQ(documents, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_FALSE(documents.endsWith(QLatin1Char('/')));

    // The process's memory in bytes: touching 64 MB more shows.
    const int before = host.getMEMORYSIZE();
    EXPECT_GT(before, 0);
    std::vector<char> block(64 << 20, 1);
    for (std::size_t i = 0; i < block.size(); i += 4096)
        block[i] = char(i);
    EXPECT_GE(static_cast<long long>(host.getMEMORYSIZE()),
              static_cast<long long>(before) + (32 << 20));
    EXPECT_EQ(block[4096], char(4096));
}

TEST_F(ComputedVariables, ActiveDocumentNumberSelectsTheDocument)
{
    EXPECT_EQ(host.getACTDB(), -1);
    CTqDocumentImpl* first = newDocument();
    CTqDocumentImpl* second = newDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(manager.GetActiveDocument(), second);
    EXPECT_EQ(host.getACTDB(), second->GetTqNumber());

    listen();
    host.setACTDB(first->GetTqNumber());
    EXPECT_EQ(manager.GetActiveDocument(), first);
    EXPECT_EQ(host.getACTDB(), first->GetTqNumber());
    EXPECT_EQ(log,
              (std::vector<std::string>{"editor-will:none:ACTDB", "editor-changed:none:ACTDB"}));

    log.clear();
    EXPECT_EQ(refusal([&] { host.setACTDB(99); }), "ACTDB");
    EXPECT_EQ(manager.GetActiveDocument(), first);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComputedVariables, DrawingValuesFollowTheActiveDocument)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    OdDbDatabase* drawing = document->GetDatabase();
    ASSERT_NE(drawing, nullptr);

    drawing->setDimfit(1);
    EXPECT_EQ(host.getDIMFIT(), 1);
    host.setDIMFIT(5);
    EXPECT_EQ(drawing->dimfit(), 5);
    for (const short refused : {short(6), short(-1)})
    {
        EXPECT_EQ(refusal([&] { host.setDIMFIT(refused); }), "DIMFIT") << refused;
        EXPECT_EQ(drawing->dimfit(), 5);
    }

    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    ASSERT_NE(device, nullptr);
    device->SetDeviceRect(QPoint(0, 0), QPoint(640, 480));
    EXPECT_TRUE(host.getSCREENSIZE().isEqualTo(OdGePoint2d(640.0, 480.0)));
    EXPECT_EQ(host.getVPMAXIMIZEDSTATE(), 0);

    EXPECT_EQ(host.getACTRECORDERSTATE(), 0);
    document->GetActionRecorder()->StartPlaying();
    EXPECT_EQ(host.getACTRECORDERSTATE(), 2);
    document->GetActionRecorder()->StopPlaying();
    EXPECT_EQ(host.getACTRECORDERSTATE(), 0);
}

// Only REFEDITNAME announces its change; neither writes an undo record of its own.
TEST_F(ComputedVariables, EditNamesAreKeptByTheActiveDrawingsReferenceEdit)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    CTqRefEditHistory* history = refEdit(document);
    ASSERT_NE(history, nullptr);

    listen();
    host.setREFEDITNAME(OdString(L"DOOR"));
    EXPECT_EQ(text(history->GetREFEDITNAME()), "DOOR");
    EXPECT_EQ(log, (std::vector<std::string>{"editor-will:none:REFEDITNAME",
                                             "editor-changed:none:REFEDITNAME"}));
    log.clear();
    host.setBEDITNAME(OdString(L"WINDOW"));
    EXPECT_EQ(text(history->GetBEDITNAME()), "WINDOW");
    EXPECT_TRUE(log.empty());

    history->SetREFEDITNAME(OdString(L"FRAME"));
    EXPECT_EQ(text(host.getREFEDITNAME()), "FRAME");
    EXPECT_EQ(text(host.getBEDITNAME()), "WINDOW");
}

TEST_F(ComputedVariables, UnsupportedLanguagesAreNamedAndRefused)
{
    CTqDocumentImpl* document = newDocument();
    ASSERT_NE(document, nullptr);
    host.setLANGUAGE(1);
    services.events.clear();
    EXPECT_EQ(refusal([&] { host.setLANGUAGE(13); }), "LANGUAGE");
    EXPECT_EQ(services.events,
              QStringList{QStringLiteral("line:Specified language: Chinese Traditional is not "
                                         "supported.")});
    EXPECT_EQ(host.getLANGUAGE(), 1);
    // The system's language needs no record.
    host.setLANGUAGE(0);
    EXPECT_EQ(host.getLANGUAGE(), 0);
    host.setLANGUAGE(3);
    EXPECT_EQ(host.getLANGUAGE(), 3);
}

TEST_F(ComputedVariables, CommandAndPropertiesWindowStates)
{
    makeWindow();
    QWidget* commandDock = window->GetCommandWindow()->parentWidget();
    showDock(commandDock, true);
    EXPECT_EQ(host.getCLISTATE(), 0) << "a window never shown shows nothing";
    window->show();
    settle();
    EXPECT_EQ(host.getCLISTATE(), 1);
    showDock(commandDock, false);
    EXPECT_EQ(host.getCLISTATE(), 0);

    CTqDockWidgetImpl* dock = window->GetDockWidget(window->GetPropertiesWindow()->parentWidget());
    ASSERT_NE(dock, nullptr);
    auto* qdock = qobject_cast<QDockWidget*>(dock->GetQWidget());
    ASSERT_NE(qdock, nullptr);
    showDock(qdock, true);
    dock->OnVisibilityChanged(true);
    EXPECT_EQ(host.getOPMSTATE(), 1) << "docked, shown and on top";
    dock->OnVisibilityChanged(false);
    EXPECT_EQ(host.getOPMSTATE(), 0) << "docked behind another";
    qdock->setFloating(true);
    showDock(qdock, true);
    dock->OnVisibilityChanged(false);
    EXPECT_EQ(host.getOPMSTATE(), 1) << "floating and shown";
    showDock(qdock, false);
    EXPECT_EQ(host.getOPMSTATE(), 0);
}

TEST_F(ComputedVariables, DesignResourcesStateLooksForAShownDockOfThatName)
{
    makeWindow();
    const auto add = [&](const wchar_t* name)
    {
        QWidget* made = window->AddDockableWidget(new QWidget, Qt::RightDockWidgetArea,
                                                  Qt::AllDockWidgetAreas, CTqString(name),
                                                  CTqString(name), -1, -1, -1, -1, -1, -1, false);
        return window->GetDockWidget(made);
    };
    CTqDockWidgetImpl* hidden = add(L"Design Resources");
    CTqDockWidgetImpl* other = add(L"Palette");
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(other, nullptr);
    window->show();
    settle();
    showDock(hidden->GetQWidget(), false);
    showDock(other->GetQWidget(), true);
    EXPECT_EQ(host.getADCSTATE(), 0) << "the shown dock has another name";

    // A hidden namesake first does not end the search; names compare without case.
    other->SetObjectName(CTqString(L"DESIGN resources"));
    EXPECT_EQ(host.getADCSTATE(), 1);
    EXPECT_EQ(host.getDRSTATE(), 1);
    showDock(other->GetQWidget(), false);
    EXPECT_EQ(host.getADCSTATE(), 0);
    EXPECT_EQ(host.getDRSTATE(), 0);
}

} // namespace

// The variables that stand for others, against the edge cases not covered with the
// other host setters.
namespace
{
class StandInVariables : public sysvartest::SysVarFixture
{
};

TEST_F(StandInVariables, OsnapHatchKeepsTheOtherOptionBit)
{
    host.setOSOPTIONS(0);
    host.setOSNAPHATCH(1);
    EXPECT_EQ(host.getOSOPTIONS(), 0);
    EXPECT_EQ(host.getOSNAPHATCH(), 1);
    host.setOSNAPHATCH(0);
    EXPECT_EQ(host.getOSOPTIONS(), 1);
    EXPECT_EQ(refusal([&] { host.setOSNAPHATCH(2); }), "OSNAPHATCH");
    EXPECT_EQ(host.getOSOPTIONS(), 1);
}

TEST_F(StandInVariables, UosnapSetsAllThreeWithoutEventsOfItsOwnWhenHeld)
{
    host.setPDFOSNAP(true);
    host.setDWFOSNAP(true);
    host.setDGNOSNAP(false);
    EXPECT_EQ(host.getUOSNAP(), 2);
    host.setUOSNAP(1);
    EXPECT_TRUE(host.getDGNOSNAP());
    EXPECT_EQ(host.getUOSNAP(), 1);

    host.setDWFOSNAP(false);
    listen();
    host.setUOSNAP(1);
    EXPECT_TRUE(host.getDWFOSNAP());
    EXPECT_EQ(log, (std::vector<std::string>{"editor-will:none:DWFOSNAP",
                                             "editor-changed:none:DWFOSNAP"}));

    log.clear();
    EXPECT_EQ(refusal([&] { host.setUOSNAP(2); }), "UOSNAP");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.getUOSNAP(), 1);
}

TEST_F(StandInVariables, BuildVersionIsTheServicesVersion)
{
    services.version = CTqString(L"14.4.28");
    EXPECT_EQ(narrow(host.getBUILDVERSION()), "14.4.28");
}

} // namespace
