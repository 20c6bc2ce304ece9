#pragma once
// Doubles for the add-on registry tests: a C-level interface object and a LISP engine
// that log what reaches them, a services object whose file search looks in one
// folder and which records what it is asked to execute, and documents with or
// without a drawing. The application object of the run comes from
// ApplicationTestSupport.cpp.

#include "ApplicationTestSupport.h"
#include "FakeLispEngine.h"
#include "../cadlib/CadLibTestSupport.h"

#include "app/TqAddOnApi.h"
#include "app/TqApplicationsImpl.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <TqLISP/CTqLISP.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace addontest
{

class LoggingApi : public CTqAPIImpl
{
public:
    explicit LoggingApi(QStringList& log) : m_log(log) {}

    int loadResult = 5100;

    int ksx_loadW(const wchar_t* file) override
    {
        m_log << QStringLiteral("load:") + QString::fromWCharArray(file);
        return loadResult;
    }
    int ksx_invoke_lispW(const wchar_t* expression, OdResBufPtr& result) override
    {
        m_log << QStringLiteral("eval:") + QString::fromWCharArray(expression);
        result = OdResBuf::newRb(OdResBuf::kRtNil);
        return 5100;
    }
    int ksx_relrbW(OdResBufPtr& result) override
    {
        m_log << QStringLiteral("release:%1").arg(result.isNull() ? 0 : result->restype());
        result = OdResBufPtr();
        return 5100;
    }
    int ksxi_notify(int code, const wchar_t* text) override
    {
        m_log << QStringLiteral("notify:%1:%2").arg(code).arg(QString::fromWCharArray(text));
        return 5100;
    }
private:
    QStringList& m_log;
};

class LoggingLisp : public CTqLISP
{
public:
    explicit LoggingLisp(QStringList& log) : m_log(log) {}

    int LoadLisp(const CTqString&) override { return 0; }
    void Attach(CTqLISPKernel*) override {}
    void RunStartup() override { m_log << QStringLiteral("lisp-startup"); }
    void Shutdown() override {}
    CTqString GetFunctionName() override { return CTqString(L""); }
    int Evaluate(const CTqString&, OdSmartPtr<OdResBuf>&, bool) override { return 0; }
    void GetLoadedLispApps(std::vector<CTqString>&) override {}

private:
    QStringList& m_log;
};

// Finds files by name in one folder; records each search with its report flag and
// what it is asked to execute. Documents take their LISP engines from its module.
class AddOnServices : public cadlibtest::Services
{
public:
    AddOnServices() { lispModule = &engines; }

    fakelisp::EngineModule engines;
    QString folder;
    QStringList fileSearches; // "<name>|<report>"
    QStringList executed;     // "<text>|sys<0/1>|cmd<0/1>|parser<0/1>", or for a chain
                              // of items "<item>|...|sys<0/1>|cmd<0/1>"
    FakeDocumentManager documents;

    CTqString FindFile(const CTqString& name, bool report, OdRxObject*, int) override
    {
        fileSearches << QStringLiteral("%1|%2").arg(name.toQString()).arg(report);
        const QString path = QDir(folder).filePath(name.toQString());
        return QFileInfo(path).isFile() ? CTqString(path) : CTqString(L"");
    }
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString& text,
                                             const CTqExpressionParserData* settings) override
    {
        executed << QStringLiteral("%1|sys%2|cmd%3|parser%4")
                        .arg(text.toQString())
                        .arg(settings->m_bSuppressSystemOutput)
                        .arg(settings->m_bSuppressCommandOutput)
                        .arg(settings->m_bCommandParser);
        return OdResBuf::newRb(OdResBuf::kRtNorm);
    }
    // A chain of items: their texts, then the output switches.
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings,
                                             OdSmartPtr<OdResBuf> chain) override
    {
        QStringList items;
        for (OdResBufPtr item = chain; !item.isNull(); item = item->next())
            if (item->restype() != 5000)
                items << CTqString(item->getString()).toQString();
        executed << QStringLiteral("%1|sys%2|cmd%3")
                        .arg(items.join(QLatin1Char('|')))
                        .arg(settings->m_bSuppressSystemOutput)
                        .arg(settings->m_bSuppressCommandOutput);
        return OdResBuf::newRb(OdResBuf::kRtNorm);
    }
    CTqDocumentManager* GetTqDocumentManager() override { return &documents; }
};

// The recording interface objects of the test documents, in place of their own.
inline std::map<CTqDocument*, CTqAPIImpl*>& testApis()
{
    static std::map<CTqDocument*, CTqAPIImpl*> apis;
    return apis;
}

inline CTqAPIImpl* testApiOf(CTqDocument* document)
{
    const auto found = testApis().find(document);
    return found != testApis().end() ? found->second : nullptr;
}

// A document with a logging interface object (bound to the document, so that it
// answers the document's drawing) and (optionally) a drawing. With a drawing it gets
// engine, or its own logging engine, from the services' LISP module, unless the
// services have no module.
struct TestDocument
{
    TestDocument(QStringList& log, OdDbDatabasePtr drawing, CTqLISP* engine = nullptr)
        : api(log), lisp(log)
    {
        document = std::make_unique<CTqDocumentImpl>(short(1));
        api.SetDatabase(document.get());
        testApis()[document.get()] = &api;
        auto* services = dynamic_cast<FakeSystemServices*>(GetTqSystemServices());
        if (auto* module = dynamic_cast<fakelisp::EngineModule*>(services->lispModule))
            module->engine = engine != nullptr ? engine : &lisp;
        if (!drawing.isNull())
            document->AttachDatabase(drawing);
    }
    ~TestDocument()
    {
        testApis().erase(document.get());
        document->DoDetach();
        document.reset();
    }
    CTqDocument* get() const { return document.get(); }
    CTqDatabaseImpl* drawing() const
    {
        return dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
    }

    LoggingApi api;
    LoggingLisp lisp;
    std::unique_ptr<CTqDocumentImpl> document;
};

class RegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        services.host = &host;
        services.folder = folder.path();
        SetTqSystemServices(&services);
        CTqAddOnApi::SetLookup(&testApiOf);
    }
    void TearDown() override
    {
        CTqAddOnApi::SetLookup(nullptr);
        SetTqSystemServices(nullptr);
    }

    QString writeFile(const QString& name, const QByteArray& content = QByteArray())
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    OdDbDatabasePtr newDrawing() { return host.createDatabase(true); }

    cadlibtest::LibraryStarted started;
    AddOnServices services;
    OdStaticRxObject<CTqHostAppServicesImpl> host;
    QTemporaryDir folder;
    QStringList log;
    CTqApplicationsImpl registry;
};

} // namespace addontest
