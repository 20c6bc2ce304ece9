// The document: output capacity, attaching and detaching drawings, closing,
// extents, the run-time class and the document iterator; the reactor list of the
// document manager and the program's own reactor.

#include "DocumentsTestSupport.h"

#include "documents/TqDocumentImplClass.h"
#include "documents/TqDocumentManagerReactorImpl.h"
#include "documents/TqDocumentIteratorImpl.h"

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QTextDocument>
#include <QWidget>

#include <cmath>
#include <limits>

using namespace documentstest;

// The preferred count is held within 25 to 4096: 10 and -3 rise to 25, 5000 falls to 4096, and 500
// passes unchanged. A null pointer means that there is no preference and gives 100.
TEST(DocumentOutput, CapacityIsTheProfilesLineCountWithinBounds)
{
    struct Case
    {
        int preferred;
        int capacity;
    };
    const Case cases[] = {{10, 25}, {25, 25}, {500, 500}, {4096, 4096}, {5000, 4096}, {-3, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(CTqDocumentImpl::OutputCapacity(&c.preferred), c.capacity) << c.preferred;
    EXPECT_EQ(CTqDocumentImpl::OutputCapacity(nullptr), 100);

    CTqDocumentImpl document;
    // This document is built with no fixture around it, and its output gets the same 100 blocks as
    // the null preference above.
    EXPECT_EQ(document.GetOutputContent()->maximumBlockCount(), 100);
    document.GetOutputContent()->setPlainText(QStringLiteral("Command: LINE"));
    // The command history is read back from the output's text document, so text put there shows up
    // in it.
    EXPECT_EQ(document.GetCommandWindowHistory(), CTqString(L"Command: LINE"));
    ASSERT_NE(document.GetDocumentWindow(), nullptr);
    EXPECT_EQ(document.GetOverallWindow()->parentWidget(), document.GetDocumentWindow());
}

// One axis out of order is enough to make the extents invalid: 6 > 5 in x, 6 > 5 in y, and 2 > 1
// in z. Equal corners, a single point, are still valid.
TEST(DocumentExtents, ValidUnlessMinimumExceedsMaximum)
{
    struct Case
    {
        OdGePoint3d low;
        OdGePoint3d high;
        bool valid;
    };
    // Each comparison with NaN is false, so a NaN minimum does not exceed the maximum and counts
    // as valid. A check turned round to ask for minimum <= maximum would reject it and fail this
    // case.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, true},  {{0, 0, 0}, {5, 5, 5}, true},
        {{6, 0, 0}, {5, 5, 5}, false}, {{0, 6, 0}, {5, 5, 5}, false},
        {{0, 0, 2}, {5, 5, 1}, false}, {{nan, 0, 0}, {5, 5, 5}, true},
    };
    // There is no DocumentsFixture here, so the test starts the database library itself before it
    // makes a database.
    odInitialize(nullptr);
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->initialize();
    for (const Case& c : cases)
    {
        // One database serves all the cases, so both corners are set afresh in each round.
        db->setEXTMIN(c.low);
        db->setEXTMAX(c.high);
        EXPECT_EQ(IsExtentsValid(db.get()), c.valid) << c.low.x << ' ' << c.low.z;
    }
    EXPECT_FALSE(IsExtentsValid(nullptr));
}

// The documents made here are never given to the manager; held alone keeps them alive for the
// length of a test.
class DocumentTest : public DocumentsFixture
{
protected:
    // Gives the document its number but does not call OnCreate; a test that needs that step makes
    // the call itself.
    CTqDocumentImpl* add(short number)
    {
        OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->SetTqNumber(number);
        held.push_back(document);
        return document.get();
    }
    std::vector<OdSmartPtr<CTqDocumentImpl>> held;
};

TEST_F(DocumentTest, DocumentOutsideTheManagerFiresNoDatabaseEvents)
{
    CTqDocumentImpl* loose = add(4);
    OdDbDatabasePtr drawing = host.createDatabase(true);
    // A value other than 0 is set first, so that the 0 read after the attach shows that attaching
    // resets it.
    dynamic_cast<CTqDatabase*>(drawing.get())->setDBMOD(5);
    loose->AttachDatabase(drawing);
    // The reactor is registered with the manager, but this document is not one of the manager's,
    // so neither the attach nor the detach is announced.
    EXPECT_TRUE(reactor.events.isEmpty());
    EXPECT_EQ(dynamic_cast<CTqDatabase*>(drawing.get())->getDBMOD(), 0);
    loose->DetachDatabase();
    EXPECT_FALSE(loose->IsDatabaseAttached());
    EXPECT_TRUE(reactor.events.isEmpty());
}

// Closing has to work without an earlier attach: there is no drawing to let go, yet the document
// must still end up invalid.
TEST_F(DocumentTest, OnDestroyWithoutDrawingStillInvalidatesAndClears)
{
    CTqDocumentImpl* document = add(0);
    document->OnCreate();
    document->OnDestroy();
    EXPECT_FALSE(document->IsValid());
    EXPECT_FALSE(document->IsDatabaseAttached());
}

TEST_F(DocumentTest, RunTimeClassIsRegisteredOnceAndRemoved)
{
    CTqDocumentImpl::rxInit();
    // A second registration under the same name is refused by throwing, and the first one must
    // stay usable for the checks below.
    EXPECT_THROW(CTqDocumentImpl::rxInit(), OdError);
    OdRxClass* descriptor = CTqDocumentImpl::desc();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(odrxClassDictionary()->getAt(OdString(L"CTqDocumentImpl")).get(), descriptor);
    CTqDocumentImpl* document = add(0);
    EXPECT_EQ(document->isA(), descriptor);
    EXPECT_EQ(descriptor->appName(), OdString(L"TQARX"));
    EXPECT_EQ(descriptor->dxfName(), OdString(L"CTqDocumentImpl"));
    EXPECT_EQ(descriptor->getClassVersion(), 31);
    // The class has no creator function, so the descriptor cannot make a document; the tests use
    // OdRxObjectImpl instead.
    EXPECT_TRUE(descriptor->create().isNull());
    EXPECT_EQ(descriptor->myParent(), OdRxObject::desc());
    // queryX returns an object with a reference added for the caller. Without the release below,
    // the document's count would never reach zero.
    OdRxObject* found = document->queryX(descriptor);
    EXPECT_NE(found, nullptr);
    if (found != nullptr)
        found->release();

    // Unregistering at the end leaves the process as the test found it. The descriptor pointer
    // must not be used from here on.
    CTqDocumentImpl::rxUninit();
    EXPECT_EQ(CTqDocumentImpl::desc(), nullptr);
    EXPECT_TRUE(odrxClassDictionary()->getAt(OdString(L"CTqDocumentImpl")).isNull());
}

TEST_F(DocumentTest, IteratorWalksInOrderAndSurvivesClosing)
{
    // The manager has no documents at this point, so its iterator is done before the first step.
    OdSmartPtr<CTqDocumentIterator> empty = manager.CreateDocumentIterator();
    EXPECT_TRUE(empty->Done());

    CTqDocumentIteratorImpl::List list = {OdSmartPtr<CTqDocumentImpl>(add(0)),
                                          OdSmartPtr<CTqDocumentImpl>(add(1)),
                                          OdSmartPtr<CTqDocumentImpl>(add(2))};
    OdSmartPtr<CTqDocumentIteratorImpl> iterator = CTqDocumentIteratorImpl::createObject();
    iterator->Init(list);
    QList<int> seen;
    for (; !iterator->Done(); iterator->Step())
        seen << iterator->Document()->GetTqNumber();
    EXPECT_EQ(seen, QList<int>({0, 1, 2}));

    iterator->Seek(list[1].get());
    EXPECT_EQ(iterator->Document(), list[1].get());
    // A document that is not in the list moves the walk to its end, where Document() gives null,
    // instead of leaving it at the previous place.
    CTqDocumentImpl stranger(9);
    iterator->Seek(&stranger);
    EXPECT_TRUE(iterator->Done());
    EXPECT_EQ(iterator->Document(), nullptr);
    // The walk holds its own copy: emptying the list leaves it intact.
    list.clear();
    iterator->Start();
    EXPECT_EQ(iterator->Document()->GetTqNumber(), 0);
}

// --- reactors -------------------------------------------------------------------

TEST_F(DocumentTest, ReactorAddedTwiceIsCalledOnce)
{
    // The fixture has already added this reactor, so this is the second time; a list that took it
    // twice would record the event twice.
    manager.AddReactor(&reactor);
    // The recorder writes a null document as "-".
    manager.Fire_DocumentCreated(nullptr);
    EXPECT_EQ(reactor.events, QStringList({"Created:-"}));
}

TEST_F(DocumentTest, ReactorRemovingItselfIsNotCalledAgainAndAddedOnesWaitForNextFiring)
{
    // These reactors live on the stack and are not freed by reference counting, so they must
    // outlast their place in the manager's list.
    OdStaticRxObject<RecordingReactor> second;
    OdStaticRxObject<RecordingReactor> late;
    manager.AddReactor(&second);
    // While Created is being fired, the first reactor removes itself and second, adds late, and
    // fires BecameCurrent from within. This covers changes to the list both for the firing under
    // way and for a nested one.
    reactor.onCreated = [&](CTqDocument*)
    {
        manager.RemoveReactor(&reactor);
        manager.RemoveReactor(&second);
        manager.AddReactor(&late);
        // A nested firing sees the list as it is now.
        manager.Fire_DocumentBecameCurrent(nullptr);
    };
    manager.Fire_DocumentCreated(nullptr);
    // The reactor has only its own Created, since it was off the list before the nested firing.
    // second was on the list when the outer firing began but was removed before its turn, so it
    // hears nothing. late hears the nested event but not the outer one.
    EXPECT_EQ(reactor.events, QStringList({"Created:-"}));
    EXPECT_TRUE(second.events.isEmpty());
    EXPECT_EQ(late.events, QStringList({"BecameCurrent:-"}));

    // The callback refers to locals of this test, so it is cleared before they go.
    reactor.onCreated = nullptr;
    manager.Fire_DocumentCreated(nullptr);
    EXPECT_EQ(reactor.events.size(), 1);
    EXPECT_EQ(late.events, QStringList({"BecameCurrent:-", "Created:-"}));
    manager.RemoveReactor(&late);
}

TEST_F(DocumentTest, ThrowingReactorRestoresTheFiringDepth)
{
    // It overrides just DocumentActivated, so it still takes other events as a plain recorder
    // would.
    struct Throwing : RecordingReactor
    {
        void DocumentActivated(CTqDocument*) override { throw OdError(eInvalidInput); }
    };
    OdStaticRxObject<Throwing> thrower;
    manager.AddReactor(&thrower);
    EXPECT_THROW(manager.Fire_DocumentActivated(nullptr), OdError);
    manager.RemoveReactor(&thrower);
    // The outermost firing compacts again, so the removed entry is gone and the
    // remaining reactor still hears events.
    manager.Fire_DocumentCreated(nullptr);
    // The reactor stands before the thrower in the list, so it heard Activated before the
    // exception ended that firing.
    EXPECT_EQ(reactor.events, QStringList({"Activated:-", "Created:-"}));
}

// --- the program's own reactor --------------------------------------------------

TEST_F(DocumentTest, ProgramReactorKeepsTheDrawingAreaUsable)
{
    OdStaticRxObject<CTqDocumentManagerReactorImpl> program;
    CTqDocumentImpl* document = add(0);
    // The holder plays the window around the document window: activation and deactivation act on
    // the enabled state of the document window's parent, which is why one is needed here.
    QWidget holder;
    document->GetDocumentWindow()->setParent(&holder);
    // Disabled first, so that the check after DocumentCreated shows a real change.
    document->GetOverallWindow()->setEnabled(false);

    program.DocumentCreated(document);
    EXPECT_TRUE(document->GetOverallWindow()->isEnabled());
    EXPECT_EQ(document->GetOverallWindow()->cursor().shape(), Qt::BlankCursor);

    program.DocumentToBeDeactivated(document);
    EXPECT_FALSE(holder.isEnabled());
    program.DocumentActivated(document);
    EXPECT_TRUE(holder.isEnabled());
    // A QWidget deletes its children when it goes. The document window is taken out first, because
    // the document, which lives on in held, still uses it.
    document->GetDocumentWindow()->setParent(nullptr);
    // A null document must be accepted without effect.
    program.DocumentCreated(nullptr);
}
