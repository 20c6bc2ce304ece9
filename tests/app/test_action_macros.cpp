// The action macros of the actions folder: every readable ".am" file becomes a macro
// command of its stored name at the start and is taken off the command stack again
// at the stop, its file untouched; default and suggested names; lookup ignoring case.

#include "../cadlib/CadLibTestSupport.h"

#include "app/TqActionMacroManagerImpl.h"

#include <Tq/CTqActionMacro.h>

#include <OdDb/OdEdCommandStack.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// An XML declaration is valid at the very start of a document only, so each file text begins with
// this constant.
const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Gives each test an empty actions folder and a manager that is not started yet. A test writes its
// files first and then calls Initialize itself.
class ActionMacros : public cadlibtest::CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        actions = path(QStringLiteral("Actions"));
        QDir().mkpath(actions);
        // Has to be set before Initialize, as this variable tells the manager which folder to
        // read.
        host.setACTPATH(OdString(CTqString(actions)));
    }
    void TearDown() override
    {
        // The macro commands sit on the shared command stack, so they are taken off before the
        // base fixture ends. The first test has already stopped the manager, so a second stop must
        // do no harm.
        manager.Uninitialize();
        CadLibFixture::TearDown();
    }

    // The file is closed when the local object goes out of scope, so its text is on disk before
    // the manager reads the folder.
    QString write(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(actions).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }
    // The name goes into the attribute as it is; a name with markup characters would have to come
    // escaped.
    static QByteArray macro(const char* name, const char* body = "")
    {
        return QByteArray(kHeader) + "<macro name=\"" + name + "\">\n" + body + "</macro>\n";
    }
    // Searches the macro group by global name, so a macro is told apart from commands of other
    // groups. The result is null if nothing is registered.
    static OdEdCommandPtr command(const wchar_t* name)
    {
        return odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames,
                                        OdString(CTqActionMacro::GroupName()));
    }

    QString actions;
    CTqActionMacroManagerImpl manager;
};

} // namespace

TEST_F(ActionMacros, ReadableMacroFilesBecomeCommandsUntilTheStop)
{
    write(QStringLiteral("b.am"), macro("Second"));
    write(QStringLiteral("A.am"), macro("First"));
    // The root tag and its name are complete but the text breaks off inside the next tag. The name
    // alone must not be enough to register a command.
    write(QStringLiteral("cut.am"), QByteArray(kHeader) + "<macro name=\"Cut\"><action");
    write(QStringLiteral("empty.am"), QByteArray());
    write(QStringLiteral("other.txt"), macro("Text"));
    // A directory whose name ends like a macro file must not be taken for one.
    QDir().mkpath(QDir(actions).filePath(QStringLiteral("folder.am")));
    // A second file of a name already registered is left out.
    write(QStringLiteral("c.am"), macro("First"));
    // The same call produced the text of b.am, so this is what the file must still hold after the
    // stop.
    const QByteArray before = macro("Second");

    manager.Initialize();

    // Of the seven entries in the folder only A.am and b.am count: cut.am, empty.am, other.txt,
    // folder.am and the repeated name in c.am drop out.
    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(manager.GetAt(0u)->GetName(), CTqString(L"First"));
    EXPECT_EQ(manager.GetAt(1u)->GetName(), CTqString(L"Second"));
    // An index equal to the count gives null instead of reading past the end.
    EXPECT_EQ(manager.GetAt(2u), nullptr);
    EXPECT_FALSE(command(L"First").isNull());
    EXPECT_FALSE(command(L"Second").isNull());
    EXPECT_TRUE(command(L"Cut").isNull());

    manager.Uninitialize();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(command(L"First").isNull());
    EXPECT_TRUE(command(L"Second").isNull());
    // Nothing is written back.
    QFile file(QDir(actions).filePath(QStringLiteral("b.am")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ActionMacros, AMacroTakesTheStoredNameAndItsStoredActions)
{
    // Any root name; a capitalised or unknown type is skipped with what it holds;
    // nested actions belong to their command.
    write(QStringLiteral("Old.am"),
          QByteArray(kHeader) +
              "<recording name=\"New &amp; &#10;line\">\n"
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
    // The parser turns the character reference into a real line break, which stays part of the
    // name. The upper-case text still finds it.
    ASSERT_EQ(manager.GetIndex(CTqString(L"NEW & \nLINE"), found), 0);
    EXPECT_EQ(found->GetName(), CTqString(L"New & \nline"));
    EXPECT_EQ(found->localName(), found->globalName());
    // Eight actions stand directly under the root and five of them count. The two inside LINE add
    // nothing to the total.
    EXPECT_EQ(found->GetActionCount(), 5);
    EXPECT_EQ(found->GetCommandNames(),
              QStringList({QStringLiteral("LINE"), QStringLiteral("CIRCLE")}));
}

TEST_F(ActionMacros, RunningAMacroSaysThatPlaybackIsNotAvailable)
{
    write(QStringLiteral("m.am"), macro("Draw", "    <action type=\"command\" name=\"LINE\"/>\n"));
    manager.Initialize();
    // The stored name is "Draw", so the command stack ignores case as well.
    const OdEdCommandPtr draw = command(L"DRAW");
    ASSERT_FALSE(draw.isNull());
    services.events.clear();
    // The message must come out without a command context. Comparing the whole event list also
    // shows that LINE is not run.
    draw->execute(nullptr);
    EXPECT_EQ(services.events, QStringList(QStringLiteral(
                                   "line:Playing back action macro \"Draw\" is not available.")));
}

TEST_F(ActionMacros, AMissingFolderGivesNoMacroAndIsNotMade)
{
    const QString missing = path(QStringLiteral("missing"));
    // Replaces the folder chosen in SetUp, which exists, before the manager looks at it.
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
    // The pointer still holds Alpha from the hit above, so a miss must reset it as well as return
    // -1.
    EXPECT_EQ(manager.GetIndex(CTqString(L"gamma"), found), -1);
    EXPECT_TRUE(found.isNull());

    // Default names count on whatever exists; the suggestion follows the list.
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro001"));
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro002"));
    EXPECT_EQ(manager.GetNewCommandSuggestedName(), CTqString(L"ActionMacro003"));
    // Asking again gives the same name: a suggestion uses up no number.
    EXPECT_EQ(manager.GetNewCommandSuggestedName(), CTqString(L"ActionMacro003"));
    // Two numbers are taken, so the 997 calls here use 003 to 999. The next name shows that three
    // digits are a minimum width, not a limit.
    for (int i = 3; i < 1000; ++i)
        manager.GenerateDefaultName();
    EXPECT_EQ(manager.GenerateDefaultName(), CTqString(L"ActionMacro1000"));

    // The file of a name is in the actions folder, the name's case kept.
    EXPECT_EQ(manager.GetFilePath(CTqString(L"MyMacro")),
              QDir::toNativeSeparators(QDir(actions).filePath(QStringLiteral("MyMacro.am"))));
    // Without a folder the answer is empty, not a path relative to the working directory.
    host.setACTPATH(OdString(L""));
    EXPECT_TRUE(manager.GetFilePath(CTqString(L"MyMacro")).isEmpty());
}
