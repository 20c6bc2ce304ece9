// The program's document reactor beyond windows: the loaded modules hear of drawings
// attached to and detached from documents, and creating a document starts the
// performance figures afresh.

#include "DocumentsTestSupport.h"

#include "documents/TqDocumentManagerReactorImpl.h"

#include <Tq/CTqModuleEvents.h>
#include <Tq/CTqPerformanceData.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <utility>
#include <vector>

using namespace documentstest;

namespace
{
// Keeps the kind, drawing and value of each event in order of arrival, so a test can check both
// how often a module was told and what it was told.
class RecordingModule : public CTqModule
{
public:
    std::vector<std::pair<int, OdDbDatabase*>> heard;
    std::vector<int> values;
    bool leaveOnEvent = false;
    void OnEvent(int kind, const CTqEventData& data) override
    {
        // The event is stored before the module removes itself, so the one that makes it leave
        // still counts.
        heard.emplace_back(kind, data.m_database);
        values.push_back(data.m_value);
        if (leaveOnEvent)
            CTqModuleEvents::RemoveModule(this);
    }
};

class ProgramReactor : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->AttachDatabase(host.createDatabase(true));
    }
    void TearDown() override
    {
        // Both modules are members of the fixture, so the global module list must drop them before
        // they are destroyed. They are removed whether or not the test added them or they have
        // already left.
        CTqModuleEvents::RemoveModule(&first);
        CTqModuleEvents::RemoveModule(&second);
        document->DetachDatabase();
        document.release();
        DocumentsFixture::TearDown();
    }

    // Called directly by the tests and not registered with a manager, so each call fires exactly
    // one event.
    OdStaticRxObject<CTqDocumentManagerReactorImpl> program;
    OdSmartPtr<CTqDocumentImpl> document;
    RecordingModule first;
    RecordingModule second;
};
} // namespace

TEST_F(ProgramReactor, ModulesHearOfAttachedAndDetachedDrawings)
{
    CTqModuleEvents::AddModule(&first);
    CTqModuleEvents::AddModule(&first);
    // Kept before the events, to compare with the drawing that each event carries.
    OdDbDatabase* drawing = document->GetDatabase();
    program.DatabaseAttached(document.get());
    program.DatabaseDetached(document.get());
    // Kind 3 reports an attached drawing and kind 4 a detached one. Neither has a value to pass,
    // which shows as -1.
    const std::vector<std::pair<int, OdDbDatabase*>> expected = {{3, drawing}, {4, drawing}};
    EXPECT_EQ(first.heard, expected) << "a module added twice is told once";
    EXPECT_EQ(first.values, (std::vector<int>{-1, -1}));
}

TEST_F(ProgramReactor, ModuleLeavingDuringAnEventDoesNotStopTheOthers)
{
    // The first event reaches both modules and the first one leaves during it; the second event
    // reaches only the other. That gives 1 and 2 events, and shows that removal inside the loop
    // skips nobody.
    first.leaveOnEvent = true;
    CTqModuleEvents::AddModule(&first);
    CTqModuleEvents::AddModule(&second);
    program.DatabaseAttached(document.get());
    program.DatabaseAttached(document.get());
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 2u);
    // A removed module is not told again, even inside the firing that removed it.
    second.leaveOnEvent = false;
    CTqModuleEvents::RemoveModule(&second);
    program.DatabaseDetached(document.get());
    EXPECT_EQ(second.heard.size(), 2u);
}

TEST_F(ProgramReactor, CreatingADocumentClearsThePerformanceFigures)
{
    // Stores a figure first, so that the empty result below can only come from the clearing.
    GetPerformanceData()->Set(CTqString(L"open"), 12.5);
    program.DocumentCreateStarted(document.get());
    EXPECT_TRUE(GetPerformanceData()->GetValues().empty());
}
