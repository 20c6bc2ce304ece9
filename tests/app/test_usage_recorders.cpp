/*
 * Drives the three usage recorders (exceptions, plugins and user interface) against a fake usage
 * service and checks what each one writes as XML. The fixtures build on one another: one installs
 * the fake service, the next adds a document manager that can fire creation events and a current
 * workspace to photograph. Tests feed a recorder through its own calls, the registry's loads or
 * those events, then turn its output into plain strings to compare. Writing empties a recorder, so
 * a test that needs the output twice must keep the first result. The service, system services and
 * current workspace are global, so fixtures set them before a test runs.
 */
#include "AddOnTestSupport.h"

#include "app/TqAppInfoImpl.h"
#include "app/TqCIPExceptionRecorder.h"
#include "app/TqCIPPluginRecorder.h"
#include "app/TqCIPUIRecorder.h"
#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/CTqCIP.h>
#include <Tq/StandInHooks.h>

#include <QDomDocument>

#include <algorithm>

using addontest::RegistryFixture;
using addontest::TestDocument;

namespace
{

// A usage service that keeps its recorders and counts the new-data notices.
class FakeUsageService : public CTqCIP
{
public:
    // Raw pointers, not owned. A recorder registered twice is listed twice, which lets tests count
    // entries to detect a double registration.
    std::vector<CTqCIPRecorder*> recorders;
    int notices = 0;

    void RegisterRecorder(CTqCIPRecorder* recorder) override { recorders.push_back(recorder); }
    void UnregisterRecorder(CTqCIPRecorder* recorder) override { std::erase(recorders, recorder); }
    void NewDataAvailable(CTqCIPRecorder*) override { ++notices; }
    // A null document still gets an identifier, "none", so a record made without a drawing can be
    // told from one made with it.
    CTqString GetDrawingIdentifier(CTqDocument* document) override
    {
        return CTqString(document ? L"drawing-1" : L"none");
    }
    CTqString GetUsageIdentity() override { return CTqString(L"id"); }
};

// The recorder's output written under a fresh "report" element of the document.
QDomElement writtenReport(CTqCIPRecorder& recorder, QDomDocument& document)
{
    // The element is created by the caller's document, which the caller keeps while it walks the
    // result.
    QDomElement report = document.createElement(QStringLiteral("report"));
    document.appendChild(report);
    recorder.WriteXML(report);
    return report;
}

// The recorder's output under a fresh element: one "name(a=..,b=..)" per child, the
// named values in the order given.
QStringList written(CTqCIPRecorder& recorder, const QStringList& names)
{
    // Calling this consumes the recorder's records, so a second call on the same recorder gives an
    // empty list unless something was recorded in between.
    QDomDocument document;
    const QDomElement report = writtenReport(recorder, document);
    QStringList children;
    for (QDomElement child = report.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
    {
        QStringList values;
        for (const QString& name : names)
            values << name + QLatin1Char('=') + child.attribute(name);
        // A missing attribute reads as an empty string, so it shows as "type=" and makes the
        // comparison fail visibly instead of being dropped.
        children << child.tagName() + QLatin1Char('(') + values.join(QLatin1Char(',')) +
                        QLatin1Char(')');
    }
    return children;
}

// The order here fixes the order inside the expected strings; changing it means changing those
// strings too.
const QStringList kExceptionValues{QStringLiteral("drawing"), QStringLiteral("command"),
                                   QStringLiteral("error")};
const QStringList kPluginValues{QStringLiteral("filename"), QStringLiteral("type")};

class UsageFixture : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The hook holds a plain pointer to a fixture member, so TearDown clears it before the
        // member is destroyed. Otherwise a later test could reach a dead service.
        standin::kernel::setCIP(&service);
    }
    void TearDown() override
    {
        standin::kernel::setCIP(nullptr);
        RegistryFixture::TearDown();
    }

