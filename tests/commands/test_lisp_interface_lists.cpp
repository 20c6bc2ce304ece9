// The C-level interface as the document's real LISP engine drives it: variables set
// and read by name from LISP, and evaluations asked for by add-ons through the
// document's interface object.

#include "LispRoadTestSupport.h"

#include "api/KSXWrapper.h"

using namespace commandroad;

namespace
{

using LispListsTest = RealLispTest;

TEST_F(LispListsTest, VariablesSetAndReadFromLisp)
{
    OdDbDatabase* drawing = document->GetDatabase();
    send(L"(setvar \"pdmode\" 3)\n");
    EXPECT_EQ(drawing->getPDMODE(), 3);
    services.lines.clear();
    send(L"(getvar \"PdMode\")\n");
    QString all;
    for (const QString& line : services.lines)
        all += line;
    EXPECT_TRUE(all.contains(QStringLiteral("3\n"))) << all.toStdString();

    services.lines.clear();
    send(L"(setvar \"dwgname\" \"x\")\n");
    EXPECT_TRUE(services.Wrote(QStringLiteral("DWGNAME is read only.")));
}

TEST_F(LispListsTest, AddOnsEvaluateThroughTheTable)
{
    CTqAPI* api = document->GetTqAPI();
    ASSERT_NE(api, nullptr);
    // At the quiet command line the value is echoed, not kept: no list comes back.
    auto* untouched = reinterpret_cast<ksx_resbufW*>(0x10);
    ksx_resbufW* list = untouched;
    EXPECT_EQ(api->ksx_invoke_lispW(L"(setvar \"pdmode\" 2)", &list), 5100);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(document->GetDatabase()->getPDMODE(), 2);

    list = untouched;
    EXPECT_EQ(api->ksx_invoke_lispW(L"(car 1)", &list), -5001);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(api->ksx_invoke_lispW(L"(+ 1 2)", nullptr), -5001);
}

TEST_F(LispListsTest, ChangesInsideACommandOpenNoRecordOfTheirOwn)
{
    CKSXWrapper wrapper;
    wrapper.SetDatabase(document.get());
    bool startedInside = true;
    TestCommand* command = add(L"TQINSIDE");
    command->body = [&](OdEdCommandContext*)
    {
        wrapper.StartUndo();
        startedInside = wrapper.IsUndoStarted();
    };
    send(L"TQINSIDE\n");
    EXPECT_EQ(command->runs, 1);
    EXPECT_FALSE(startedInside) << "the command's own undo group covers the change";

    // Outside a command the first change opens the record, the next ones join it.
    wrapper.BeginLISP();
    wrapper.StartUndo();
    EXPECT_TRUE(wrapper.IsUndoStarted());
    wrapper.EndLISP();
    EXPECT_FALSE(wrapper.IsUndoStarted());
    wrapper.SetDatabase(nullptr);
}

} // namespace
