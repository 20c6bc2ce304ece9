#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorImpl.h>

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/TqRootExtension.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
class LoggingEditorReactor : public OdEditorReactor
{
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onSysVarChanged;

    void note(const std::string& event) { log->push_back(name + ":" + event); }
    void sysVarWillChange(OdDbDatabase*, const OdString& var) override
    {
        note("will " + std::string(OdAnsiString(var).c_str()));
    }
    void sysVarChanged(OdDbDatabase*, const OdString& var) override
    {
        note("changed " + std::string(OdAnsiString(var).c_str()));
        if (onSysVarChanged)
            onSysVarChanged();
    }
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { note("start"); }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { note("ended"); }
    void beginClose(OdDbDatabase*) override { note("close"); }
    void modelessOperationWillStart(const OdString&) override { note("modeless"); }
};

class PlainReactor : public OdRxEventReactor
{
public:
    std::vector<std::string>* log = nullptr;
    void sysVarChanged(OdDbDatabase*, const OdString&) override { log->push_back("plain:changed"); }
};

class Command : public OdEdCommand
{
public:
    const OdString groupName() const override { return OdString(L"G"); }
    const OdString globalName() const override { return OdString(L"X"); }
    void execute(OdEdCommandContext*) override {}
};

class Editor : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }

    OdSmartPtr<LoggingEditorReactor> makeReactor(const char* name)
    {
        OdSmartPtr<LoggingEditorReactor> r = OdRxObjectImpl<LoggingEditorReactor>::createObject();
        r->name = name;
        r->log = &log;
        return r;
    }

    std::vector<std::string> log;
};

TEST_F(Editor, RegisteredUnderBothNamesAtStart)
{
    OdEditorImplPtr editor = odedEditor();
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(odrxSysRegistry()->getAt(OdString(L"OdEditor")).get(),
              odrxSysRegistry()->getAt(OdString(L"OdRxEvent")).get());
    EXPECT_TRUE(editor->isKindOf(OdEditor::desc()));
    odUninitialize();
    EXPECT_TRUE(odedEditor().isNull());
}

TEST_F(Editor, ObjectOfAnotherClassRaisesNotThatKindOfClass)
{
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), OdResBuf::newRb(OdResBuf::kRtShort, 1));
    try
    {
        odedEditor();
        FAIL() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
    }
}

TEST_F(Editor, FirersWalkACopyWhenAReactorRemovesItself)
{
    OdEditorImplPtr editor = odedEditor();
    auto first = makeReactor("a");
    auto second = makeReactor("b");
    auto third = makeReactor("c");
    for (auto* r : {first.get(), second.get(), third.get()})
        editor->addReactor(r);
    editor->addReactor(first); // twice: still once
    // b removes itself and a; the editor's list holds the only reference to b, so
    // only the firer's counted copy keeps b alive until its call returns.
    LoggingEditorReactor* rawB = second.get();
    rawB->onSysVarChanged = [&editor, rawB, &first]
    {
        editor->removeReactor(rawB);
        editor->removeReactor(first);
        EXPECT_EQ(rawB->numRefs(), 1);
    };
    second.release();

    editor->fire_sysVarChanged(nullptr, OdString(L"CLAYER"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:changed CLAYER", "b:changed CLAYER",
                                             "c:changed CLAYER"}));
    log.clear();
    editor->fire_sysVarWillChange(nullptr, OdString(L"ORTHOMODE"));
    EXPECT_EQ(log, (std::vector<std::string>{"c:will ORTHOMODE"}));
}

TEST_F(Editor, EditorOnlyEventsSkipPlainReactors)
{
    OdEditorImplPtr editor = odedEditor();
    OdSmartPtr<PlainReactor> plain = OdRxObjectImpl<PlainReactor>::createObject();
    plain->log = &log;
    auto editorReactor = makeReactor("e");
    editor->addReactor(plain);
    editor->addReactor(editorReactor);
    editor->fire_beginClose(nullptr);
    editor->fire_modelessOperationWillStart(OdString(L"x"));
    editor->fire_sysVarChanged(nullptr, OdString(L"V"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"e:close", "e:modeless", "plain:changed", "e:changed V"}));
}

class VetoByReactor : public CTqRootExtension
{
public:
    int editorReactorsSeen = 0;
    bool IsVeto(const OdEdCommandStackReactorArray& reactors) override
    {
        editorReactorsSeen = 0;
        for (const auto& r : reactors)
        {
            if (OdEditorReactorPtr(r.get()).get())
                ++editorReactorsSeen;
        }
        return false;
    }
};

TEST_F(Editor, ForwarderPassesCommandEventsAndAnswersQueryX)
{
    OdEditorImplPtr editor = odedEditor();
    auto editorReactor = makeReactor("e");
    OdSmartPtr<PlainReactor> plain = OdRxObjectImpl<PlainReactor>::createObject();
    plain->log = &log;
    editor->addReactor(editorReactor);
    editor->addReactor(plain);

    const OdEdCommandStackReactorArray reactors = odedRegCmds()->reactors();
    ASSERT_EQ(reactors.size(), 1u) << "only editor reactors get a forwarder";
    OdEditorReactorPtr found(reactors[0].get());
    EXPECT_EQ(found.get(), editorReactor.get());

    VetoByReactor hook;
    SetTqRootExtension(&hook);
    OdSmartPtr<Command> cmd = OdRxObjectImpl<Command>::createObject();
    odedRegCmds()->executeCommand(cmd, nullptr);
    SetTqRootExtension(nullptr);
    EXPECT_EQ(hook.editorReactorsSeen, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"e:start", "e:ended"}));

    editor->removeReactor(editorReactor);
    EXPECT_EQ(odedRegCmds()->reactors().size(), 0u);
}
} // namespace
