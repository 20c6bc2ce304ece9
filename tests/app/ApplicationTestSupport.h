/*
 * Lets application code run against recorded, test-controlled replacements for documents and
 * services. TestSystemServices hands out the document manager and the host variables, while the
 * bridge is registered on its own, and ApplicationFixture connects both for the length of a test.
 * A test sets the public fields first, runs the code, then reads the recorded calls from the same
 * objects. Nothing here keeps the parts in step: closing a document, for instance, changes neither
 * the list of documents nor the active one.
 */
#pragma once
// Doubles for the application-object and event tests: a document manager over
// opaque document handles, the document bridge recording what reaches documents,
// host variables with scratch folders, and a services object that answers them.
// ApplicationTestSupport.cpp makes CTqApplication the test run's Qt application.

#include "FakeSystemServices.h"

#include "app/TqDocumentBridge.h"
#include <Tq/CTqDocRequest.h>
#include "sysvars/TqHostAppVariables.h"

#include <Tq/CTqDocumentManager.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <QHash>
#include <QTabBar>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Distinct document handles; the tests never look inside a document.
CTqDocument* testDocument(int index);

// The chain as "type:value" items joined by blanks, e.g. "-5002 -5002 5005:_EXIT".
std::string describeChain(const OdResBuf* chain);

class FakeDocumentManager : public CTqDocumentManager
{
public:
    // Only the presence of a code page is kept, because the pointer belongs to the caller and may
    // not outlive the call.
    struct OpenCall
    {
        QString name;
        bool hasCodePage;
        CTqDocRequest options;
    };

    std::vector<CTqDocument*> documents;
    CTqDocument* active = nullptr;
    // Set to false, this makes both OpenDocument overloads return null and leaves the document
    // list as it was.
    bool openSucceeds = true;
    std::vector<OpenCall> opened;
    QStringList newTemplates;
    std::vector<CTqDocument*> closed;

    CTqDocument* NewDocument(const CTqString& templateFile, unsigned long, const OdString&,
                             const CTqString&) override;
    // Forwards to the request overload with the mode copied into a fresh request, so both kinds of
    // call end up in opened.
    CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage, unsigned long mode,
                              const OdString&) override;
    CTqDocument* OpenDocument(const CTqString& fileName, OdCodePageId* codePage,
                              const CTqDocRequest& request, const OdString&) override;
    // Closing is only noted: the handle stays in documents, so the count and the indexes do not
    // change.
    void CloseDocument(CTqDocument* document) override { closed.push_back(document); }
    CTqDocument* GetActiveDocument() const override { return active; }
    // Returns the document that was active before, not the new one, so a caller can restore it
    // later.
    CTqDocument* SetActiveDocument(CTqDocument* document) override;
    // The widget is ignored and the active document stays as it is, since the double has no link
    // from windows to documents.
    CTqDocument* SetActiveDocument(QWidget*) override { return active; }
    unsigned short GetDocumentCount() const override
    {
        return static_cast<unsigned short>(documents.size());
    }
    CTqDocument* GetDocumentByIndex(unsigned short index) const override
    {
        // An index past the end gives null, so a loop may probe beyond the last document.
        return index < documents.size() ? documents[index] : nullptr;
    }
    CTqDocument* GetDocumentByTqNumber(unsigned short) const override { return nullptr; }
    CTqDocument* GetDocumentByFileName(const CTqString&) const override { return nullptr; }
    CTqDocument* GetTqDocument(const OdDbDatabase*) const override { return nullptr; }
    void AddReactor(CTqDocumentManagerReactor*) override {}
    void RemoveReactor(CTqDocumentManagerReactor*) override {}
    // There is no iterator to hand out, so reaching this ends the whole test run and not just one
    // test.
    OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const override { std::abort(); }
    CTqDocument* SetActiveDocumentImpl(CTqDocument* document) override
    {
        return SetActiveDocument(document);
    }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { return active; }
    void OnIdle() override {}
};

class FakeDocumentBridge : public CTqDocumentBridge
{
public:
    // The chain is kept as text from describeChain, so a test can compare it after the chain
    // itself has been released.
    struct Sent
    {
        bool commandParser;
        CTqDocument* document;
        bool hiddenCommandsNotAllowed;
        std::string chain;
    };

