// SETVAR asked by name or run for a variable name typed as a command, with values
// read in the variable's own type; UNDO, U and REDO over the drawing's undo records.

#include "CommandTestSupport.h"

#include "TqRedoCommand.h"
#include "TqSetVarCommand.h"
#include "TqUndoCommand.h"

#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>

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
        // A refused value fails the command, so that what runs it does not go on.
        bool failed = false;
        try
        {
            OdStaticRxObject<CTqSetVarCommand>().execute(&document);
        }
        catch (const OdError&)
        {
            failed = true;
        }
        EXPECT_EQ(failed, c.message != nullptr);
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

// An angle variable is typed in the drawing's angle units, as an angle prompt reads it,
// and kept in radians within one turn; a number typed for any variable that it does not
// take is refused with what it takes (an angle's bounds in the angle units too).
TEST_F(CommandTest, SetVarReadsAnglesInAngleUnitsAndNamesWhatARefusedVariableTakes)
{
    constexpr double kDegree = 3.141592653589793 / 180;
    struct Case
    {
        const char* name;
        int aunits;
        const wchar_t* variable;
        const wchar_t* typed;
        double radians;      // what the variable holds afterwards
        const char* message; // null when the value is taken
    };
    const Case cases[] = {
        {"degrees", 0, L"ANGBASE", L"30", 30 * kDegree, nullptr},
        {"a negative angle turns round", 0, L"SNAPANG", L"-90", 270 * kDegree, nullptr},
        {"more than a turn", 0, L"CHAMFERD", L"400", 40 * kDegree, nullptr},
        {"degrees, minutes, seconds", 1, L"ANGBASE", L"45d30'", 45.5 * kDegree, nullptr},
        {"radians", 3, L"ANGBASE", L"0.5", 0.5, nullptr},
        {"grads", 2, L"DIMJOGANG", L"50", 45 * kDegree, nullptr},
        {"not an angle", 0, L"ANGBASE", L"east", 0, "Invalid value for ANGBASE"},
        {"outside the angle's bounds", 0, L"DIMJOGANG", L"100", 45 * kDegree,
         "DIMJOGANG does not take the value 100. Requires an angle between 5 and 90."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        document.drawing->setAUNITS(OdInt16(c.aunits));
        Queue({Text(c.variable), Text(c.typed)});
        // A refused value fails the command, so that a script or a macro stops there.
        if (c.message != nullptr)
            EXPECT_THROW(OdStaticRxObject<CTqSetVarCommand>().execute(&document), OdError);
        else
            OdStaticRxObject<CTqSetVarCommand>().execute(&document);
        EXPECT_NEAR(document.drawing->getSysVar(OdString(c.variable))->getDouble(), c.radians, 1e-9);
        if (c.message != nullptr)
        {
            EXPECT_TRUE(setvarUndoWrote(io(), c.message));
        }
        else
        {
            EXPECT_TRUE(io().written.empty());
        }
    }

    const struct
    {
        const wchar_t* variable;
        const wchar_t* typed;
        const char* message;
    } refused[] = {
        {L"LUNITS", L"99999", "LUNITS does not take the value 99999. Requires an integer between 1 and 5."},
        {L"LUPREC", L"99", "LUPREC does not take the value 99. Requires an integer between 0 and 8."},
        {L"LTSCALE", L"-1", "LTSCALE does not take the value -1. Requires a real greater than 0."},
        {L"ORTHOMODE", L"5", "ORTHOMODE does not take the value 5. Requires 0 or 1 only."},
        {L"SURFTYPE", L"7", "SURFTYPE does not take the value 7. Requires 5, 6 or 8."},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.message);
        Fresh();
        const OdResBufPtr before = document.drawing->getSysVar(OdString(r.variable));
        Queue({Text(r.variable), Text(r.typed)});
        EXPECT_THROW(OdStaticRxObject<CTqSetVarCommand>().execute(&document), OdError);
        EXPECT_TRUE(setvarUndoWrote(io(), r.message));
        EXPECT_TRUE(*before == *document.drawing->getSysVar(OdString(r.variable)));
    }
}

