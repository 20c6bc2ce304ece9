// -PAGESETUP: one page-setup value of the current layout goes through the host's
// validator, and the validator's refusal is told.

#include "CommandTestSupport.h"

#include "TqPageSetupCommand.h"

#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>

#include <QString>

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

    run({Keyword(L"_Style"), Text(L"mono.ctb")});
    EXPECT_EQ(layout()->getCurrentStyleSheet(), OdString(L"mono.ctb"));
    run({Keyword(L"_Style"), Text(L".")});
    EXPECT_TRUE(layout()->getCurrentStyleSheet().isEmpty());
}

TEST_F(PageSetupCommand, RefusalsAreTold)
{
    run({Keyword(L"_Paper"), Number(0), Number(200)});
    EXPECT_TRUE(Wrote("Invalid")) << "the validator refuses a paper without width";
    run({Keyword(L"_View"), Text(L"Nowhere")});
    EXPECT_TRUE(Wrote("Key Not Found"));

    document.drawing->setAppServices(nullptr);
    run({});
    EXPECT_TRUE(Wrote("no page setup"));
}

} // namespace
