// The program's editor class: creation through its run-time class, the hand-over
// of the library editor's reactors and the veto window.

#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>
#include <Tq/CTqEditorReactor.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

namespace
{

// A drawing-event reactor that also answers as an application editor reactor,
// as the program's editor reactor does.
class TestReactor : public OdEditorReactor
{
public:
    // Answers for CTqEditorReactor by returning the embedded member instead of this object, so one
    // reactor added to an editor serves both interfaces. Any other class, and a null one, goes to
    // the base lookup.
    OdRxObject* queryX(const OdRxClass* pClass) const override
    {
        if (pClass && pClass == CTqEditorReactor::desc())
        {
            // The count goes up before the pointer is handed out, to balance the release made by
            // whoever receives it.
            m_application.addRef();
            return &m_application;
        }
        return OdEditorReactor::queryX(pClass);
    }
    void sysVarChanged(OdDbDatabase*, const OdString&) override { ++changes; }

    CTqEditorReactor& application() { return m_application; }
    int changes = 0;

private:
    // Mutable because queryX is const but hands out a non-const pointer. The object is part of the
    // reactor, so it lives exactly as long as the reactor does.
    mutable OdStaticRxObject<CTqEditorReactor> m_application;
};

using TestReactorPtr = OdSmartPtr<TestReactor>;

TestReactorPtr newReactor()
{
    return OdRxObjectImpl<TestReactor>::createObject();
}

class Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library must be up before a class is registered. CTqEditor is left out here because
        // one test needs it unregistered; the others call its rxInit themselves.
        odInitialize(nullptr);
        CTqEditorReactor::rxInit();
    }
    void TearDown() override
    {
        // desc() is null when a test ended before registering the class, and then there is nothing
        // to undo. Classes go in reverse order, before the library itself.
        if (CTqEditor::desc())
            CTqEditor::rxUninit();
        CTqEditorReactor::rxUninit();
        odUninitialize();
        standin::resetAll();
    }
};

TEST_F(Editor, CreatedThroughItsRegisteredClassOnly)
{
    // FAIL() records the failure and returns, so only an exception from createObject() reaches the
    // handler.
    try
    {
        CTqEditor::createObject();
        FAIL() << "created without a registered class";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }
    CTqEditor::rxInit();
    CTqEditorPtr editor = CTqEditor::createObject();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isKindOf(OdEditorImpl::desc()));
}

TEST_F(Editor, ReactorsMoveOverAndBackWithoutDoubleEvents)
{
    CTqEditor::rxInit();
    OdEditorImplPtr library = odedEditor();
    CTqEditorPtr editor = CTqEditor::createObject();
    TestReactorPtr first = newReactor();
    TestReactorPtr second = newReactor();
    library->addReactor(first);
    library->addReactor(second);
    // Taken after both reactors joined the library editor, so their command-event forwarders are
    // already in this count.
    const unsigned forwarders = odedRegCmds()->reactors().size();

    // Both editors then fire the same event, yet each reactor may count only one. A reactor left
    // in the library as well would reach 2.
    editor->CopyFrom(library);
    library->fire_sysVarChanged(nullptr, OdString(L"CLAYER"));
    editor->fire_sysVarChanged(nullptr, OdString(L"CLAYER"));
    EXPECT_EQ(first->changes, 1);
    EXPECT_EQ(second->changes, 1);
    // One command-event forwarder per reactor, not one per editor.
    EXPECT_EQ(odedRegCmds()->reactors().size(), forwarders);

    // The reactors are copied back before the editor is emptied. Again both editors fire and only
    // one delivery may arrive, taking each count from 1 to 2.
    editor->CopyTo(library);
    editor->Clear();
    editor->fire_sysVarChanged(nullptr, OdString(L"CLAYER"));
    library->fire_sysVarChanged(nullptr, OdString(L"CLAYER"));
    EXPECT_EQ(first->changes, 2);
    EXPECT_EQ(second->changes, 2);
    EXPECT_EQ(odedRegCmds()->reactors().size(), forwarders);

    library->removeReactor(first);
    library->removeReactor(second);
}

TEST_F(Editor, VetoWindow)
{
    CTqEditor::rxInit();
    CTqEditorPtr editor = CTqEditor::createObject();
    TestReactorPtr quiet = newReactor();
    TestReactorPtr vetoing = newReactor();
    TestReactorPtr late = newReactor();
    editor->addReactor(quiet);
    editor->addReactor(vetoing);
    editor->addReactor(late);

    // Outside the window a veto does not take.
    vetoing->application().veto();
    EXPECT_FALSE(editor->IsVeto());

    editor->AllowVeto();
    for (const auto& r : {quiet, vetoing, late})
        EXPECT_EQ(r->application().GetVetoFlags(), CTqEditorReactor::kMayVeto);
    // Two of the three reactors veto. One IsVeto() call must report it and also reset all three
    // flags, including that of the reactor after the first veto, so the next call answers false.
    vetoing->application().veto();
    late->application().veto();
    EXPECT_TRUE(editor->IsVeto());
    for (const auto& r : {quiet, vetoing, late})
        EXPECT_EQ(r->application().GetVetoFlags(), 0);
    EXPECT_FALSE(editor->IsVeto());

    editor->Clear();
}

} // namespace
