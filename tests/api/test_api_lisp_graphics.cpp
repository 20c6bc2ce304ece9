// The LISP functions over the screen, evaluated by the real LISP engine of a document:
// temporary vectors, status texts, text and object extents, entity snaps, the text
// screen, the progress meter and the drag's argument checks.

#include "LispBridgeTestSupport.h"

#include "input/TqUserIOImpl.h"

#include <TqRenderBase/CTqView.h>

#include <string>
#include <vector>

namespace
{
class ApiLispGraphicsTest : public lispbridgetest::LispBridgeFixture
{
protected:
    // The value of r after evaluating program, node by node.
    std::vector<std::string> result(const std::wstring& program)
    {
        EXPECT_EQ(evaluate(program.c_str()), 5100) << CTqString(program.c_str()).ansi_str();
        return symbol(L"r");
    }
    std::vector<int> colours() const
    {
        std::vector<int> found;
        for (const auto& vector : document->GetTqUserIOImpl()->GetGrVecsVectors())
            found.push_back(vector.colour);
        return found;
    }
};

TEST_F(ApiLispGraphicsTest, VectorsAreDrawnInTheirColours)
{
    EXPECT_EQ(result(L"(setq r (grdraw '(0 0) '(5 5) 2 1))"), std::vector<std::string>{"5019"});
    EXPECT_EQ(colours(), std::vector<int>{2});
    EXPECT_EQ(evaluate(L"(grvecs '(1 (0 0) (1 0) (0 1) (1 1) 3 (2 2) (3 3)))"), 5100);
    EXPECT_EQ(colours(), (std::vector<int>{2, 1, 1, 3}));
    EXPECT_EQ(evaluate(L"(grvecs '((0 0) (1 0)) '((1 0 0 10) (0 1 0 0) (0 0 1 0) (0 0 0 1)))"), 5100);
    ASSERT_EQ(colours().size(), 5u);
    EXPECT_EQ(document->GetTqUserIOImpl()->GetGrVecsVectors().back().to, OdGePoint3d(11, 0, 0));
    EXPECT_NE(evaluate(L"(grvecs '((0 0) (1 0)) '((1 0) (0 1)))"), 5100) << "a matrix of two rows";
}

TEST_F(ApiLispGraphicsTest, StatusTextsAndTheTextScreen)
{
    const struct
    {
        const wchar_t* program;
        std::vector<std::string> value;
    } cases[] = {
        {L"(setq r (grtext -2 \"Busy\"))", {"5005:Busy"}},
        {L"(setq r (grtext -1 \"Mode\"))", {"5005:Mode"}},
        {L"(setq r (grtext 4 \"Elsewhere\"))", {"5019"}},
        {L"(setq r (grtext))", {"5019"}},
        {L"(setq r (textscr))", {"5019"}},
        {L"(setq r (textpage))", {"5019"}},
        {L"(setq r (graphscr))", {"5019"}},
        {L"(setq r (acet-ui-progress \"Counting\" 10))", {"5021"}},
        {L"(setq r (acet-ui-progress 5))", {"5021"}},
        {L"(setq r (acet-ui-progress))", {"5021"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(result(c.program), c.value) << CTqString(c.program).ansi_str();
}

TEST_F(ApiLispGraphicsTest, TextBoxOfATextListAndBoundingBoxOfEntities)
{
    ASSERT_EQ(evaluate(L"(setvar \"TEXTSIZE\" 2.0)"), 5100);
    EXPECT_EQ(result(L"(setq b (textbox '((1 . \"Wide text\"))))"
                     L"(setq r (list (< (abs (- (cadr (cadr b)) 2.0)) 1e-9) (> (car (cadr b)) (car (car b)))))"),
              (std::vector<std::string>{"5016", "5021", "5021", "5017"}));
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"LINE\") (10 1.0 2.0 0.0) (11 4.0 6.0 0.0)))"
                       L"(setq l (entlast))"),
              5100);
    EXPECT_EQ(result(L"(setq r (boundingbox l))"),
              (std::vector<std::string>{"5016", "5009:1,2,0", "5009:4,6,0", "5017"}));
    EXPECT_EQ(result(L"(setq r (boundingbox (ssadd l)))"),
              (std::vector<std::string>{"5016", "5009:1,2,0", "5009:4,6,0", "5017"}));
    EXPECT_EQ(result(L"(entdel l) (setq r (boundingbox l))"), std::vector<std::string>{"5019"});
}

TEST_F(ApiLispGraphicsTest, EntitySnapsByModeString)
{
    CTqView* view = document->GetActiveTqView();
    ASSERT_NE(view, nullptr);
    view->SetView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 200, 200);
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"), 5100);
    EXPECT_EQ(result(L"(setq r (osnap '(9.9 0.05) \"cen,end\"))"), std::vector<std::string>{"5009:10,0,0"});
    EXPECT_EQ(result(L"(setq r (osnap '(4.9 0.05) \"_mid\"))"), std::vector<std::string>{"5009:5,0,0"});
    EXPECT_EQ(result(L"(setq r (osnap '(150 150) \"end\"))"), std::vector<std::string>{"5019"});
    EXPECT_EQ(result(L"(setq r (osnap '(9.9 0.05) \"bogus\"))"), std::vector<std::string>{"5019"});
}

TEST_F(ApiLispGraphicsTest, DragArgumentsAreChecked)
{
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"
                       L"(setq s (ssadd (entlast)))"
                       L"(defun f (p) nil)"),
              5100);
    EXPECT_NE(evaluate(L"(draggen s \"Drag: \" 0 \"f\")"), 5100) << "a text is no function";
    EXPECT_NE(evaluate(L"(draggen \"s\" \"Drag: \" 0 'f)"), 5100) << "a text is no selection set";
    // A set that is not one of the document's sets: nothing is asked, nil comes back.
    EXPECT_EQ(result(L"(setq r (draggen (entlast) \"Drag: \" 0 'f))"), std::vector<std::string>{"5019"});
}

} // namespace
