// The editor's own events and veto window, and the application's editor reactor:
// ortho against polar tracking across every open drawing, attaches, undo records
// named after commands, the pick set at a command's start, the display after it,
// LISP evaluations, the title after a save, and where translation catalogues are
// read from.

#include "DocumentsTestSupport.h"
#include "../support/ApplicationStackReactor.h"

#include "api/KSXWrapper.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqEditorReactorImpl.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDocumentWindow.h"

#include <TqRenderBase/CTqDeviceReactor.h>

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqEditorReactor.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEdCommandStackReactor.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <algorithm>

using namespace documentstest;

namespace
{

using StackReactor = ApplicationStackReactor;

// Records the application events it hears; may remove a reactor while told.
class ListeningReactor : public OdEditorReactor
{
public:
    // Receives the application events on behalf of the reactor that holds it. Both handlers write
    // into the owner's shared list, so entries from several reactors end up in one sequence and
    // their order can be checked.
    class Application : public CTqEditorReactor
    {
    public:
        // Set by the ListeningReactor constructor. The handlers follow it, and the owner's heard
        // list, without a check, so both must be set before the first event is fired.
        ListeningReactor* owner = nullptr;
        void mainFrameCreated(QWidget*) override
        {
            *owner->heard << owner->name + QStringLiteral(":frame");
            // Runs after the entry is written, so a handler that changes the editor's reactor list
            // cannot disturb the record of its own call.
            if (owner->onEvent)
                owner->onEvent();
        }
        // Writes the arguments as one text, so a single comparison covers them: reactor "a" saving
        // x.dxf as kDXF with version 31 gives "a:save|x.dxf|1|31".
        void beginSaveEx(CTqDatabase*, const CTqString& name, CTqFileData::FileType type,
                         int version) override
        {
            *owner->heard << QStringLiteral("%1:save|%2|%3|%4")
                                 .arg(owner->name, name.toQString())
                                 .arg(int(type))
                                 .arg(version);
        }
    };

    ListeningReactor() { application.owner = this; }
    // Joins the two reactor interfaces: a plain editor reactor answers a query for
    // CTqEditorReactor with its application part, and other classes go to the base. This is how an
    // editor that holds OdEditorReactor pointers can reach the application events.
    OdRxObject* queryX(const OdRxClass* pClass) const override
    {
        if (pClass != nullptr && pClass == CTqEditorReactor::desc())
        {
            // queryX hands out a counted reference that the caller releases, so the count is
            // raised before the pointer is returned.
            application.addRef();
            return &application;
        }
        return OdEditorReactor::queryX(pClass);
    }

    QString name;
    QStringList* heard = nullptr;
    // Optional; when it is empty, mainFrameCreated only records. beginSaveEx does not call it.
    std::function<void()> onEvent;
    // Mutable because queryX is const yet returns a non-const pointer to this member.
    mutable OdStaticRxObject<Application> application;
};

// The global and local names differ by the underscore, so a test can tell from an undo record's
// name which form was used.
class EditorReactorCommand : public OdEdCommand
{
public:
    OdInt32 commandFlags = 0;
    const OdString groupName() const override { return OdString(L"TEST"); }
    const OdString globalName() const override { return OdString(L"_LINE"); }
    const OdString localName() const override { return OdString(L"LINE"); }
    OdInt32 flags() const override { return commandFlags; }
    void execute(OdEdCommandContext*) override {}
};

// A main frame that is a Qt object, so that events can be posted to it.
class FrameObject : public QObject, public cadlibtest::MainFrame
{
public:
    QList<int> received;
    CTqDocument* document = nullptr;
    // Takes the event types 1257 to 1286, both ends included, and keeps them in order of arrival.
    // Returning true marks them as handled; other events go on to QObject as usual.
    bool event(QEvent* e) override
    {
        if (e->type() >= QEvent::Type(1257) && e->type() <= QEvent::Type(1286))
        {
            received << int(e->type());
            return true;
        }
        return QObject::event(e);
    }
};

// Tests call the handlers of editorReactor directly rather than waiting for an editor to fire
// them. GoogleTest builds a new fixture for each test, so state such as the attach depth starts
// afresh each time.
class EditorReactorTest : public DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        CTqEditorReactor::rxInit();
        CTqEditor::rxInit();
    }
    void TearDown() override
    {
        // A test may have pointed this at a FrameObject on its own stack, which is gone once the
        // test body returns. It is cleared first so that the base teardown does not meet a
        // dangling pointer.
        services.frame = nullptr;
        // The base goes down while the reactor and editor classes are still registered, the
        // reverse of the order in SetUp.
        DocInitFixture::TearDown();
        CTqEditor::rxUninit();
        CTqEditorReactor::rxUninit();
    }

    // Writes a DXF file with the given name and opens it through the document manager. The result
    // is null if either cast fails, so callers assert on it before use.
    CTqDatabaseImpl* open(const QString& name)
    {
        const QString file = writeDxf(name);
        auto* document = dynamic_cast<CTqDocumentImpl*>(
            manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString()));
        return document != nullptr ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase())
                                   : nullptr;
    }

    OdStaticRxObject<CTqEditorReactorImpl> editorReactor;
};

} // namespace

