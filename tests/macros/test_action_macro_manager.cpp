// The action macros of the actions folder: every readable ".am" file becomes a macro
// command of its stored name at the start and is written to the file of that name at
// the stop; creating, copying, renaming, deleting and queueing macros; default and
// suggested names; lookup ignoring case.

#include "../cadlib/CadLibTestSupport.h"

#include "macros/TqActionMacroManagerImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <Tq/CTqActionMacro.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqUserCommand.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>

#include <OdDb/OdEdCommandStack.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

class ActionMacros : public cadlibtest::CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        actions = path(QStringLiteral("Actions"));
        QDir().mkpath(actions);
        host.setACTPATH(OdString(CTqString(actions)));
    }
    void TearDown() override
    {
        if (!stopped)
            manager.Uninitialize();
        CadLibFixture::TearDown();
    }
    void stop()
    {
        manager.Uninitialize();
        stopped = true;
    }
    QByteArray read(const QString& name) const
    {
        QFile file(QDir(actions).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString write(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(actions).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }
    static QByteArray macro(const char* name, const char* body = "")
    {
        return QByteArray(kHeader) + "<macro name=\"" + name + "\">\n" + body + "</macro>\n";
    }
    static OdEdCommandPtr command(const wchar_t* name)
    {
        return odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames,
                                        OdString(CTqActionMacro::GroupName()));
    }

    QString actions;
    CTqActionMacroManagerImpl manager;
    bool stopped = false;
};

} // namespace

TEST_F(ActionMacros, ReadableMacroFilesBecomeCommandsAndGoBackToTheFileOfTheirName)
{
    write(QStringLiteral("b.am"), macro("Second"));
    write(QStringLiteral("A.am"), macro("First"));
    write(QStringLiteral("cut.am"), QByteArray(kHeader) + "<macro name=\"Cut\"><action");
    write(QStringLiteral("empty.am"), QByteArray());
    write(QStringLiteral("other.txt"), macro("Text"));
    QDir().mkpath(QDir(actions).filePath(QStringLiteral("folder.am")));
    // A second file of a name already registered is left out.
    write(QStringLiteral("c.am"), macro("First"));
    const QByteArray before = macro("Second");

    manager.Initialize();

    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(manager.GetAt(0u)->GetName(), CTqString(L"First"));
    EXPECT_EQ(manager.GetAt(1u)->GetName(), CTqString(L"Second"));
    EXPECT_EQ(manager.GetAt(2u), nullptr);
    EXPECT_FALSE(command(L"First").isNull());
    EXPECT_FALSE(command(L"Second").isNull());
    EXPECT_TRUE(command(L"Cut").isNull());

    stop();
    EXPECT_EQ(manager.GetCount(), 0);
    // Each macro goes to the file of its stored name; the files it came from stay.
    EXPECT_EQ(read(QStringLiteral("b.am")), before);
    EXPECT_TRUE(read(QStringLiteral("Second.am")).contains("<macro name=\"Second\"/>"));
    EXPECT_TRUE(read(QStringLiteral("First.am")).contains("<macro name=\"First\"/>"));
}