TEST_F(CommandTest, SetVarShowsReadOnlyAndUnknownVariablesWithoutAsking)
{
    Queue({Text(L"DWGNAME")});
    OdStaticRxObject<CTqSetVarCommand>().execute(&document);
    EXPECT_TRUE(setvarUndoWrote(io(), "(read only)"));
    Queue({Text(L"NOSUCHVARIABLE")});
    EXPECT_THROW(OdStaticRxObject<CTqSetVarCommand>().execute(&document), OdError);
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
    // REDO reverses the whole UNDO 2, then the U before it; U then takes one back again.
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 2u);
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 3u);
    OdStaticRxObject<CTqUndoCommand>(L"U", false).execute(&document);
    EXPECT_EQ(Entities().size(), 2u);
    OdStaticRxObject<CTqRedoCommand>().execute(&document);

    // More than there is: everything goes, the user is told, and REDO brings it all back.
    Queue({Number(5)});
    OdStaticRxObject<CTqUndoCommand>(L"UNDO", true).execute(&document);
    EXPECT_EQ(Entities().size(), 0u);
    EXPECT_TRUE(setvarUndoWrote(io(), "Everything has been undone."));
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_EQ(Entities().size(), 3u);
}

// What a program wraps in UNDO BEgin ... End is one step for U, whatever it did
// between; a group left open, begun twice or ended twice behaves as users expect, and
// Back undoes to the last Mark.
class UndoGroupTest : public CommandTest
{
protected:
    // A command of its own: a new undo step that adds a line.
    void Line(double x)
    {
        document.drawing->startUndoRecord();
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(x, 1, 0));
        AddToModelSpace(document.drawing, line.get());
    }
    void Undo(std::initializer_list<Answer> answers)
    {
        Queue(answers);
        OdStaticRxObject<CTqUndoCommand>(L"UNDO", true).execute(&document);
        EXPECT_TRUE(io().answers.empty());
    }
    void U() { OdStaticRxObject<CTqUndoCommand>(L"U", false).execute(&document); }
    size_t Lines() { return Entities().size(); }
    bool GroupOpen() { return document.drawing->isUndoBlockStarted(); }
};

TEST_F(UndoGroupTest, BeginAndEndMakeOneStepOfEverythingBetween)
{
    Line(1);
    Undo({Keyword(L"_BEgin")});
    EXPECT_TRUE(GroupOpen());
    Line(2);
    Line(3);
    Line(4);
    Undo({Keyword(L"_End")});
    EXPECT_FALSE(GroupOpen());
    Line(5);
    U();
    EXPECT_EQ(Lines(), 4u);
    U();
    EXPECT_EQ(Lines(), 1u);
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_EQ(Lines(), 4u);
    // UNDO 2 takes the group and the line before it.
    Undo({Number(2)});
    EXPECT_EQ(Lines(), 0u);
}

TEST_F(UndoGroupTest, GroupsBegunTwiceEndedTwiceOrLeftOpen)
{
    // A second BEgin ends the first group and begins another.
    Undo({Keyword(L"_BEgin")});
    Line(1);
    Line(2);
    Undo({Keyword(L"_BEgin")});
    Line(3);
    Undo({Keyword(L"_End")});
    // An End without a group changes nothing.
    Undo({Keyword(L"_End")});
    EXPECT_FALSE(GroupOpen());
    U();
    EXPECT_EQ(Lines(), 2u);
    U();
    EXPECT_EQ(Lines(), 0u);

    // U with a group left open ends it and takes all of it back.
    Fresh();
    Line(1);
    Undo({Keyword(L"_BEgin")});
    Line(2);
    Line(3);
    U();
    EXPECT_FALSE(GroupOpen());
    EXPECT_EQ(Lines(), 1u);
    Line(4);
    U();
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(UndoGroupTest, BackUndoesToTheLastMark)
{
    Line(1);
    Undo({Keyword(L"_Mark")});
    Line(2);
    Undo({Keyword(L"_Mark")});
    Line(3);
    Line(4);
    Undo({Keyword(L"_Back")});
    EXPECT_EQ(Lines(), 2u);
    EXPECT_TRUE(Wrote("Mark encountered."));
    // A mark with nothing after it is passed over: U takes the line before it.
    Undo({Keyword(L"_Mark")});
    U();
    EXPECT_EQ(Lines(), 1u);
    // Back at the first mark undoes nothing and drops it.
    Undo({Keyword(L"_Back")});
    EXPECT_EQ(Lines(), 1u);
    // Without a mark Back asks first; No keeps the drawing, Enter (Yes) undoes it all.
    Undo({Keyword(L"_Back"), Keyword(L"_No")});
    EXPECT_EQ(Lines(), 1u);
    Undo({Keyword(L"_Back"), Enter()});
    EXPECT_EQ(Lines(), 0u);
    EXPECT_TRUE(Wrote("Everything has been undone."));
}

TEST_F(CommandTest, RedoWithNothingUndoneSaysSo)
{
    OdStaticRxObject<CTqRedoCommand>().execute(&document);
    EXPECT_TRUE(setvarUndoWrote(io(), "Nothing to redo."));
}

} // namespace