TEST_F(EditorReactorTest, IsVetoTellsWhetherAnyReactorAskedAndClearsEveryFlag)
{
    // OdStaticRxObject lets reactors live on the stack: the smart pointers in the list count
    // references but do not delete them.
    OdStaticRxObject<StackReactor> first;
    OdStaticRxObject<StackReactor> second;
    OdArray<OdSmartPtr<OdEdCommandStackReactor>> list;
    list.push_back(OdSmartPtr<OdEdCommandStackReactor>(&first));
    list.push_back(OdSmartPtr<OdEdCommandStackReactor>(&second));
    OdSmartPtr<CTqEditor> editor = CTqEditor::createObject();

    // Outside the window a veto has no effect.
    second.application.veto();
    EXPECT_FALSE(editor->IsVeto(list));

    // Opens the window by setting kMayVeto on the listed reactors; the veto that follows counts
    // only because of this.
    editor->AllowVeto(list);
    EXPECT_EQ(first.application.GetVetoFlags(), CTqEditorReactor::kMayVeto);
    second.application.veto();
    // One veto in the list is enough: only the second reactor asked. The same call also closes the
    // window, as the next checks show for both reactors.
    EXPECT_TRUE(editor->IsVeto(list));
    EXPECT_EQ(first.application.GetVetoFlags(), 0);
    EXPECT_EQ(second.application.GetVetoFlags(), 0);
    // The answer can be read once. The earlier veto was used up with the flags, so asking again
    // gives false.
    EXPECT_FALSE(editor->IsVeto(list));
}

TEST_F(EditorReactorTest, FirersTellEveryApplicationReactorOfTheListTheyStartedWith)
{
    OdSmartPtr<CTqEditor> editor = CTqEditor::createObject();
    QStringList heard;
    OdStaticRxObject<ListeningReactor> a;
    OdStaticRxObject<ListeningReactor> b;
    OdStaticRxObject<ListeningReactor> late;
    for (ListeningReactor* r : {&a, &b, &late})
        r->heard = &heard;
    a.name = QStringLiteral("a");
    b.name = QStringLiteral("b");
    late.name = QStringLiteral("late");
    // Reactors added or removed while an event runs do not change who hears it.
    a.onEvent = [&]
    {
        // During the first event b is taken off and late is put on, yet b still hears that event
        // and late does not. This holds only if the firer walks a copy of the list; the second
        // event then reaches a and late.
        editor->removeReactor(&b);
        editor->addReactor(&late);
    };
    editor->addReactor(&a);
    editor->addReactor(&b);
    editor->fire_mainFrameCreated(nullptr);
    editor->fire_beginSaveEx(nullptr, CTqString(L"x.dxf"), CTqFileData::kDXF, 31);
    // The reactors are destroyed before the editor, which was declared first, so those still
    // attached are taken off here. b was already removed by a's handler.
    editor->removeReactor(&a);
    editor->removeReactor(&late);
    EXPECT_EQ(heard,
              QStringList({"a:frame", "b:frame", "a:save|x.dxf|1|31", "late:save|x.dxf|1|31"}));
}

