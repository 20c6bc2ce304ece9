// SETVAR asked by name or run for a variable name typed as a command, with values
// read in the variable's own type; UNDO, U and REDO over the drawing's undo records.

#include "CommandTestSupport.h"

#include "TqRedoCommand.h"
#include "TqSetVarCommand.h"
#include "TqUndoCommand.h"

#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommandStack.h>

#include <QString>

using namespace commandtest;

namespace
{

bool setvarUndoWrote(const ScriptedIO& io, const char* text)
{
    for (const CTqString& line : io.written)
        if (line.toQString().contains(QString::fromUtf8(text)))
            return true;
    return false;
}

TEST_F(CommandTest, SetVarReadsTheValueInTheVariablesType)
{
    struct Case
    {
        const char* name;
        const wchar_t* variable;
        const wchar_t* typed;
        const char* message; // null when the value is taken
    };
    const Case cases[] = {
        {"real", L"TEXTSIZE", L"5.5", nullptr},
        {"integer", L"orthomode", L"1", nullptr},
        {"point", L"INSBASE", L"1,2,3", nullptr},
        {"not a number", L"TEXTSIZE", L"abc", "Invalid value for TEXTSIZE"},
        {"not a point", L"INSBASE", L"1", "Invalid value for INSBASE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue({Text(c.variable), Text(c.typed)});
        OdStaticRxObject<CTqSetVarCommand>().execute(&document);
        EXPECT_EQ(setvarUndoWrote(io(), c.message != nullptr ? c.message : "Invalid"), c.message != nullptr);
        EXPECT_TRUE(io().answers.empty());
    }
    EXPECT_TRUE(document.drawing->getINSBASE().isEqualTo(OdGePoint3d(0, 0, 0)));

    Fresh();
    Queue({Text(L"TEXTSIZE"), Text(L"5.5"), Text(L"INSBASE"), Text(L"1,2,3")});
    OdStaticRxObject<CTqSetVarCommand>().execute(&document);
    OdStaticRxObject<CTqSetVarCommand>().execute(&document);
    EXPECT_DOUBLE_EQ(document.drawing->getTEXTSIZE(), 5.5);
    EXPECT_TRUE(document.drawing->getINSBASE().isEqualTo(OdGePoint3d(1, 2, 3)));
}

TEST_F(CommandTest, SetVarShowsReadOnlyAndUnknownVariablesWithoutAsking)
{
    Queue({Text(L"DWGNAME")});
    OdStaticRxObject<CTqSetVarCommand>().execute(&document);
    EXPECT_TRUE(setvarUndoWrote(io(), "(read only)"));
    Queue({Text(L"NOSUCHVARIABLE")});
    OdStaticRxObject<CTqSetVarCommand>().execute(&document);
    EXPECT_TRUE(setvarUndoWrote(io(), "Unknown variable name: NOSUCHVARIABLE"));
    EXPECT_EQ(io().prompts.size(), 2u);
}

TEST_F(CommandTest, VariableNameTypedAsCommandRunsSetVarForIt)
{
    OdStaticRxObject<CTqSetVarCommand> setVar;
    odedRegCmds()->addCommand(&setVar);
    const CTqCommandToken token(CTqString(L"textsize"), nullptr);
    odedRegCmds()->removeCmd(setVar.groupName(), setVar.globalName());
    ASSERT_TRUE(token.IsSetVarCommand());
    ASSERT_EQ(token.GetCommand(), &setVar);

    document.token = &token;
    Queue({Text(L"7")});
    setVar.execute(&document);
    EXPECT_DOUBLE_EQ(document.drawing->getTEXTSIZE(), 7);
    // Only the value is asked.
    ASSERT_EQ(io().prompts.size(), 1u);
    EXPECT_TRUE(io().prompts[0].toQString().contains(QStringLiteral("TEXTSIZE")));
}

TEST_F(CommandTest, UndoTakesBackWholeCommandsAndRedoPutsThemBack)
{
    auto addLine = [this](double x)
    {
        document.drawing->startUndoRecord();
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(x, 0, 0));
        AddToModelSpace(document.drawing, line.get());
    };
    addLine(1);
    addLine(2);
    addLine(3);
    ASSERT_EQ(Entities().size(), 3u);

    OdStaticRxObject<CTqUndoCommand>(L"U", false).execute(&document);
    EXPECT_EQ(Entities().size(), 2u);
    Queue({Number(2)});
    OdStaticRxObject<CTqUndoCommand>(L"UNDO", true).execute(&document);
    EXPECT_EQ(Entities().size(), 0u);
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 1u);

    // More than there is: everything goes, and the user is told.
    Queue({Number(5)});
    OdStaticRxObject<CTqUndoCommand>(L"UNDO", true).execute(&document);
    EXPECT_EQ(Entities().size(), 0u);
    EXPECT_TRUE(setvarUndoWrote(io(), "Everything has been undone."));
}

TEST_F(CommandTest, RedoWithNothingUndoneSaysSo)
{
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_TRUE(setvarUndoWrote(io(), "Nothing to redo."));
}

} // namespace