    // Counts by type, so it also works before the registry has handed out its recorder and after
    // the registry is gone, when there is no pointer to compare with.
    long pluginRecorders() const
    {
        return std::count_if(service.recorders.begin(), service.recorders.end(),
                             [](CTqCIPRecorder* r)
                             { return dynamic_cast<CTqCIPPluginRecorder*>(r) != nullptr; });
    }

    FakeUsageService service;
};

} // namespace

TEST_F(UsageFixture, ExceptionsAreWrittenOnce)
{
    CTqCIPExceptionRecorder* recorder = GetCIPExceptionRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(g_bRecorderAdded);
    EXPECT_EQ(GetCIPExceptionRecorder(), recorder);
    // The recorder was asked for twice above; a count of 1 shows that the second call reused it
    // without registering again.
    EXPECT_EQ(std::count(service.recorders.begin(), service.recorders.end(), recorder), 1);

    TestDocument document(log, newDrawing());
    recorder->RecordException(document.get(), CTqString(L"LINE"), CTqString(L"Invalid input"));
    recorder->RecordException(nullptr, CTqString(L"ERASE"), CTqString(L"Not implemented yet"));
    // One notice for each recorded exception, including the one without a document.
    EXPECT_EQ(service.notices, 2);
    EXPECT_EQ(written(*recorder, kExceptionValues),
              (QStringList{QStringLiteral("exception(drawing=drawing-1,command=LINE,error=Invalid "
                                          "input)"),
                           QStringLiteral("exception(drawing=none,command=ERASE,error=Not "
                                          "implemented yet)")}));
    // The write above took both records out, so nothing is left to be reported a second time.
    EXPECT_TRUE(written(*recorder, kExceptionValues).isEmpty());
}

TEST(UsageRecorderTest, NoServiceNoRecorder)
{
    // Set explicitly because this test has no fixture, and the result must not depend on what ran
    // before it.
    standin::kernel::setCIP(nullptr);
    EXPECT_EQ(GetCIPExceptionRecorder(), nullptr);
    CTqApplicationsImpl registry;
    EXPECT_EQ(registry.GetPluginRecorder(), nullptr);
}

TEST_F(UsageFixture, PluginRecorderFollowsLoads)
{
    CTqCIPPluginRecorder plugins;
    CTqAppInfoImpl entry(CTqString(L"/m/Tool.lsp"));
    // Recording has not started, so this load is dropped, not held back for later.
    plugins.OnPluginLoaded(&entry);
    EXPECT_TRUE(plugins.GetRecords().empty());
    plugins.StartRecording();
    // A null entry is ignored even while recording, which is why just one record comes out below.
    plugins.OnPluginLoaded(nullptr);
    plugins.OnPluginLoaded(&entry);
    plugins.StopRecording();
    plugins.OnPluginLoaded(&entry);
    // Stopping keeps what was recorded. The folder is cut off and the name upper-cased:
    // "/m/Tool.lsp" becomes "TOOL.LSP".
    EXPECT_EQ(written(plugins, kPluginValues),
              QStringList{QStringLiteral("plugin(filename=TOOL.LSP,type=LISP)")});
    EXPECT_TRUE(written(plugins, kPluginValues).isEmpty());

    // The registry registers and starts its recorder on the first successful load
    // only, records successful loads, and unregisters it when it goes.
    TestDocument document(log, newDrawing());
    {
        CTqApplicationsImpl registry;
        registry.LoadApplication(document.get(), CTqString(L"Mod.tx"));
        EXPECT_EQ(pluginRecorders(), 0);
        registry.LoadApplication(document.get(), CTqString(L"/m/a.lsp"));
        registry.LoadApplication(document.get(), CTqString(L"/m/b.lsp"));
        CTqCIPPluginRecorder* recorder = registry.GetPluginRecorder();
        ASSERT_NE(recorder, nullptr);
        EXPECT_TRUE(recorder->IsRecording());
        EXPECT_EQ(std::count(service.recorders.begin(), service.recorders.end(), recorder), 1);
        // The load that brought the recorder into being is in the list too, so the recorder has to
        // be started before that load is reported to it.
        EXPECT_EQ(written(*recorder, kPluginValues),
                  (QStringList{QStringLiteral("plugin(filename=A.LSP,type=LISP)"),
                               QStringLiteral("plugin(filename=B.LSP,type=LISP)")}));
    }
    // The registry's scope has ended, so its destructor must have taken the recorder out of the
    // service.
    EXPECT_EQ(pluginRecorders(), 0);
}