TEST_F(EditorReactorTest, OrthoOnClearsPolarTrackingAndPostsTheOrthoEvent)
{
    CTqDatabaseImpl* drawing = open(QStringLiteral("a.dxf"));
    ASSERT_NE(drawing, nullptr);
    FrameObject frame;
    services.frame = &frame;
    // Bit 8 is polar tracking and bit 16 object tracking. Other bits are set as well, to show that
    // turning ortho on leaves them alone.
    host.setDYNASNAP(short(8 | 16 | 1));

    drawing->setORTHOMODE(true);
    editorReactor.sysVarChanged(drawing, OdString(L"ORTHOMODE"));

    // The value goes from 25 to 17: only bit 8 is cleared.
    EXPECT_EQ(host.getDYNASNAP(), short(16 | 1));
    // The event is posted, not sent, and no event loop runs here. This call delivers what is
    // queued for the frame, limited to type 1257.
    QCoreApplication::sendPostedEvents(&frame, 1257);
    EXPECT_EQ(frame.received, QList<int>({1257}));
    // The resulting tracking change (polar now off) leaves ortho alone.
    editorReactor.sysVarChanged(nullptr, OdString(L"DYNASNAP"));
    EXPECT_TRUE(drawing->getORTHOMODE());
}

TEST_F(EditorReactorTest, PolarTrackingTurnsOrthoOffInEveryOpenDrawing)
{
    CTqDatabaseImpl* first = open(QStringLiteral("a.dxf"));
    CTqDatabaseImpl* second = open(QStringLiteral("b.dxf"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->setORTHOMODE(true);
    second->setORTHOMODE(true);
    host.setDYNASNAP(8);

    // No database is passed, and both drawings still change, so the handler must find them through
    // the document manager rather than through its argument.
    editorReactor.sysVarChanged(nullptr, OdString(L"DYNASNAP"));

    EXPECT_FALSE(first->getORTHOMODE());
    EXPECT_FALSE(second->getORTHOMODE());
}

TEST_F(EditorReactorTest, NamesDifferingInCaseRunNoHandler)
{
    CTqDatabaseImpl* drawing = open(QStringLiteral("a.dxf"));
    ASSERT_NE(drawing, nullptr);
    // Polar tracking and ortho are both on, a state that either handler would alter: ORTHOMODE
    // would clear bit 8 and DYNASNAP would turn ortho off. If both values survive, neither handler
    // ran.
    host.setDYNASNAP(8);
    drawing->setORTHOMODE(true);
    editorReactor.sysVarChanged(drawing, OdString(L"orthomode"));
    editorReactor.sysVarChanged(drawing, OdString(L"DynaSnap"));
    EXPECT_EQ(host.getDYNASNAP(), 8);
    EXPECT_TRUE(drawing->getORTHOMODE());
}

TEST_F(EditorReactorTest, NestedAttachesKeepTheOutermostRoot)
{
    OdDbDatabasePtr outer = host.createDatabase(true);
    OdDbDatabasePtr inner = host.createDatabase(true);
    // The depth goes 1, 2, 1, 0 through the calls below. The root is taken when the depth leaves
    // zero and dropped when it returns there, so the inner attach changes only the depth.
    editorReactor.beginAttach(outer.get(), OdString(L"x1.dxf"), nullptr);
    editorReactor.beginAttach(inner.get(), OdString(L"x2.dxf"), nullptr);
    EXPECT_EQ(editorReactor.GetXrefRootDatabase(), dynamic_cast<CTqDatabase*>(outer.get()));
    editorReactor.endAttach(inner.get());
    EXPECT_EQ(editorReactor.GetXrefRootDatabase(), dynamic_cast<CTqDatabase*>(outer.get()));
    // An aborted attach must lower the depth just as a finished one does. Otherwise the depth
    // would stay at 1 and the next attach would not take its own root.
    editorReactor.abortAttach(outer.get());
    EXPECT_EQ(editorReactor.GetXrefRootDatabase(), nullptr);
    EXPECT_EQ(editorReactor.GetAttachDepth(), 0);
    // A fresh attach after that takes its own root.
    editorReactor.beginAttach(inner.get(), OdString(L"x2.dxf"), nullptr);
    EXPECT_EQ(editorReactor.GetXrefRootDatabase(), dynamic_cast<CTqDatabase*>(inner.get()));
    editorReactor.endAttach(inner.get());
}

TEST_F(EditorReactorTest, CommandStartNamesTheUndoRecordUnlessTheCommandOptsOut)
{
    CTqDatabaseImpl* drawing = open(QStringLiteral("a.dxf"));
    ASSERT_NE(drawing, nullptr);
    auto* document = dynamic_cast<CTqDocumentImpl*>(manager.GetTqDocument(drawing));
    OdStaticRxObject<EditorReactorCommand> command;

    // The opted-out start has to come first. Once a record is named LINE, the check that the name
    // is not LINE could no longer show anything.
    command.commandFlags = OdEdCommand::kNoUndoAtStart;
    editorReactor.commandWillStart(&command, document);
    EXPECT_NE(drawing->GetLastUndoRecordName().toQString(), QStringLiteral("LINE"));

    command.commandFlags = 0;
    editorReactor.commandWillStart(&command, document);
    // The record carries the name without the underscore, matching the command's local name.
    EXPECT_EQ(drawing->GetLastUndoRecordName().toQString(), QStringLiteral("LINE"));
}

TEST_F(EditorReactorTest, ModelessOperationsMarkTheActiveDocument)
{
    ASSERT_NE(open(QStringLiteral("a.dxf")), nullptr);
    auto* document = dynamic_cast<CTqDocumentImpl*>(manager.GetActiveDocument());
    ASSERT_NE(document, nullptr);
    // The call carries only the operation's name, so the handler has to ask the manager for the
    // active document and mark that one.
    editorReactor.modelessOperationWillStart(OdString(L"dialog"));
    EXPECT_TRUE(document->IsInsideModelessOperation());
    editorReactor.modelessOperationEnded(OdString(L"dialog"));
    EXPECT_FALSE(document->IsInsideModelessOperation());
}

TEST_F(EditorReactorTest, CataloguesComeFromTheLanguageFolderElseFromMessages)
{
    // The application folder is shared by the whole process, so it is saved here and put back at
    // the end.
    const CTqString savedDir = CTqUtils::applicationDirPath();
    SetApplicationDirPath(CTqString(folder.path()));
    // The results are compared as exact strings, so the expected paths need the platform's own
    // separators.
    const QString messages = QDir::toNativeSeparators(path(QStringLiteral("messages")));
    const QString german = QDir::toNativeSeparators(path(QStringLiteral("messages/de")));

    // With neither folder present the result is empty, and loading reports failure.
    EXPECT_TRUE(CTqEditorReactorImpl::TranslationFolder(1).isEmpty());
    EXPECT_FALSE(CTqEditorReactorImpl::LoadTranslators(1));

    ASSERT_TRUE(QDir().mkpath(messages));
    EXPECT_EQ(CTqEditorReactorImpl::TranslationFolder(1), messages);
    // QLocale() reads the process default, so asking for language 1 has also switched that default
    // to German, even though only the general messages folder exists so far.
    EXPECT_EQ(QLocale().language(), QLocale::German);

    ASSERT_TRUE(QDir().mkpath(german));
    // Once the language's own folder exists it wins over its parent.
    EXPECT_EQ(CTqEditorReactorImpl::TranslationFolder(1), german);

    // Catalogues that are missing leave their translators empty; there are always seven.
    const QList<QTranslator*> translators = CTqEditorReactorImpl::CreateTranslators(german);
    EXPECT_EQ(translators.size(), 7);
    for (QTranslator* translator : translators)
        EXPECT_TRUE(translator->isEmpty());
    // The caller owns the translators that CreateTranslators returns.
    qDeleteAll(translators);

    // The default locale outlives the test, so German must not carry over into later ones.
    QLocale::setDefault(QLocale::c());
    SetApplicationDirPath(savedDir);
}

namespace
{
// A command the command stack knows, so that tokens naming it start it.
class StackCommand : public OdEdCommand
{
public:
    // Serves as both global and local name. It must be set before the command is registered,
    // because the command stack finds commands by name.
    OdString name;
    OdInt32 commandFlags = 0;
    const OdString groupName() const override { return OdString(L"EDITORTESTS"); }
    const OdString globalName() const override { return name; }
    const OdString localName() const override { return name; }
    OdInt32 flags() const override { return commandFlags; }
    void execute(OdEdCommandContext*) override {}
};

// Counts the display device's updates and model rebuilds.
class DisplayCounter : public CTqDeviceReactor
{
public:
    // Both counters only go up; tests set them back to zero themselves when they need a fresh
    // count.
    int updates = 0;
    int rebuilds = 0;
    void UpdateStarted() override { ++updates; }
    void RegenStarted() override { ++rebuilds; }
};

// Adds one open drawing and its document to the reactor fixture, with helpers to register commands
// and fill the main selection set.
class EditorDocumentTest : public EditorReactorTest
{
protected:
    void SetUp() override
    {
        EditorReactorTest::SetUp();
        drawing = open(QStringLiteral("a.dxf"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use drawing
        // and document without checking them again.
        ASSERT_NE(drawing, nullptr);
        document = dynamic_cast<CTqDocumentImpl*>(manager.GetTqDocument(drawing));
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override
    {
        // The command stack is shared by the process, so commands registered by one test would
        // still be found by the next. The group name must match StackCommand::groupName.
        odedRegCmds()->removeGroup(OdString(L"EDITORTESTS"));
        EditorReactorTest::TearDown();
    }

    // Registers a command under the test group. The flags are fixed before registration, and the
    // returned pointer keeps the object alive for callers that pass it on as a raw pointer.
    OdSmartPtr<StackCommand> addCommand(const wchar_t* name, OdInt32 flags = 0)
    {
        OdSmartPtr<StackCommand> command = OdRxObjectImpl<StackCommand>::createObject();
        command->name = name;
        command->commandFlags = flags;
        odedRegCmds()->addCommand(command.get());
        return command;
    }

    // One line in model space, made the only member of the main selection set.
    void selectOneLine()
    {
        // Opened for write because appending an entity changes the block record.
        OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(
            drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        OdArray<OdDbObjectId> ids;
        // The line gets its object id by being appended, so this has to happen before it can be
        // selected. Each call adds another line to the drawing, while the selection set holds just
        // the newest.
        ids.push_back(space->appendOdDbEntity(line.get()));
        document->GetTqMainSelectionSet()->SetIdArray_obsolete(ids, false, false);
    }

    CTqDatabaseImpl* drawing = nullptr;
    CTqDocumentImpl* document = nullptr;
};

} // namespace

TEST_F(EditorDocumentTest, CommandStartLetsGoOfThePickSetOnlyForOutermostCommands)
{
    const OdSmartPtr<StackCommand> plain = addCommand(L"EDPLAIN");
    const OdSmartPtr<StackCommand> keeps = addCommand(L"EDKEEPS", OdEdCommand::kKeepPickfirst);
    ASSERT_NE(document->GetTqMainSelectionSet(), nullptr);

    struct Case
    {
        const char* label;
        std::vector<const wchar_t*> tokens;
        // Not owned; the smart pointers at the top of the test keep the commands alive.
        StackCommand* starting;
        bool empties;
    };
    // Tokens are listed from the bottom of the stack to the top. With a command at the bottom, the
    // set is emptied at a depth of one token and kept at two. With "(command)" at the bottom, it
    // is emptied at three tokens and kept at two. A single token that names no registered command
    // leaves the set alone, even though the starting command is an ordinary one.
    const Case cases[] = {
        {"outermost command", {L"EDPLAIN"}, plain.get(), true},
        {"command that keeps the pick set", {L"EDKEEPS"}, keeps.get(), false},
        {"nested command", {L"EDPLAIN", L"EDPLAIN"}, plain.get(), false},
        {"command under a LISP call", {L"(command)", L"EDPLAIN", L"EDPLAIN"}, plain.get(), true},
        {"two levels under LISP", {L"(command)", L"EDPLAIN"}, plain.get(), false},
        {"token naming no command", {L"NOSUCHEDITORCOMMAND"}, plain.get(), false},
        {"no token", {}, plain.get(), false},
    };
    for (const Case& c : cases)
    {
        // An earlier case may have emptied the set, so each case selects again; otherwise a case
        // that expects an empty set could pass without the handler doing anything.
        selectOneLine();
        for (const wchar_t* text : c.tokens)
            document->PushToken(CTqCommandToken(CTqString(text), nullptr));
        // The handler judges nesting from the document's token stack, so the tokens must be in
        // place before this call.
        editorReactor.commandWillStart(c.starting, document);
        // Pops exactly what was pushed, so the next case starts from an empty stack.
        for (size_t i = 0; i < c.tokens.size(); ++i)
            document->PopToken();
        EXPECT_EQ(document->GetTqMainSelectionSet()->IsEmpty(), c.empties) << c.label;
    }
}

TEST_F(EditorDocumentTest, CommandEndRepaintsUnlessItWasTheMainSelection)
{
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    ASSERT_NE(device, nullptr);
    DisplayCounter counter;
    device->AddReactor(&counter);
    OdStaticRxObject<StackCommand> command;

    // The post-command repaint and the update that follows it.
    command.name = L"_LINE";
    editorReactor.commandEnded(&command, document);
    EXPECT_EQ(counter.updates, 2);

    counter.updates = 0;
    command.name = L"_MAINSELECT";
    editorReactor.commandEnded(&command, document);
    // The repaint is skipped for this name, which leaves one update instead of two.
    EXPECT_EQ(counter.updates, 1);
    // The counter is a local and the device outlives it, so it must be taken off before the test
    // returns.
    device->RemoveReactor(&counter);
}

TEST_F(EditorDocumentTest, DisplayVariablesRebuildTheActiveDrawingsModel)
{
    // The rebuild is expected on the active document's device, so the counter would watch the
    // wrong one if another document were active.
    ASSERT_EQ(manager.GetActiveDocument(), document);
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    ASSERT_NE(device, nullptr);
    DisplayCounter counter;
    device->AddReactor(&counter);
    // Opening the drawing may already have logged calls; clearing keeps them out of the count
    // below.
    standin::CallLog::clear();
    for (const wchar_t* name : {L"FIELDDISPLAY", L"TRANSPARENCYDISPLAY", L"LAYLOCKFADECTL"})
        editorReactor.sysVarChanged(drawing, OdString(name));
    EXPECT_EQ(counter.rebuilds, 3);
    // Only FIELDDISPLAY has the drawing's model apply the fields' display first.
    const std::vector<std::string> calls = standin::CallLog::take("renderbase");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("ApplyFIELDDISPLAYChanges")), 1);
    // A name in the wrong case and a variable unrelated to display must both add nothing, so the
    // count stays at 3.
    editorReactor.sysVarChanged(drawing, OdString(L"fielddisplay"));
    editorReactor.sysVarChanged(drawing, OdString(L"FILLETRAD"));
    EXPECT_EQ(counter.rebuilds, 3);
    device->RemoveReactor(&counter);
}

TEST_F(EditorDocumentTest, OrthoAndPolarTrackingSwitchTheActiveDocumentsOrthoCalculation)
{
    CTqUserIOImpl* input = document->GetTqUserIOImpl();
    ASSERT_NE(input, nullptr);
    // Starts with both kinds of tracking off, so ortho is the only thing that can decide the first
    // check.
    host.setDYNASNAP(0);
    drawing->setORTHOMODE(true);
    editorReactor.sysVarChanged(drawing, OdString(L"ORTHOMODE"));
    EXPECT_TRUE(input->IsOrthoCalculationEnabled());

    // Object tracking alone leaves ortho on; polar tracking switches it off.
    host.setDYNASNAP(16);
    editorReactor.sysVarChanged(drawing, OdString(L"DYNASNAP"));
    EXPECT_TRUE(input->IsOrthoCalculationEnabled());
    EXPECT_TRUE(input->IsOtrackCalculationEnabled());
    // The value 8 replaces 16 rather than joining it. Ortho goes off because polar tracking is on,
    // and object tracking goes off because its bit is gone.
    host.setDYNASNAP(8);
    editorReactor.sysVarChanged(drawing, OdString(L"DYNASNAP"));
    EXPECT_FALSE(input->IsOrthoCalculationEnabled());
    EXPECT_FALSE(input->IsOtrackCalculationEnabled());
}

TEST_F(EditorDocumentTest, AFailedCommandWritesTheKernelsText)
{
    OdStaticRxObject<StackCommand> command;
    command.name = L"_LINE";
    // Drops what opening the drawing recorded, since the next check compares the whole list and
    // allows exactly one entry.
    services.events.clear();
    editorReactor.commandFailed(&command, document);
    EXPECT_EQ(services.events, QStringList({"line:The command failed."}));
}

TEST_F(EditorDocumentTest, EachLispEvaluationOpensItsOwnUndoStep)
{
    // The document takes ownership of the wrapper. It is fetched back through the document so that
    // the test watches the same object the reactor will reach.
    document->SetTqAPIImpl(std::make_unique<CKSXWrapper>());
    auto* api = dynamic_cast<CKSXWrapper*>(document->GetTqAPIImpl());
    ASSERT_NE(api, nullptr);

    api->StartUndo();
    EXPECT_TRUE(api->IsUndoStarted());
    // Closes the step that is open, so a change made by the evaluation has to start a new one. The
    // end and the cancel of an evaluation do the same.
    editorReactor.lispWillStart(document, OdString(L"(setq a 1)"));
    EXPECT_FALSE(api->IsUndoStarted());
    // Opened again before each handler, so that the next check sees a real change from started to
    // not started.
    api->StartUndo();
    editorReactor.lispEnded(document);
    EXPECT_FALSE(api->IsUndoStarted());
    api->StartUndo();
    editorReactor.lispCancelled(document);
    EXPECT_FALSE(api->IsUndoStarted());

    // Inside a command the command's own record covers the change.
    const OdSmartPtr<StackCommand> plain = addCommand(L"EDPLAIN");
    document->PushToken(CTqCommandToken(CTqString(L"EDPLAIN"), nullptr));
    // The token counts as a running command because EDPLAIN was registered above; without that the
    // next check would test the wrong situation.
    ASSERT_TRUE(document->IsCommandActive());
    api->StartUndo();
    EXPECT_FALSE(api->IsUndoStarted());
    document->PopToken();
}

TEST_F(EditorDocumentTest, SaveCompleteRetitlesTheActiveDocumentsWindow)
{
    CTqDocumentWindow* window = document->GetTqDocumentWindow();
    ASSERT_NE(window, nullptr);
    const QString target = path(QStringLiteral("renamed.dxf"));
    // Creates an empty, writable file under the new name. The temporary QFile closes it again at
    // the end of the statement, before the title is worked out.
    QFile(target).open(QIODevice::WriteOnly);

    editorReactor.saveComplete(drawing, OdString(CTqString(target)));
    EXPECT_EQ(QFileInfo(window->currentFile()).fileName(), QStringLiteral("renamed.dxf"));
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Read Only")));

    // Another drawing's save leaves the title alone.
    OdDbDatabasePtr other = host.createDatabase(true);
    // This database belongs to no open document, so the window must still show the name from the
    // first save.
    editorReactor.saveComplete(other.get(), OdString(CTqString(path(QStringLiteral("x.dxf")))));
    EXPECT_EQ(QFileInfo(window->currentFile()).fileName(), QStringLiteral("renamed.dxf"));
}

TEST_F(EditorReactorTest, MtModeWithItsFirstBitAsksForTheThreadPool)
{
    // Counts the log lines that begin with a request to load the ThreadPool module; rfind with
    // position 0 matches only at the start of the line.
    auto asked = []
    {
        int count = 0;
        for (const std::string& line : standin::CallLog::take("odroot"))
            count += line.rfind("linker: loadModule ThreadPool", 0) == 0;
        return count;
    };
    standin::CallLog::clear();
    // An even value has the first bit clear, so the handler runs without asking for the module.
    host.setMtMode(0);
    editorReactor.sysVarChanged(nullptr, OdString(L"MtMode"));
    EXPECT_EQ(asked(), 0);
    host.setMtMode(1);
    editorReactor.sysVarChanged(nullptr, OdString(L"MtMode"));
    EXPECT_EQ(asked(), 1);
    host.setMtMode(0);
    // Undoes the load made by the second change, so that the module does not stay loaded for later
    // tests.
    odrxDynamicLinker()->unloadModule(OdString(L"ThreadPool"));
}
