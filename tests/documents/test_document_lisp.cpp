// The document's LISP engine over the document's life: made at the first attach,
// kept when another drawing is attached, shut down and handed back when the
// document goes; ERRNO of its drawing; the document's LISP command group leaves when
// it closes.

#include "DocumentsTestSupport.h"
#include "../app/FakeLispEngine.h"

#include "commands/TqLISPKernelImpl.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqDatabase.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <memory>

using namespace documentstest;

namespace
{

// Puts a fake LISP module into the services. It gives out the fixture's own engine and records
// what is made, called and released, so the tests can check the order.
class DocumentLispTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        module.engine = &engine;
        services.lispModule = &module;
    }
    OdDbDatabasePtr drawing() { return host.createDatabase(true); }

    fakelisp::RecordingEngine engine;
    fakelisp::EngineModule module;
};

TEST_F(DocumentLispTest, EngineIsMadeOnceAndHandedBackAfterItsShutDown)
{
    // Kept in a unique_ptr so that the test can destroy the document at a chosen point and then
    // read the engine's record.
    auto document = std::make_unique<CTqDocumentImpl>(short(1));
    // Building the document does not make an engine; the first attach does.
    EXPECT_EQ(document->GetTqLISP(), nullptr);
    EXPECT_EQ(module.created, 0);

    document->AttachDatabase(drawing());
    EXPECT_EQ(module.created, 1);
    EXPECT_EQ(document->GetTqLISP(), &engine);
    // The engine is given the document's own kernel, compared through the base class pointer that
    // the engine stores.
    EXPECT_EQ(engine.kernel, static_cast<CTqLISPKernel*>(document->GetLISPProcessor()));
    EXPECT_EQ(document->GetLISPProcessor()->GetTqAPI(),
              static_cast<CTqAPI*>(document->GetTqAPIImpl()));

    // Another drawing, also after the document was left without one, keeps the engine.
    document->AttachDatabase(drawing());
    document->DetachDatabase();
    document->AttachDatabase(drawing());
    EXPECT_EQ(module.created, 1);
    EXPECT_EQ(document->GetTqLISP(), &engine);

    document->GetLISPProcessor()->RunStartup();
    document.reset();
    // Three attaches give a single "attach", since the engine was kept. Its shutdown must come
    // before its release, because a released engine can no longer be called.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"attach", "startup", "shutdown", "released"}));
    EXPECT_EQ(module.released, std::vector<CTqLISP*>{&engine});
}

TEST_F(DocumentLispTest, ADocumentThatNeverHadADrawingHasNoEngine)
{
    {
        CTqDocumentImpl document(1);
        // With no engine made, running the startup has to be harmless.
        document.GetLISPProcessor()->RunStartup();
    }
    EXPECT_EQ(module.created, 0);
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(module.released.empty());
}

TEST_F(DocumentLispTest, ErrnoOfTheDrawingAnd74WithoutOne)
{
    CTqDocumentImpl document(1);
    CTqLISPKernelImpl* lisp = document.GetLISPProcessor();
    // With no drawing there is nowhere to keep the 5, so it is dropped and reading gives 74.
    lisp->SetZVERRNO(5);
    EXPECT_EQ(lisp->GetZVERRNO(), 74);

    document.AttachDatabase(drawing());
    lisp->SetZVERRNO(7);
    EXPECT_EQ(lisp->GetZVERRNO(), 7);
    EXPECT_EQ(dynamic_cast<CTqDatabase*>(document.GetDatabase())->getERRNO(), 7);
    document.DetachDatabase();
    // The 7 stayed with the detached drawing, so reading gives 74 again.
    EXPECT_EQ(lisp->GetZVERRNO(), 74);
}

TEST_F(DocumentLispTest, ClosingRemovesTheLispCommandGroup)
{
    OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    document->SetTqNumber(4);
    document->AttachDatabase(drawing());
    // Registered in lower case and looked up below in upper case.
    document->GetLISPProcessor()->ZVCO_RegisterCmd(L"first", 0);
    document->GetLISPProcessor()->ZVCO_RegisterCmd(L"second", 0);
    // The group name is taken while the document is still valid, since the look-ups after
    // OnDestroy need it.
    const OdString group(CTqCommand::GetLISPGroupName(document.get()));
    // Shows that the command was there before the close; without this, the null results below
    // would prove nothing.
    ASSERT_FALSE(odedRegCmds()->lookupCmd(OdString(L"FIRST"), 3, group).isNull());

    document->OnDestroy();
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"FIRST"), 3, group).isNull());
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"SECOND"), 3, group).isNull());
    EXPECT_FALSE(document->IsValid());
}

} // namespace
