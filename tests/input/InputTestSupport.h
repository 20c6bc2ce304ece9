#pragma once
// Shared set-up of the input tests: the program's application object as the Qt
// application with its event filter installed, services that answer the active
// document, TOUCHSCREENMODE and the exiting state, and a parser whose answers the
// test scripts.

#include "../support/NullDocumentManager.h"
#include "../app/FakeSystemServices.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "sysvars/TqHostAppVariables.h"

#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqTracker.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbText.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace inputtest
{

class Documents : public NullDocumentManager
{
public:
    std::vector<CTqDocument*> documents;
    CTqDocument* active = nullptr;

    CTqDocument* GetActiveDocument() const override { return active; }
    unsigned short GetDocumentCount() const override { return (unsigned short)documents.size(); }
    CTqDocument* GetDocumentByIndex(unsigned short index) const override
    {
        return index < documents.size() ? documents[index] : nullptr;
    }
    CTqDocument* SetActiveDocument(CTqDocument* document) override { return active = document; }
    CTqDocument* SetActiveDocument(QWidget*) override { return active; }
    CTqDocument* SetActiveDocumentImpl(CTqDocument* document) override { return active = document; }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { return active; }
    void OnIdle() override {}
};

class HostVariables : public CTqHostAppVariables
{
public:
    bool touchScreen = false;
    bool getTOUCHSCREENMODE() const override { return touchScreen; }
};

class Services : public FakeSystemServices
{
public:
    Documents manager;
    OdStaticRxObject<HostVariables> host;
    bool exiting = false;
    std::vector<QString> written; // Write as is, WriteLine with a leading "\n"

    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
    CTqHostAppServices* GetHostAppServices() override { return &host; }
    bool IsApplicationExiting() const override { return exiting; }
    // The file-name prompt offers the system code page as the default code page.
    OdCodePageId GetSystemCodepage() const override { return CP_ANSI_1252; }
    void SetUserBreak(bool) override {}
    void Write(const CTqString& text, const CTqDocument*) override
    {
        written.push_back(text.toQString());
    }
    void WriteLine(const CTqString& text, const CTqDocument*) override
    {
        written.push_back(QStringLiteral("\n") + text.toQString());
    }
};

class NamedTracker : public CTqTracker
{
public:
    explicit NamedTracker(const wchar_t* name) : m_name(name) {}
    CTqString GetName() const override { return m_name; }

private:
    CTqString m_name;
};

// Each token's answer comes from the next step of the script; a step may run
// further waits of its own before it answers.
class ScriptedParser : public CTqExpressionParser
{
public:
    using Step = std::function<OdResBufPtr()>;
    ScriptedParser(CTqDocument* document) : CTqExpressionParser(document, OdResBufPtr()) {}

    std::deque<Step> steps;
    void ProcessToken(const OdResBufPtr&, OdResBufPtr& result) override
    {
        Step step = steps.front();
        steps.pop_front();
        result = step();
    }
    // Queues a token behind those waiting, answered by the step when it is taken.
    void Queue(Step step);
    // Queues a token and tells the waiting prompt, as TqSendCommand does.
    void Deliver(Step step);
};

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs action once the next wait has begun.
    static void Later(std::function<void()> action);
    // A left press (or release) at (x, y) of the widget, through the application.
    static void Click(QWidget* widget, QEvent::Type type = QEvent::MouseButtonPress, int x = 5,
                      int y = 6);

    std::unique_ptr<CTqDocumentImpl> MakeDocument(short number);
    CTqUserIOImpl* IO() { return document->GetTqUserIOImpl(); }
    // One request: a prompt level, its wait, the level closed.
    OdResBufPtr Wait(bool acceptPress, bool releaseEnds = false, CTqTracker* tracker = nullptr,
                     std::vector<CTqTracker*>* extras = nullptr);

    Services services;
    std::unique_ptr<CTqDocumentImpl> document;
    std::unique_ptr<ScriptedParser> parser;
};

// A new drawing attached to the document on a started CAD library, and a text "ab" as
// a note to edit; all taken away again at the end.
struct DrawingWithNote
{
    explicit DrawingWithNote(CTqDocumentImpl& owner) : document(owner)
    {
        odInitialize(nullptr);
        database = OdDbDatabase::createObject();
        database->initialize();
        document.AttachDatabase(database);
        text = OdDbText::createObject();
        text->setTextString(OdString(L"ab"));
        note = text.get();
    }
    ~DrawingWithNote()
    {
        note.release();
        text.release();
        document.DetachDatabase();
        database = OdDbDatabasePtr();
        odUninitialize();
    }
    DrawingWithNote(const DrawingWithNote&) = delete;
    DrawingWithNote& operator=(const DrawingWithNote&) = delete;

    CTqDocumentImpl& document;
    OdDbDatabasePtr database;
    OdDbTextPtr text;
    OdSmartPtr<OdDbEntity> note;
};

inline int code(const OdResBufPtr& rb)
{
    return rb.isNull() ? 0 : rb->restype();
}

} // namespace inputtest