namespace
{

class UiDoc : public CTqDocument
{
public:
    explicit UiDoc(short number) : m_number(number) {}
    short GetTqNumber() const override { return m_number; }
    CTqCommandContext* GetTqCommandContext() override { return nullptr; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }

private:
    short m_number;
};

// A document manager that keeps its reactors, so that a test can fire the creation
// event to whoever listens.
class ReactorDocuments : public FakeDocumentManager
{
public:
    std::vector<CTqDocumentManagerReactor*> reactors;

    void AddReactor(CTqDocumentManagerReactor* reactor) override { reactors.push_back(reactor); }
    void RemoveReactor(CTqDocumentManagerReactor* reactor) override
    {
        std::erase(reactors, reactor);
    }
    void created(CTqDocument* document)
    {
        // Loops over a copy because a reactor may remove itself while handling the event, which
        // would invalidate the iterators of the live list. A reactor removed midway is still
        // called for this event.
        for (CTqDocumentManagerReactor* reactor : std::vector(reactors))
            reactor->DocumentCreated(document);
    }
};

class UIRecorderFixture : public UsageFixture
{
protected:
    class Services : public addontest::AddOnServices
    {
    public:
        ReactorDocuments* manager = nullptr;
        CTqDocumentManager* GetTqDocumentManager() override { return manager; }
    };

    void SetUp() override
    {
        UsageFixture::SetUp();
        // Done after the base SetUp so that these services, with the reactor-keeping manager, are
        // the ones in effect during the test.
        uiServices.host = &host;
        uiServices.manager = &manager;
        SetTqSystemServices(&uiServices);
        for (const wchar_t* uid : {L"ID_TbDraw", L"ID_TbModify", L"ID_TbLayers"})
            toolbars.push_back(std::make_unique<CTqUIToolbarItemImpl>(
                CTqString(uid), CTqString(uid), CTqString(uid)));
        first.SetName(CTqString(L"Drafting"));
        for (const auto& toolbar : toolbars)
            first.AddToolbar(toolbar.get());
        // One window is shown and one hidden, so the snapshot test can tell that hidden windows
        // are left out.
        addWindow(first, L"CommandWindow", true);
        addWindow(first, L"PropertyWindow", false);
        second.SetName(CTqString(L"Other"));
        GetTqUIImpl()->SetCurrentWorkspace(&first);
    }
    void TearDown() override
    {
        // The current workspace is a fixture member, so the global pointer to it is cleared before
        // the fixture is destroyed.
        GetTqUIImpl()->SetCurrentWorkspace(nullptr);
        UsageFixture::TearDown();
    }

    static void addWindow(CTqUIWorkspaceImpl& workspace, const wchar_t* name, bool shown)
    {
        auto window = std::make_unique<CTqUIDockableWindowImpl>(CTqString(name));
        // Must come before the move below, which hands the window to the workspace's collection
        // and leaves this pointer empty.
        window->SetShow(shown);
        workspace.GetDockableWindowsImpl()->Add(std::move(window));
    }

