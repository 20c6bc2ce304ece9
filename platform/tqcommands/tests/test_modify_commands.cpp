// ERASE, MOVE and COPY on the objects the selection prompt answers: what each does
// to the drawing, and that nothing changes when nothing is chosen or the user
// leaves.

#include "CommandTestSupport.h"

#include "TqEraseCommand.h"
#include "TqMoveCommand.h"

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbProxyEntity.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommandStack.h>

using namespace commandtest;

namespace
{

class ModifyTest : public CommandTest
{
protected:
    OdDbObjectId AddCircle(double x)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(x, 0, 0));
        circle->setRadius(1);
        return AddToModelSpace(document.drawing, circle.get());
    }
    std::vector<double> CentersX()
    {
        std::vector<double> xs;
        for (const OdDbEntityPtr& entity : Entities())
            xs.push_back(OdDbCircle::cast(entity.get())->center().x);
        return xs;
    }
};

TEST_F(ModifyTest, EraseMoveAndCopyActOnTheChosenObjects)
{
    struct Case
    {
        const char* name;
        const wchar_t* command;
        std::initializer_list<Answer> answers;
        std::vector<double> centers;
    };
    const Case cases[] = {
        {"erase", L"ERASE", {}, {10}},
        {"move by two points", L"MOVE", {At(1, 1), At(4, 1)}, {3, 10}},
        {"move by the first point alone", L"MOVE", {At(2, 0), Enter()}, {2, 10}},
        {"copy", L"COPY", {At(0, 0), At(5, 0)}, {0, 10, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        const OdDbObjectId first = AddCircle(0);
        AddCircle(10);
        io().selected.append(first);
        Queue(c.answers);
        const CTqString name(c.command);
        if (name == L"ERASE")
            OdStaticRxObject<CTqEraseCommand>().execute(&document);
        else
            OdStaticRxObject<CTqMoveCommand>(c.command, name == L"COPY").execute(&document);
        EXPECT_EQ(CentersX(), c.centers);
        EXPECT_TRUE(io().answers.empty());
        // What was picked showed highlighted at the prompt, and shows so no longer.
        EXPECT_EQ(io().highlightedAtSelect, std::vector<OdDbObjectId>{first});
        EXPECT_TRUE(CTqSelectionSetImpl::HighlightedMembers(&document).empty());
    }
}

TEST_F(ModifyTest, NothingChosenOrCancelledChangesNothing)
{
    AddCircle(0);
    io().selectCode = 5000;
    OdStaticRxObject<CTqEraseCommand>().execute(&document);
    OdStaticRxObject<CTqMoveCommand>(L"MOVE", false).execute(&document);
    EXPECT_EQ(CentersX(), std::vector<double>{0});
    // Only the selection prompt was asked.
    EXPECT_EQ(io().prompts.size(), 2u);

    io().selectCode = -5002;
    EXPECT_THROW(OdStaticRxObject<CTqEraseCommand>().execute(&document), OdEdCancel);
    EXPECT_EQ(CentersX(), std::vector<double>{0});
}

// An object of a kind that cannot follow a move stays where it was and is counted on
// the command line; COPY adds no copy of it, while the others move or are copied.
TEST_F(ModifyTest, ObjectsThatCannotMoveAreCountedAndNotCopied)
{
    for (const bool copy : {false, true})
    {
        SCOPED_TRACE(copy ? "COPY" : "MOVE");
        Fresh();
        const OdDbObjectId circle = AddCircle(0);
        OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
        const OdDbObjectId kept = AddToModelSpace(document.drawing, proxy.get());
        io().selected.append(circle);
        io().selected.append(kept);
        Queue({At(0, 0), At(5, 0)});
        OdStaticRxObject<CTqMoveCommand>(copy ? L"COPY" : L"MOVE", copy).execute(&document);
        size_t circles = 0;
        size_t others = 0;
        for (const OdDbEntityPtr& entity : Entities())
            (OdDbCircle::cast(entity.get()).isNull() ? others : circles) += 1;
        EXPECT_EQ(circles, copy ? 2u : 1u);
        EXPECT_EQ(others, 1u);
        const OdDbCirclePtr first = OdDbCircle::cast(circle.safeOpenObject().get());
        EXPECT_DOUBLE_EQ(first->center().x, copy ? 0.0 : 5.0);
        EXPECT_TRUE(Wrote(copy ? "\n1 object(s) could not be copied."
                               : "\n1 object(s) could not be moved."));
    }
}

} // namespace

namespace
{
// Programs name the erase command by the global name other CAD programs give it:
// "_ERASE" and "_.ERASE" find the same command as "ERASE", "DELETE" and "_DELETE", which
// keeps its own global name for the lists that follow it.
TEST_F(ModifyTest, TheEraseCommandIsFoundByEveryNameProgramsUse)
{
    OdStaticRxObject<CTqEraseCommand> erase;
    odedRegCmds()->addCommand(&erase);
    for (const wchar_t* name : {L"_ERASE", L"_.ERASE", L"._erase", L"ERASE", L".ERASE",
                                L"DELETE", L"_DELETE"})
    {
        const CTqCommandToken token(CTqString(name), nullptr);
        EXPECT_EQ(token.GetCommand(), &erase) << CTqString(name).ansi_str();
    }
    const CTqCommandToken unknown(CTqString(L"_NOSUCHCOMMAND"), nullptr);
    EXPECT_EQ(unknown.GetCommand(), nullptr);
    EXPECT_EQ(CTqString(erase.globalName()), CTqString(L"_DELETE"));
    odedRegCmds()->removeCmd(erase.groupName(), erase.globalName());
}
} // namespace