TEST_F(ActionMacros, AMacroTakesTheStoredNameAndItsStoredActions)
{
    // Any root name; a capitalised or unknown type is skipped with what it holds;
    // nested actions belong to their command.
    write(QStringLiteral("Old.am"),
          QByteArray(kHeader) +
              "<recording name=\"New&amp;line\">\n"
              "    <action type=\"command\" name=\"LINE\">\n"
              "        <action type=\"input\" mode=\"0\" return_status=\"5100\"/>\n"
              "        <action type=\"command\" name=\"NESTED\"/>\n"
              "    </action>\n"
              "    <action type=\"Command\" name=\"SKIPPED\">\n"
              "        <action type=\"command\" name=\"INSIDE\"/>\n"
              "    </action>\n"
              "    <action type=\"objectadded\"/>\n"
              "    <action type=\"input\" mode=\"6\" return_status=\"5100\"/>\n"
              "    <action type=\"command\" name=\"CIRCLE\"/>\n"
              "    <action type=\"selection\" mode=\"2\" return_status=\"5100\"/>\n"
              "    <action type=\"property\" name=\"Color\" category=\"General\"/>\n"
              "    <action name=\"NOTYPE\"/>\n"
              "</recording>\n");

    manager.Initialize();

    ASSERT_EQ(manager.GetCount(), 1);
    OdSmartPtr<CTqActionMacroImpl> found;
    ASSERT_EQ(manager.GetIndex(CTqString(L"NEW&LINE"), found), 0);
    EXPECT_EQ(found->GetName(), CTqString(L"New&line"));
    EXPECT_EQ(found->localName(), found->globalName());
    ASSERT_EQ(found->GetActionCount(), 5);
    auto* line = dynamic_cast<CTqUserCommand*>(found->GetAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetNestedActions().size(), 2u);
    EXPECT_NE(dynamic_cast<CTqUserInteraction*>(found->GetAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<CTqUserCommand*>(found->GetAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<CTqUserSelection*>(found->GetAt(3)), nullptr);
    EXPECT_NE(dynamic_cast<CTqPropertyChanged*>(found->GetAt(4)), nullptr);
}

TEST_F(ActionMacros, AMissingFolderGivesNoMacroAndIsNotMade)
{
    const QString missing = path(QStringLiteral("missing"));
    host.setACTPATH(OdString(CTqString(missing)));
    manager.Initialize();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ActionMacros, NamesFilesAndLookupIgnoringCase)
{
    write(QStringLiteral("a.am"), macro("Alpha"));
    write(QStringLiteral("b.am"), macro("Beta"));
    manager.Initialize();

    EXPECT_EQ(manager.GetAt(CTqString(L"bETA")), manager.GetAt(1u));
    EXPECT_EQ(manager.GetAt(CTqString(L"Gamma")), nullptr);
    OdSmartPtr<CTqActionMacroImpl> found;
    EXPECT_EQ(manager.GetIndex(CTqString(L"ALPHA"), found), 0);
    EXPECT_FALSE(found.isNull());
    EXPECT_EQ(manager.GetIndex(CTqString(L"gamma"), found), -1);
    EXPECT_TRUE(found.isNull());

    // Default names count on whatever exists; the suggestion follows the list.
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro001"));
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro002"));
    EXPECT_EQ(manager.GetNewCommandSuggestedName(), CTqString(L"ActionMacro003"));
    EXPECT_EQ(manager.GetNewCommandSuggestedName(), CTqString(L"ActionMacro003"));
    for (int i = 3; i < 1000; ++i)
        manager.GenerateDefaultName();
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro1000"));

    // The file of a name is in the actions folder, the name's case kept.
    EXPECT_EQ(manager.GetFilePath(CTqString(L"MyMacro")),
              QDir::toNativeSeparators(QDir(actions).filePath(QStringLiteral("MyMacro.am"))));
    host.setACTPATH(OdString(L""));
    EXPECT_TRUE(manager.GetFilePath(CTqString(L"MyMacro")).isEmpty());
}

namespace
{
CTqActionRecordList recording()
{
    OdSmartPtr<CTqUserCommandImpl> line(
        new OdRxObjectImpl<CTqUserCommandImpl>(CTqString(L"LINE"), CTqString(L"LINE"), false),
        kOdRxObjAttach);
    OdSmartPtr<CTqUserInteractionImpl> point(
        new OdRxObjectImpl<CTqUserInteractionImpl>(CTqUserInteraction::kPoint), kOdRxObjAttach);
    point->SetReturnStatus(5100);
    point->SetResult(OdResBuf::newRb(5009, OdGePoint3d(1, 2, 0)), 5100);
    line->GetNestedActions().append(OdSmartPtr<CTqActionRecord>(point.get()));
    CTqActionRecordList records;
    records.append(OdSmartPtr<CTqActionRecord>(line.get()));
    return records;
}
} // namespace

TEST_F(ActionMacros, CreatedMacrosAreCommandsAndSavedWhenAsked)
{
    manager.Initialize();
    EXPECT_TRUE(manager.CreateActionMacro(recording(), CTqString(L"Kept"), true));
    EXPECT_TRUE(manager.CreateActionMacro(recording(), CTqString(L"Passing"), false));
    EXPECT_FALSE(command(L"Kept").isNull());
    EXPECT_FALSE(command(L"Passing").isNull());
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Kept.am"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Passing.am"))));
    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(manager.GetAt(0u)->GetActionCount(), 1);

    // A name the command stack refuses reaches the caller; nothing is listed.
    EXPECT_THROW(manager.CreateActionMacro(recording(), CTqString(L"Kept"), true), OdError);
    EXPECT_EQ(manager.GetCount(), 2);

    // At the stop every macro is written; the next start reads them back.
    stop();
    CTqActionMacroManagerImpl next;
    odedRegCmds()->removeGroup(OdString(CTqActionMacro::GroupName()));
    next.Initialize();
    ASSERT_EQ(next.GetCount(), 2);
    OdSmartPtr<CTqActionMacroImpl> kept;
    ASSERT_EQ(next.GetIndex(CTqString(L"kept"), kept), 0);
    ASSERT_EQ(kept->GetActionCount(), 1);
    auto* line = dynamic_cast<CTqUserCommand*>(kept->GetAt(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetNestedActions().size(), 1u);
    const OdResBufPtr data = line->GetExecutableData();
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(data->getString(), OdString(L"LINE"));
    ASSERT_FALSE(data->next().isNull());
    EXPECT_EQ(data->next()->getPoint3d(), OdGePoint3d(1, 2, 0));
    next.Uninitialize();
}

