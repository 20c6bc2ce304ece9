// -PAGESETUP: one page-setup value of the current layout goes through the host's
// validator, and the validator's refusal is told.

#include "CommandTestSupport.h"

#include "TqPageSetupCommand.h"

#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>

using namespace commandtest;

namespace
{

class PageSetupCommand : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        document.drawing->setAppServices(&host);
    }
    OdDbLayoutPtr layout()
    {
        return OdDbLayout::cast(document.drawing->currentLayoutId().openObject().get());
    }
    void run(std::initializer_list<Answer> answers)
    {
        Queue(answers);
        OdStaticRxObject<CTqPageSetupCommand>().execute(&document);
    }

    OdStaticRxObject<OdDbHostAppServices> host;
};

TEST_F(PageSetupCommand, EachOptionChangesItsValue)
{
    run({Keyword(L"_Margins"), Number(1), Number(2), Number(3), Number(4)});
    double l = 0, b = 0, r = 0, t = 0;
    layout()->getPlotPaperMargins(l, b, r, t);
    EXPECT_EQ(std::vector<double>({l, b, r, t}), std::vector<double>({1, 2, 3, 4}));

    run({Keyword(L"_Paper"), Number(300), Number(200)});
    double width = 0, height = 0;
    layout()->getPlotPaperSize(width, height);
    EXPECT_EQ(width, 300.0);
    EXPECT_EQ(height, 200.0);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString table = folder.filePath(QStringLiteral("mono.ctb"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    run({Keyword(L"_Style"), Text(table.toStdWString().c_str())});
    EXPECT_EQ(layout()->getCurrentStyleSheet(), OdString(table.toStdWString().c_str()));
    run({Keyword(L"_Style"), Text(L".")});
    EXPECT_TRUE(layout()->getCurrentStyleSheet().isEmpty());
}

TEST_F(PageSetupCommand, RefusalsAreTold)
{
    // A page without a paper of its own is shown on A4 across (297 mm wide).
    run({Keyword(L"_Margins"), Number(150), Number(0), Number(150), Number(0)});
    EXPECT_TRUE(Wrote("297 mm")) << "the margins leave nothing of the paper";

    run({Keyword(L"_Paper"), Number(0), Number(200)});
    EXPECT_TRUE(Wrote("more than 0")) << "a paper without width is refused";
    run({Keyword(L"_View"), Text(L"Nowhere")});
    EXPECT_TRUE(Wrote("Key Not Found"));

    document.drawing->setAppServices(nullptr);
    run({});
    EXPECT_TRUE(Wrote("no page setup"));
}

// What cannot be a page is refused with the reason, and the page stays as it was:
// margins that leave nothing of the paper (given, or left by a smaller paper), sides
// that are no length, and a plot-style table that is not there.
TEST_F(PageSetupCommand, WhatCannotBeAPageIsRefusedWithTheReason)
{
    run({Keyword(L"_Paper"), Number(300), Number(200)});
    run({Keyword(L"_Margins"), Number(10), Number(10), Number(10), Number(10)});
    const double huge = 1e300;
    const double nan = std::nan("");
    struct Case
    {
        std::vector<Answer> answers;
        const char* reason;
    };
    const Case cases[] = {
        {{Keyword(L"_Margins"), Number(150), Number(0), Number(150), Number(0)}, "width"},
        {{Keyword(L"_Margins"), Number(0), Number(120), Number(0), Number(90)}, "height"},
        {{Keyword(L"_Margins"), Number(-1), Number(0), Number(0), Number(0)}, "0 or more"},
        {{Keyword(L"_Margins"), Number(nan), Number(0), Number(0), Number(0)}, "0 or more"},
        {{Keyword(L"_Paper"), Number(huge), Number(200)}, "at most"},
        {{Keyword(L"_Paper"), Number(300), Number(-5)}, "more than 0"},
        {{Keyword(L"_Paper"), Number(15), Number(200)}, "width"},
        {{Keyword(L"_Style"), Text(L"/no/such/folder/none.ctb")}, "none.ctb"},
    };
    for (const Case& c : cases)
    {
        io().written.clear();
        io().answers.assign(c.answers.begin(), c.answers.end());
        OdStaticRxObject<CTqPageSetupCommand>().execute(&document);
        EXPECT_TRUE(Wrote("The page setup is unchanged")) << c.reason;
        EXPECT_TRUE(Wrote(c.reason)) << c.reason;
        double w = 0, h = 0, l = 0, b = 0, r = 0, t = 0;
        layout()->getPlotPaperSize(w, h);
        layout()->getPlotPaperMargins(l, b, r, t);
        EXPECT_EQ(std::vector<double>({w, h, l, b, r, t}),
                  std::vector<double>({300, 200, 10, 10, 10, 10}))
            << c.reason;
        EXPECT_TRUE(layout()->getCurrentStyleSheet().isEmpty()) << c.reason;
    }
}

} // namespace
