#include "AddOnTestSupport.h"

#include "app/TqAppInfoImpl.h"
#include "app/TqCIPExceptionRecorder.h"
#include "app/TqCIPPluginRecorder.h"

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
    std::vector<CTqCIPRecorder*> recorders;
    int notices = 0;

    void RegisterRecorder(CTqCIPRecorder* recorder) override { recorders.push_back(recorder); }
    void UnregisterRecorder(CTqCIPRecorder* recorder) override { std::erase(recorders, recorder); }
    void NewDataAvailable(CTqCIPRecorder*) override { ++notices; }
    CTqString GetDrawingIdentifier(CTqDocument* document) override
    {
        return CTqString(document ? L"drawing-1" : L"none");
    }
    CTqString GetUsageIdentity() override { return CTqString(L"id"); }
};

// The recorder's output under a fresh element: one "name(a=..,b=..)" per child, the
// named values in the order given.
QStringList written(CTqCIPRecorder& recorder, const QStringList& names)
{
    QDomDocument document;
    QDomElement report = document.createElement(QStringLiteral("report"));
    document.appendChild(report);
    recorder.WriteXML(report);
    QStringList children;
    for (QDomElement child = report.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
    {
        QStringList values;
        for (const QString& name : names)
            values << name + QLatin1Char('=') + child.attribute(name);
        children << child.tagName() + QLatin1Char('(') + values.join(QLatin1Char(',')) +
                        QLatin1Char(')');
    }
    return children;
}

const QStringList kExceptionValues{QStringLiteral("drawing"), QStringLiteral("command"),
                                   QStringLiteral("error")};
const QStringList kPluginValues{QStringLiteral("filename"), QStringLiteral("type")};

class UsageFixture : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        standin::kernel::setCIP(&service);
    }
    void TearDown() override
    {
        standin::kernel::setCIP(nullptr);
        RegistryFixture::TearDown();
    }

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
    EXPECT_EQ(std::count(service.recorders.begin(), service.recorders.end(), recorder), 1);

    TestDocument document(log, newDrawing());
    recorder->RecordException(document.get(), CTqString(L"LINE"), CTqString(L"Invalid input"));
    recorder->RecordException(nullptr, CTqString(L"ERASE"), CTqString(L"Not implemented yet"));
    EXPECT_EQ(service.notices, 2);
    EXPECT_EQ(written(*recorder, kExceptionValues),
              (QStringList{QStringLiteral("exception(drawing=drawing-1,command=LINE,error=Invalid "
                                          "input)"),
                           QStringLiteral("exception(drawing=none,command=ERASE,error=Not "
                                          "implemented yet)")}));
    EXPECT_TRUE(written(*recorder, kExceptionValues).isEmpty());
}

TEST(UsageRecorderTest, NoServiceNoRecorder)
{
    standin::kernel::setCIP(nullptr);
    EXPECT_EQ(GetCIPExceptionRecorder(), nullptr);
    CTqApplicationsImpl registry;
    EXPECT_EQ(registry.GetPluginRecorder(), nullptr);
}

TEST_F(UsageFixture, PluginRecorderFollowsLoads)
{
    CTqCIPPluginRecorder plugins;
    CTqAppInfoImpl entry(CTqString(L"/m/Tool.lsp"));
    plugins.OnPluginLoaded(&entry);
    EXPECT_TRUE(plugins.GetRecords().empty());
    plugins.StartRecording();
    plugins.OnPluginLoaded(nullptr);
    plugins.OnPluginLoaded(&entry);
    plugins.StopRecording();
    plugins.OnPluginLoaded(&entry);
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
        EXPECT_EQ(written(*recorder, kPluginValues),
                  (QStringList{QStringLiteral("plugin(filename=A.LSP,type=LISP)"),
                               QStringLiteral("plugin(filename=B.LSP,type=LISP)")}));
    }
    EXPECT_EQ(pluginRecorders(), 0);
}