    // The written report: per "workspace" element its name, then one line per child.
    static QStringList report(CTqCIPRecorder& recorder)
    {
        QDomDocument document;
        const QDomElement root = writtenReport(recorder, document);
        QStringList lines;
        for (QDomElement workspace = root.firstChildElement(); !workspace.isNull();
             workspace = workspace.nextSiblingElement())
        {
            // Children are read for both "UID" and "ObjectName" and the two are joined; an absent
            // one adds nothing, so a toolbar gives "  toolbar=ID_TbDraw" and a window "
            // dock_widget=CommandWindow".
            lines << workspace.tagName() + QLatin1Char(':') +
                         workspace.attribute(QStringLiteral("name"));
            for (QDomElement child = workspace.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement())
                lines << QStringLiteral("  ") + child.tagName() + QLatin1Char('=') +
                             child.attribute(QStringLiteral("UID")) +
                             child.attribute(QStringLiteral("ObjectName"));
        }
        return lines;
    }

    Services uiServices;
    ReactorDocuments manager;
    // Owns the toolbars, while the workspace is given raw pointers. Declared before the workspaces
    // so that it is destroyed after them.
    std::vector<std::unique_ptr<CTqUIToolbarItemImpl>> toolbars;
    CTqUIWorkspaceImpl first;
    CTqUIWorkspaceImpl second;
    UiDoc doc1{1};
    UiDoc doc2{2};
    UiDoc doc3{3};
};

} // namespace

TEST_F(UIRecorderFixture, FirstDocumentAfterTheStartTakesOneSnapshot)
{
    CTqCIPUIRecorder recorder;
    // Not started: documents are not watched and nothing is taken.
    recorder.DocumentCreated(&doc1);
    EXPECT_TRUE(manager.reactors.empty());
    EXPECT_TRUE(recorder.GetRecords().empty());

    recorder.StartRecording();
    EXPECT_EQ(manager.reactors.size(), 1U);
    // A null document neither gives a notice nor uses up the recorder's single snapshot.
    manager.created(nullptr);
    EXPECT_EQ(service.notices, 0);
    manager.created(&doc1);
    // The snapshot is of the workspace current at the first creation.
    GetTqUIImpl()->SetCurrentWorkspace(&second);
    manager.created(&doc2);
    manager.created(&doc3);
    EXPECT_EQ(service.notices, 1);
    // "Drafting" rather than "Other" shows that the contents were captured at the first event, not
    // when the report was written. PropertyWindow is absent because it is hidden.
    EXPECT_EQ(report(recorder), (QStringList{QStringLiteral("workspace:Drafting"),
                                             QStringLiteral("  toolbar=ID_TbDraw"),
                                             QStringLiteral("  toolbar=ID_TbModify"),
                                             QStringLiteral("  toolbar=ID_TbLayers"),
                                             QStringLiteral("  dock_widget=CommandWindow")}));
    EXPECT_TRUE(report(recorder).isEmpty());

    // A later start and stop adds nothing: one snapshot per recorder.
    recorder.StopRecording();
    EXPECT_TRUE(manager.reactors.empty());
    recorder.StartRecording();
    manager.created(&doc1);
    // The earlier records have already been written out, so an empty report here means that the
    // restart took no new snapshot.
    EXPECT_TRUE(report(recorder).isEmpty());
    recorder.StopRecording();
}

TEST_F(UIRecorderFixture, NoWorkspaceGivesAnEmptySnapshot)
{
    GetTqUIImpl()->SetCurrentWorkspace(nullptr);
    CTqCIPUIRecorder recorder;
    recorder.StartRecording();
    manager.created(&doc1);
    // The snapshot still counts as a record without a workspace, but its document has no root
    // element. ASSERT ends the test here if the list is empty, since front() below needs an entry.
    ASSERT_EQ(recorder.GetRecords().size(), 1U);
    EXPECT_TRUE(recorder.GetRecords().front().GetDocument().documentElement().isNull());
    EXPECT_TRUE(report(recorder).isEmpty());
    // A recorder that goes while started leaves the document manager's reactors.
    {
        CTqCIPUIRecorder started;
        started.StartRecording();
        // The outer recorder is still listening although its snapshot is taken, so the two
        // together make 2.
        EXPECT_EQ(manager.reactors.size(), 2U);
    }
    EXPECT_EQ(manager.reactors.size(), 1U);
    recorder.StopRecording();
}
