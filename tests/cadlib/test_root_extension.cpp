// The root hook's command veto: the application editor reactors among the command
// stack's reactors may veto a starting command, which is then cancelled and not run;
// other reactors are left alone and every mark is cleared again.

#include "../support/ApplicationStackReactor.h"
#include "../support/ProgramEditor.h"
#include "cadlib/TqRootExtensionImpl.h"

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqEditorReactor.h>

#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEdCommandStackReactor.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

class Command : public OdEdCommand
{
public:
    int runs = 0;
    const OdString groupName() const override { return OdString(L"TEST"); }
    const OdString globalName() const override { return OdString(L"VETOED"); }
    void execute(OdEdCommandContext*) override { ++runs; }
};

// An application's command-stack reactor that vetoes at the command's start when told to.
class StackReactor : public ApplicationStackReactor
{
public:
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override
    {
        flagsAtStart = application.GetVetoFlags();
        if (vetoes)
            application.veto();
    }
    void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { ++cancelled; }

    bool vetoes = false;
    unsigned char flagsAtStart = 0;
    int cancelled = 0;
};

// Hears the command events without being an application reactor.
class PlainReactor : public OdEdCommandStackReactor
{
public:
    void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { ++cancelled; }
    int cancelled = 0;
};

class RootExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        editor.emplace();
        SetTqRootExtension(&hook);
        command = OdRxObjectImpl<Command>::createObject();
        odedRegCmds()->addCommand(command.get());
        odedRegCmds()->addReactor(&first);
        odedRegCmds()->addReactor(&plain);
        odedRegCmds()->addReactor(&second);
    }
    void TearDown() override
    {
        odedRegCmds()->removeReactor(&second);
        odedRegCmds()->removeReactor(&plain);
        odedRegCmds()->removeReactor(&first);
        odedRegCmds()->removeGroup(OdString(L"TEST"));
        SetTqRootExtension(nullptr);
        editor.reset();
        odUninitialize();
    }

    void run() { odedRegCmds()->executeCommand(command.get(), nullptr); }

    CTqRootExtensionImpl hook;
    std::optional<ProgramEditor> editor;
    OdSmartPtr<Command> command;
    OdStaticRxObject<StackReactor> first;
    OdStaticRxObject<PlainReactor> plain;
    OdStaticRxObject<StackReactor> second;
};

} // namespace

TEST_F(RootExtensionTest, AVetoOfAnyApplicationReactorCancelsTheCommand)
{
    struct Case
    {
        bool firstVetoes;
        bool secondVetoes;
        bool cancelled;
    };
    const Case cases[] = {
        {false, false, false},
        {false, true, true},
        {true, false, true},
        {true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.firstVetoes) + "/" + std::to_string(c.secondVetoes));
        first.vetoes = c.firstVetoes;
        second.vetoes = c.secondVetoes;
        first.cancelled = second.cancelled = plain.cancelled = 0;
        command->runs = 0;

        run();

        // Both application reactors were allowed to veto before the command started.
        EXPECT_EQ(first.flagsAtStart, CTqEditorReactor::kMayVeto);
        EXPECT_EQ(second.flagsAtStart, CTqEditorReactor::kMayVeto);
        EXPECT_EQ(command->runs, c.cancelled ? 0 : 1);
        EXPECT_EQ(plain.cancelled, c.cancelled ? 1 : 0);
        // The window is closed again for every application reactor.
        EXPECT_EQ(first.application.GetVetoFlags(), 0);
        EXPECT_EQ(second.application.GetVetoFlags(), 0);
    }
}

TEST_F(RootExtensionTest, WithoutTheProgramsEditorNoReactorMayVeto)
{
    odrxSysRegistry()->remove(OdString(L"OdEditor"));
    first.vetoes = true;

    run();

    EXPECT_EQ(first.flagsAtStart, 0);
    EXPECT_EQ(command->runs, 1);
    EXPECT_EQ(first.cancelled, 0);
}