TEST_F(ActionMacros, CopyRenameAndDeleteCarryFilesAndCommands)
{
    manager.Initialize();
    ASSERT_TRUE(manager.CreateActionMacro(recording(), CTqString(L"Draw"), true));

    EXPECT_FALSE(manager.CopyActionMacro(CTqString(L"Missing"), CTqString(L"Other")));
    // The macro is found ignoring case; the file copied is that of the name given.
    EXPECT_TRUE(manager.CopyActionMacro(CTqString(L"DRAW"), CTqString(L"Other")));
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Other.am"))));
    EXPECT_TRUE(manager.CopyActionMacro(CTqString(L"Draw"), CTqString(L"Again")));
    EXPECT_FALSE(command(L"Again").isNull());
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Again.am"))));
    EXPECT_EQ(manager.GetAt(CTqString(L"again"))->GetActionCount(), 1);

    EXPECT_FALSE(manager.RenameActionMacro(CTqString(L"Missing"), CTqString(L"Other")));
    EXPECT_TRUE(manager.RenameActionMacro(CTqString(L"Again"), CTqString(L"Renamed")));
    EXPECT_TRUE(command(L"Again").isNull());
    EXPECT_FALSE(command(L"Renamed").isNull());
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Again.am"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Renamed.am"))));

    manager.DeleteActionMacro(CTqString(L"Missing"));
    manager.DeleteActionMacro(CTqString(L"renamed"));
    EXPECT_TRUE(command(L"Renamed").isNull());
    EXPECT_EQ(manager.GetAt(CTqString(L"Renamed")), nullptr);
    EXPECT_EQ(manager.GetCount(), 2);
    // The file of the name given goes (on a case-sensitive file system, that name).
    EXPECT_TRUE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Renamed.am"))));
    manager.DeleteActionMacro(CTqString(L"Draw"));
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("Draw.am"))));
    EXPECT_EQ(manager.GetCount(), 1);

    // No drawing is open: playing queues nothing.
    manager.Play(CTqString(L"Draw"));
}

TEST_F(ActionMacros, SavingAndLoadingTheMacroFile)
{
    // The record classes are registered at the start, as in a run.
    manager.Initialize();
    OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
    macro->SetName(CTqString(L"Empty"), CTqString(L"Empty"));
    const QString file = QDir(actions).filePath(QStringLiteral("sub/Empty.am"));
    // A missing folder is made with its parents.
    ASSERT_TRUE(macro->Save(CTqString(file)));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(kHeader) + "<macro name=\"Empty\"/>\n");
    written.close();

    // A write-protected file in a writable folder is replaced.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    macro->Initialize(recording());
    EXPECT_TRUE(macro->Save(CTqString(file)));
    OdSmartPtr<CTqActionMacroImpl> back = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
    ASSERT_TRUE(back->Load(CTqString(file)));
    EXPECT_EQ(back->GetName(), CTqString(L"Empty"));
    EXPECT_EQ(back->GetActionCount(), 1);

    // A folder that cannot be made: nothing is written.
    write(QStringLiteral("plain"), "x");
    EXPECT_FALSE(macro->Save(CTqString(QDir(actions).filePath(QStringLiteral("plain/M.am")))));
    // A missing file, an empty one and one cut short do not load.
    EXPECT_FALSE(back->Load(CTqString(QDir(actions).filePath(QStringLiteral("none.am")))));
    EXPECT_FALSE(back->Load(CTqString(write(QStringLiteral("empty.am"), QByteArray()))));
    EXPECT_FALSE(back->Load(CTqString(
        write(QStringLiteral("cut.am"), QByteArray(kHeader) + "<macro name=\"C\"><act"))));
    EXPECT_EQ(back->GetName(), CTqString(L"Empty"));
}

