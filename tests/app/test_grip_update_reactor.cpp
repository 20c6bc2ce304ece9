// Which command ends empty the main selection set: the outermost command that keeps
// no selection, also when LISP runs it, but not a command that LISP registered.

#include "AddOnTestSupport.h"

#include "commands/TqCommandContextImpl.h"
#include "documents/TqGripUpdateReactorImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{

class Command : public OdEdCommand
{
public:
    OdString group{L"GRIPTESTS"};
    OdString name;
    OdInt32 commandFlags = 0;

    const OdString groupName() const override { return group; }
    const OdString globalName() const override { return name; }
    OdInt32 flags() const override { return commandFlags; }
    void execute(OdEdCommandContext*) override {}
};

class Context : public CTqCommandContextImpl
{
public:
    CTqString GetActiveCommandName() const override { return CTqString(L""); }
    CTqDocument* GetTqDocument() override { return nullptr; }
    const CTqDocument* GetTqDocument() const override { return nullptr; }
    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return nullptr; }
    bool IsScriptActive() const override { return false; }
};

OdSmartPtr<Command> addCommand(const wchar_t* name, OdInt32 flags,
                               const wchar_t* group = L"GRIPTESTS")
{
    OdSmartPtr<Command> command = OdRxObjectImpl<Command>::createObject();
    command->name = name;
    command->group = group;
    command->commandFlags = flags;
    odedRegCmds()->addCommand(command.get());
    return command;
}

} // namespace

TEST(GripUpdateReactor, ClearsSelectionAfterOutermostCommandsThatKeepNone)
{
    odInitialize(nullptr);
    const OdSmartPtr<Command> plain = addCommand(L"GRIPPLAIN", 0);
    const OdSmartPtr<Command> keeps = addCommand(L"GRIPKEEPS", OdEdCommand::kKeepSelection);
    const OdSmartPtr<Command> lisp = addCommand(L"C:GRIPLISP", 0, L"TQ_LISP_1");

    struct Case
    {
        const char* label;
        std::initializer_list<const wchar_t*> tokens;
        const Command* ended;
        bool clears;
    };
    const Case cases[] = {
        {"outermost command", {L"GRIPPLAIN"}, plain.get(), true},
        {"keeps the selection", {L"GRIPKEEPS"}, keeps.get(), false},
        {"nested command", {L"GRIPPLAIN", L"GRIPPLAIN"}, plain.get(), false},
        {"command run from LISP", {L"(command)", L"GRIPPLAIN"}, plain.get(), true},
        {"LISP-registered command", {L"C:GRIPLISP"}, lisp.get(), false},
        {"token naming no command", {L"NOSUCHGRIP"}, plain.get(), false},
        {"no token", {}, plain.get(), false},
        {"no command", {L"GRIPPLAIN"}, nullptr, false},
    };
    for (const Case& c : cases)
    {
        OdStaticRxObject<Context> context;
        for (const wchar_t* text : c.tokens)
            context.PushToken(CTqCommandToken(CTqString(text), nullptr));
        EXPECT_EQ(CTqGripUpdateReactorImpl::ClearsSelection(c.ended, &context), c.clears)
            << c.label;
    }
    odedRegCmds()->removeGroup(OdString(L"GRIPTESTS"));
    odedRegCmds()->removeGroup(OdString(L"TQ_LISP_1"));
}

using addontest::RegistryFixture;

TEST_F(RegistryFixture, GripUpdateEmptiesTheDocumentsMainSetAfterACommand)
{
    addontest::TestDocument document(log, newDrawing());
    CTqDocumentImpl* impl = document.document.get();
    CTqMainSelectionSet* selection = impl->GetTqMainSelectionSet();
    ASSERT_NE(selection, nullptr);
    OdDbDatabase* db = impl->GetDatabase();
    OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
        db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    const OdDbObjectId id = space->appendOdDbEntity(line.get());
    line.release();
    space.release();

    const OdSmartPtr<Command> plain = addCommand(L"GRIPPLAIN", 0);
    const OdSmartPtr<Command> keeps = addCommand(L"GRIPKEEPS", OdEdCommand::kKeepSelection);
    OdStaticRxObject<CTqGripUpdateReactorImpl> reactor;
    OdArray<OdDbObjectId> ids;
    ids.push_back(id);

    struct Case
    {
        const wchar_t* token;
        const Command* command;
        bool empties;
    };
    for (const Case& c : {Case{L"GRIPKEEPS", keeps.get(), false}, Case{L"GRIPPLAIN", plain.get(), true}})
    {
        selection->SetIdArray_obsolete(ids, false, false);
        impl->PushToken(CTqCommandToken(CTqString(c.token), nullptr));
        reactor.commandEnded(const_cast<Command*>(c.command), impl);
        impl->PopToken();
        EXPECT_EQ(selection->IsEmpty(), c.empties) << CTqString(c.token).toQString().toStdString();
    }
    odedRegCmds()->removeGroup(OdString(L"GRIPTESTS"));
}