    std::vector<Sent> sent;
    // Holds the event type as a number, because the event object may be gone by the time a test
    // looks.
    std::vector<std::pair<CTqDocument*, int>> trackerEvents;
    std::vector<CTqDocument*> tokensTaken;
    // Documents count as valid unless they are listed here, so a test names just the exceptions.
    // The suppressed list works the other way round: output is suppressed only for the documents
    // in it.
    std::vector<CTqDocument*> invalid;
    bool tokenGivesResult = false;
    // A document without an entry makes GetCrashInfo return false and leaves the caller's
    // structure unchanged; activeCommand follows the same rule.
    QHash<CTqDocument*, CTqDocumentCrashInfo> crashInfo;
    QHash<CTqDocument*, QString> activeCommand;
    bool quiescent = true;
    std::vector<const CTqDocument*> suppressed;
    QHash<const CTqDocument*, QWidget*> documentWindows;
    QHash<const CTqDocument*, QWidget*> drawingWindows;
    QHash<const CTqDocument*, QTabBar*> tabBars;

    bool IsValid(const CTqDocument* document) const override;
    void UpdateTrackers(CTqDocument* document, QEvent* event) override;
    OdResBufPtr SendCommand(bool commandParser, CTqDocument* document,
                            const CTqSystemServices::CTqExpressionParserData* settings,
                            OdResBufPtr chain) override;
    bool ProcessNextInputToken(CTqDocument* document) override;
    bool GetCrashInfo(const CTqDocument* document, CTqDocumentCrashInfo& info) const override;
    bool GetActiveCommandName(const CTqDocument* document, CTqString& name) const override;
    bool SaveHistory(CTqDocument* document, const CTqString& path) override;
    bool IsCommandOutputSuppressed(const CTqDocument* document) const override;
    bool IsQuiescent(const CTqDocument*) const override { return quiescent; }
    QWidget* GetDocumentWindow(const CTqDocument* document) const override
    {
        // QHash::value gives a null pointer for an unknown document, so a document has no window
        // until a test enters one. The overall window and the tab bar behave alike.
        return documentWindows.value(document);
    }
    QWidget* GetOverallWindow(const CTqDocument* document) const override
    {
        return drawingWindows.value(document);
    }
    QTabBar* GetTabBar(const CTqDocument* document) const override
    {
        return tabBars.value(document);
    }
};

// Host variables whose log-file and temporary folders the test chooses.
class TestHostServices : public CTqHostAppVariables
{
public:
    OdString logFolder;
    OdString tempFolder;
    OdString profileName = OdString(L"Default");

    OdString getLOGFILEPATH() const override { return logFolder; }
    OdString getTEMPPREFIX() const override { return tempFolder; }
    OdString getCPROFILE() const override { return profileName; }
};

// Replaces those base answers that would be null or abort: the document manager, the main frame,
// the host services and the exit request.
class TestSystemServices : public FakeSystemServices
{
public:
    FakeDocumentManager documents;
    // The object lives inside this one, so the pointer returned by GetHostAppServices is good only
    // as long as the services object exists.
    OdStaticRxObject<TestHostServices> host;
    CTqMainFrame* frame = nullptr;

    // Exit codes pile up in call order and the process goes on, so a test can check both the code
    // and the number of requests.
    std::vector<int> exits;

    CTqDocumentManager* GetTqDocumentManager() override { return &documents; }
    CTqMainFrame* GetMainFrame() const override { return frame; }
    void ExitApplication(int code) override { exits.push_back(code); }
    CTqHostAppServices* GetHostAppServices() override { return &host; }
};

// Registers the doubles for one test and removes them afterwards.
class ApplicationFixture : public ::testing::Test
{
protected:
    // A derived fixture with its own SetUp or TearDown has to call these as well, or the global
    // pointers are not set or are left pointing at a destroyed fixture.
    void SetUp() override;
    void TearDown() override;

    TestSystemServices m_services;
    FakeDocumentBridge m_bridge;
};
