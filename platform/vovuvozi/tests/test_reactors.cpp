// Reactor bases: events do nothing unless overridden, run-time class registration,
// and the editor reactor's veto flags.

#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqEditorReactor.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdStaticRxObject.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

namespace
{

// Drives the reactor base classes and checks what they do when nobody overrides them. The fixture
// registers both reactor classes before each test and unregisters them in reverse order
// afterwards. Reactors are locals built through OdStaticRxObject, so they are gone before TearDown
// removes their classes. One test counts a single overridden event, and the others query the
// run-time type and read the veto flags.
class CreatedCounter : public CTqDocumentManagerReactor
{
public:
    void DocumentCreated(CTqDocument*) override { ++created; }
    int created = 0;
};

class Reactors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTqDocumentManagerReactor::rxInit();
        CTqEditorReactor::rxInit();
    }
    void TearDown() override
    {
        CTqEditorReactor::rxUninit();
        CTqDocumentManagerReactor::rxUninit();
        standin::resetAll();
    }
};

} // namespace

TEST_F(Reactors, DocumentEventsDefaultToNothing)
{
    OdStaticRxObject<CreatedCounter> reactor;
    CTqDocumentManagerReactor& base = reactor;
    // Calls go through the base reference, so these reach the inherited bodies and need only
    // return, even for a null document. DocumentCreated alone lands in the override, hence a count
    // of exactly 1.
    base.DocumentCreateStarted(nullptr);
    base.DocumentDestroyed(nullptr, CTqString(L"a.dxf"));
    base.DocumentPreOpen(nullptr, CTqString(L"a.dxf"), 30, 0);
    base.DocumentActivationModified(true);
    base.DocumentCreated(nullptr);
    EXPECT_EQ(reactor.created, 1);
}

TEST_F(Reactors, ClassesRegisterUnderTheirNames)
{
    ASSERT_NE(CTqDocumentManagerReactor::desc(), nullptr);
    EXPECT_EQ(OdString(CTqDocumentManagerReactor::desc()->name()),
              OdString(L"CTqDocumentManagerReactor"));
    OdStaticRxObject<CreatedCounter> reactor;
    // CreatedCounter registers no class of its own, so its type answers come from the base it
    // derives from.
    EXPECT_TRUE(reactor.isKindOf(CTqDocumentManagerReactor::desc()));
    EXPECT_FALSE(reactor.isKindOf(CTqEditorReactor::desc()));
    EXPECT_FALSE(CTqDocumentManagerReactor::cast(&reactor).isNull());
}

TEST_F(Reactors, VetoTakesEffectOnlyWhileAllowed)
{
    OdStaticRxObject<CTqEditorReactor> reactor;
    // The first veto() leaves the flags at 0. After kMayVeto is set, the same call adds kVetoed
    // and keeps kMayVeto.
    reactor.veto();
    EXPECT_EQ(reactor.GetVetoFlags(), 0);
    reactor.SetVetoFlags(CTqEditorReactor::kMayVeto);
    reactor.veto();
    EXPECT_EQ(reactor.GetVetoFlags(), CTqEditorReactor::kMayVeto | CTqEditorReactor::kVetoed);
    reactor.mainFrameCreated(nullptr);
    reactor.beginSaveEx(nullptr, CTqString(L"x.dxf"), CTqFileData::kDXF, 31);
}
