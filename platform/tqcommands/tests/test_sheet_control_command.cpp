// SHEET_CONTROL: the sheet operations of the layout tabs change the drawing's
// layouts, place sheets by position and tell what they refuse.

#include "CommandTestSupport.h"

#include "TqSheetControlCommand.h"

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>

#include <QString>
#include <QStringList>

using namespace commandtest;

namespace
{

class SheetControlCommand : public CommandTest
{
protected:
    void run(std::initializer_list<Answer> answers)
    {
        Queue(answers);
        OdStaticRxObject<CTqSheetControlCommand>().execute(&document);
    }
    // The sheets' names in tab order.
    QStringList sheets()
    {
        QStringList names;
        for (const OdDbObjectId& id :
             CTqSheetControlCommand::SheetsInTabOrder(document.drawing.get()))
            names << CTqString(OdDbLayout::cast(id.openObject().get())->getLayoutName()).toQString();
        return names;
    }
    QString currentName()
    {
        return CTqString(OdDbLayout::cast(document.drawing->currentLayoutId().openObject().get())
                             ->getLayoutName())
            .toQString();
    }
};

TEST_F(SheetControlCommand, CreatesActivatesRenamesAndDeletesSheets)
{
    run({Keyword(L"_NEW"), Text(L"Plan")});
    EXPECT_EQ(sheets(), QStringList({"Layout1", "Plan"}));
    run({Keyword(L"_ACTIVATE"), Text(L"Plan")});
    EXPECT_EQ(currentName(), QStringLiteral("Plan"));
    run({Keyword(L"_RENAME"), Text(L"Plan"), Text(L"Ground floor")});
    EXPECT_EQ(sheets(), QStringList({"Layout1", "Ground floor"}));
    run({Keyword(L"_ACTIVATE"), Text(L"Model")});
    EXPECT_EQ(currentName(), QStringLiteral("Model"));
    run({Keyword(L"_DELETE"), Text(L"Ground floor")});
    EXPECT_EQ(sheets(), QStringList({"Layout1"}));
    EXPECT_TRUE(io().written.empty());
}

TEST_F(SheetControlCommand, RefusalsAreToldAndChangeNothing)
{
    run({Keyword(L"_DELETE"), Text(L"Model")});
    EXPECT_FALSE(io().written.empty()) << "the model layout cannot go";
    io().written.clear();
    run({Keyword(L"_NEW"), Text(L"Layout1")});
    EXPECT_FALSE(io().written.empty()) << "the name is taken";
    io().written.clear();
    run({Keyword(L"_ACTIVATE"), Text(L"Nowhere")});
    EXPECT_FALSE(io().written.empty());
    io().written.clear();
    run({Keyword(L"_TABORDER"), Text(L"Model"), Number(1)});
    EXPECT_FALSE(io().written.empty()) << "the model tab does not move";
    io().written.clear();
    run({Keyword(L"_TEMPLATE"), Text(L"Sheet0")});
    EXPECT_TRUE(Wrote("not available"));
    EXPECT_EQ(sheets(), QStringList({"Layout1"}));
}

// A new name, whether for a new sheet, a renamed one or a copy, is held to the rules of
// other symbol names and to no other layout having it, and the reason is told.
TEST_F(SheetControlCommand, NamesThatSymbolNamesCannotBeAreRefusedWithTheReason)
{
    run({Keyword(L"_NEW"), Text(L"Plan")});
    io().written.clear();
    const std::wstring tooLong(256, L'x');
    struct Case
    {
        std::wstring name;
        const char* reason;
    };
    const Case cases[] = {
        {L"A<B", "may not hold"},   {L"A>B", "may not hold"},  {L"A/B", "may not hold"},
        {L"A\\B", "may not hold"},  {L"A:B", "may not hold"},  {L"A*B", "may not hold"},
        {L"A?B", "may not hold"},   {L"A|B", "may not hold"},  {L"A\"B", "may not hold"},
        {L" Lead", "blank"},        {L"Trail ", "blank"},      {tooLong, "at most 255"},
        {L"plan", "already exists"}, {L"MODEL", "already exists"},
    };
    for (const Case& c : cases)
    {
        const std::string shown = QString::fromStdWString(c.name).toStdString();
        for (const std::vector<Answer>& answers :
             {std::vector<Answer>{Keyword(L"_NEW"), Text(c.name.c_str())},
              std::vector<Answer>{Keyword(L"_RENAME"), Text(L"Layout1"), Text(c.name.c_str())},
              std::vector<Answer>{Keyword(L"_COPY"), Text(L"Layout1"), Text(c.name.c_str()),
                                  Number(1)}})
        {
            io().written.clear();
            io().answers.assign(answers.begin(), answers.end());
            OdStaticRxObject<CTqSheetControlCommand>().execute(&document);
            EXPECT_TRUE(Wrote(c.reason)) << shown;
            EXPECT_TRUE(io().answers.empty()) << shown << ": every answer is taken";
            EXPECT_EQ(sheets(), QStringList({"Layout1", "Plan"})) << shown;
        }
    }
    // 255 characters are a name; a sheet may take its own name in another case.
    const std::wstring longest(255, L'y');
    run({Keyword(L"_RENAME"), Text(L"Plan"), Text(L"PLAN")});
    run({Keyword(L"_NEW"), Text(longest.c_str())});
    EXPECT_EQ(sheets().join(QLatin1Char('|')).toStdString(),
              QStringList({"Layout1", "PLAN", QString::fromStdWString(longest)})
                  .join(QLatin1Char('|'))
                  .toStdString());
}

TEST_F(SheetControlCommand, TabOrderGivesTheSheetItsPlaceAndCopiesLandWhereAsked)
{
    run({Keyword(L"_NEW"), Text(L"B")});
    run({Keyword(L"_NEW"), Text(L"C")});
    ASSERT_EQ(sheets(), QStringList({"Layout1", "B", "C"}));

    struct Case
    {
        const wchar_t* sheet;
        int position;
        QStringList expected;
    };
    const Case cases[] = {
        {L"C", 1, {"C", "Layout1", "B"}},
        {L"C", 3, {"Layout1", "B", "C"}},
        {L"Layout1", 2, {"B", "Layout1", "C"}},
        {L"B", 99, {"Layout1", "C", "B"}},
        {L"B", 0, {"B", "Layout1", "C"}},
    };
    for (const Case& c : cases)
    {
        run({Keyword(L"_TABORDER"), Text(c.sheet), Number(c.position)});
        EXPECT_EQ(sheets(), c.expected) << QString::fromWCharArray(c.sheet).toStdString() << " to "
                                        << c.position;
    }

    // Copies: before the first sheet, and at the end (position one past the sheets).
    run({Keyword(L"_COPY"), Text(L"B"), Text(L"B(1)"), Number(1)});
    EXPECT_EQ(sheets(), QStringList({"B(1)", "B", "Layout1", "C"}));
    run({Keyword(L"_COPY"), Text(L"C"), Text(L"C(1)"), Number(5)});
    EXPECT_EQ(sheets(), QStringList({"B(1)", "B", "Layout1", "C", "C(1)"}));
    EXPECT_TRUE(io().written.empty());
}

} // namespace