TEST_F(ActionMacros, AStoredNameThatIsNoPlainWordLeavesTheFileOut)
{
    // The names ACTSTOP refuses: a file cannot bring them in as commands or file names.
    const char* const refused[] = {"../../../x", "a/b",   "..\\x",    "New &amp; &#10;line",
                                   "tab&#9;name", "(cmd)", "&apos;zoom", "!value",
                                   ""};
    int n = 0;
    for (const char* name : refused)
        write(QStringLiteral("m%1.am").arg(n++), macro(name));
    write(QStringLiteral("plain.am"), macro("Plain"));

    manager.Initialize();
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.GetAt(0u)->GetName(), CTqString(L"Plain"));

    stop();
    // Nothing is written outside the actions folder, and every refused file is as it was.
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("../../../x.am"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(actions).filePath(QStringLiteral("../x.am"))));
    n = 0;
    for (const char* name : refused)
        EXPECT_EQ(read(QStringLiteral("m%1.am").arg(n++)), macro(name)) << name;
}

TEST_F(ActionMacros, AMacroNeverReplacesAFileThatHoldsAnotherMacro)
{
    // "a.am" and "Foo.am" both store "Foo": the first read is the command; "Foo.am"
    // holds the other one. "Bar.am" holds "Baz", and "b.am" stores "Bar".
    write(QStringLiteral("a.am"), macro("Foo", "<action type=\"command\" name=\"LINE\"/>\n"));
    const QByteArray other = macro("Foo", "<action type=\"command\" name=\"CIRCLE\"/>\n");
    write(QStringLiteral("Foo.am"), other);
    const QByteArray baz = macro("Baz", "<action type=\"command\" name=\"ARC\"/>\n");
    write(QStringLiteral("Bar.am"), baz);
    write(QStringLiteral("b.am"), macro("Bar"));
    // An unreadable file under the name a new macro takes.
    write(QStringLiteral("New.am"), "not a macro");

    manager.Initialize();
    ASSERT_EQ(manager.GetCount(), 3);
    EXPECT_TRUE(manager.CreateActionMacro(recording(), CTqString(L"New"), true));
    EXPECT_EQ(read(QStringLiteral("New.am")), QByteArray("not a macro"));
    EXPECT_TRUE(read(QStringLiteral("New-2.am")).contains("name=\"New\""));

    stop();
    EXPECT_EQ(read(QStringLiteral("Foo.am")), other);
    EXPECT_EQ(read(QStringLiteral("Bar.am")), baz);
    EXPECT_EQ(read(QStringLiteral("New.am")), QByteArray("not a macro"));
    // Each goes back to its own file; "Baz" to the free file of its name.
    EXPECT_TRUE(read(QStringLiteral("a.am")).contains("name=\"Foo\""));
    EXPECT_TRUE(read(QStringLiteral("a.am")).contains("LINE"));
    EXPECT_TRUE(read(QStringLiteral("b.am")).contains("name=\"Bar\""));
    EXPECT_TRUE(read(QStringLiteral("Baz.am")).contains("ARC"));
    EXPECT_TRUE(read(QStringLiteral("New-2.am")).contains("name=\"New\""));

    // Renaming, copying and deleting leave other macros' files alone too.
    CTqActionMacroManagerImpl next;
    odedRegCmds()->removeGroup(OdString(CTqActionMacro::GroupName()));
    next.Initialize();
    EXPECT_FALSE(next.RenameActionMacro(CTqString(L"Bar"), CTqString(L"../../evil")));
    EXPECT_FALSE(next.CopyActionMacro(CTqString(L"Bar"), CTqString(L"two words")));
    next.DeleteActionMacro(CTqString(L"Foo"));
    EXPECT_EQ(read(QStringLiteral("Foo.am")), other);
    next.Uninitialize();
}
