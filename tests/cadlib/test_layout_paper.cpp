// The program's layout-paper extension draws no paper, border or margins, answers
// true for any layout and is never freed by the references the library takes.

#include "CadLibTestSupport.h"

#include "cadlib/TqLayoutPaper.h"

#include <OdDb/OdDbLayout.h>
#include <OdGi/OdGiDrawableImpl.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiWorldDraw.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Hands the extents calculator's drawing context to a test function.
class DrawThrough : public OdGiDrawableImpl<>
{
public:
    std::function<void(OdGiWorldDraw*)> draw;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override
    {
        draw(pWd);
        return true;
    }
};

using Operation = bool (CTqLayoutPaper::*)(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*);
const Operation kOperations[] = {&CTqLayoutPaper::drawPaper, &CTqLayoutPaper::drawBorder,
                                 &CTqLayoutPaper::drawMargins};

class LayoutPaper : public ::testing::Test
{
protected:
    cadlibtest::LibraryStarted started;
    CTqLayoutPaper paper;
};

TEST_F(LayoutPaper, EveryOperationAnswersTrueAndDrawsNothing)
{
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::createObject();
    layout->setLayoutName(OdString(L"Sheet"));
    for (const OdDbLayout* subject :
         {static_cast<const OdDbLayout*>(layout.get()), static_cast<const OdDbLayout*>(nullptr)})
    {
        for (Operation operation : kOperations)
        {
            OdGePoint3d corners[4] = {
                {0.0, 0.0, 0.0}, {297.0, 0.0, 0.0}, {297.0, 210.0, 0.0}, {0.0, 210.0, 0.0}};
            bool answer = false;
            OdStaticRxObject<DrawThrough> drawable;
            drawable.draw = [&](OdGiWorldDraw* pWd)
            { answer = (paper.*operation)(subject, pWd, corners); };
            OdStaticRxObject<OdGiFastExtCalc> calc;
            calc.draw(&drawable);
            OdGeExtents3d drawn;
            calc.getExtents(drawn);
            EXPECT_TRUE(answer);
            EXPECT_FALSE(drawn.isValidExtents()) << "nothing drawn";
            EXPECT_EQ(corners[2], OdGePoint3d(297.0, 210.0, 0.0)) << "corners untouched";
            // Without any drawing context at all, too.
            EXPECT_TRUE((paper.*operation)(subject, nullptr, nullptr));
        }
    }
    EXPECT_EQ(layout->getLayoutName(), OdString(L"Sheet"));
}

TEST_F(LayoutPaper, ReferencesTakenThroughTheLayoutClassDoNotFreeIt)
{
    OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &paper);
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::createObject();
        OdDbLayoutPaperPEPtr found = OdDbLayoutPaperPE::cast(layout.get());
        ASSERT_EQ(found.get(), &paper);
        found->addRef();
        found->release();
        found->release();
    }
    EXPECT_EQ(paper.numRefs(), 1);
    EXPECT_EQ(OdDbLayout::desc()->delX(OdDbLayoutPaperPE::desc()).get(), &paper);
    EXPECT_TRUE(paper.drawPaper(nullptr, nullptr, nullptr));
}

} // namespace
