// The LISP functions over the drawing services: regapp and xdsize, the vlax-curve
// questions on entity names, polylines fitted and unfitted, and the image libraries,
// evaluated by the real LISP engine of a document.

#include "LispBridgeTestSupport.h"

#include <QTemporaryDir>

#include <fstream>

namespace
{
// Evaluates small LISP programs in a document's engine and compares what they leave in a symbol,
// node by node as type and value. Most checks are table rows that each set r, so a new case is one
// more line. Rows share the document: entities and names made by earlier programs are still there
// for later ones, and the order matters where a row relies on them.
class ApiLispDrawServicesTest : public lispbridgetest::LispBridgeFixture
{
protected:
    // The value of symbol after evaluating program, node by node.
    std::vector<std::string> after(const std::wstring& program, const wchar_t* name)
    {
        // A failure is noted but does not stop the test, so the symbol read next may still hold
        // the value of an earlier program.
        EXPECT_EQ(evaluate(program.c_str()), 5100) << CTqString(program.c_str()).ansi_str();
        return symbol(name);
    }
};

TEST_F(ApiLispDrawServicesTest, RegisteredApplicationsAndExtendedDataSizes)
{
    // The first two rows belong together: LISPAPP is refused with nil because lispapp is
    // registered already, whatever the case. The xdsize rows pass the same string data with and
    // without the outer list around -3 and get 26 both times; an application name with no data
    // counts 0.
    const struct
    {
        const wchar_t* program;
        std::vector<std::string> value;
    } cases[] = {
        {L"(setq r (regapp \"lispapp\"))", {"5005:lispapp"}},
        {L"(setq r (regapp \"LISPAPP\"))", {"5019"}},
        {L"(setq r (xdsize '((-3 (\"APP\" (1000 . \"abcde\"))))))", {"5003:26"}},
        {L"(setq r (xdsize '(\"APP\" (1070 . 4) (1040 . 2.5) (1010 1.0 2.0 3.0))))", {"5003:40"}},
        {L"(setq r (xdsize '(\"APP\")))", {"5003:0"}},
        {L"(setq r (xdsize '(-3 (\"APP\" (1000 . \"abcde\")))))", {"5003:26"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after(c.program, L"r"), c.value) << CTqString(c.program).ansi_str();
    EXPECT_NE(evaluate(L"(xdsize '((-3 (\"APP\" (9999 . 1)))))"), 5100) << "a code that is not extended data";
}

TEST_F(ApiLispDrawServicesTest, CurveQuestionsOnEntityNames)
{
    // c first takes the result of entmake and is then overwritten with the entity name, which the
    // curve functions need. The text is there as an entity that is not a curve.
    ASSERT_EQ(evaluate(L"(setq c (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))))"
                       L"(setq c (entlast))"
                       L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"
                       L"(setq l (entlast))"
                       L"(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\")))"
                       L"(setq t1 (entlast))"),
              5100);
    // The line runs from 0 to 10 on the X axis. The point nearest to (12 1 0) is its end (10 0 0);
    // with T the line is extended and the answer is (12 0 0). The area of the unit circle is
    // compared within 1e-9, not as printed text. Questions about the text answer nil without an
    // error.
    const struct
    {
        const wchar_t* program;
        std::vector<std::string> value;
    } cases[] = {
        {L"(setq r (< (abs (- (vlax-curve-getArea c) 3.14159265358979)) 1e-9))", {"5021"}},
        {L"(setq r (vlax-curve-isClosed c))", {"5021"}},
        {L"(setq r (vlax-curve-isClosed l))", {"5019"}},
        {L"(setq r (vlax-curve-isPlanar l))", {"5021"}},
        {L"(setq r (vlax-curve-getEndPoint l))", {"5009:10,0,0"}},
        {L"(setq r (vlax-curve-getDistAtPoint l '(4 0)))", {"5001:4"}},
        {L"(setq r (vlax-curve-getPointAtDist l 3.0))", {"5009:3,0,0"}},
        {L"(setq r (vlax-curve-getClosestPointTo l '(12 1 0)))", {"5009:10,0,0"}},
        {L"(setq r (vlax-curve-getClosestPointTo l '(12 1 0) T))", {"5009:12,0,0"}},
        {L"(setq r (vlax-curve-getFirstDeriv l 0.0))", {"5009:1,0,0"}},
        {L"(setq r (vlax-curve-getArea t1))", {"5019"}},
        {L"(setq r (vlax-curve-getStartPoint t1))", {"5019"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after(c.program, L"r"), c.value) << CTqString(c.program).ansi_str();
    EXPECT_NE(evaluate(L"(vlax-curve-getArea 1)"), 5100) << "not an entity name";
}

// The steps form a chain on the one polyline p, each starting from the state the last one left.
TEST_F(ApiLispDrawServicesTest, PolylinesAreFittedAndUnfitted)
{
    ASSERT_EQ(evaluate(L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\")"
                       L" (90 . 3) (70 . 0) (10 0.0 0.0) (10 10.0 0.0) (10 10.0 10.0)))"
                       L"(setq p (entlast))"),
              5100);
    EXPECT_EQ(after(L"(setq r (poly2catrom_2d p 6 0.0))", L"r"), std::vector<std::string>{"5021"});
    // Fitting turns the LWPOLYLINE into a POLYLINE, and p still names it.
    EXPECT_EQ(after(L"(setq r (cdr (assoc 0 (entget p))))", L"r"), std::vector<std::string>{"5005:POLYLINE"});
    EXPECT_EQ(after(L"(setq r (catrom2poly_2d p))", L"r"), std::vector<std::string>{"5021"});
    // The curve has just been undone, so there is no spline to take back and the answer is nil.
    EXPECT_EQ(after(L"(setq r (bspline2poly p))", L"r"), std::vector<std::string>{"5019"});
    EXPECT_EQ(after(L"(setq r (poly2bspline p))", L"r"), std::vector<std::string>{"5021"});
    EXPECT_EQ(after(L"(setq r (poly2catrom_2d p 6 2.0))", L"r"), std::vector<std::string>{"5019"});
}

TEST_F(ApiLispDrawServicesTest, ImageLibraries)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("valve.png");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LISP looks at it.
    std::ofstream(file.toStdString()) << "png";
    const std::wstring add = L"(setq r (addimage2lib \"plant\" \"valve\" \"" + file.toStdWString() + L"\" 3))";
    EXPECT_EQ(after(add, L"r"), std::vector<std::string>{"5021"});
    EXPECT_EQ(after(L"(setq r (getimagetype \"plant\" \"valve\"))", L"r"), std::vector<std::string>{"5003:3"});
    EXPECT_EQ(after(L"(setq r (delimagefromlib \"plant\" \"valve\"))", L"r"), std::vector<std::string>{"5021"});
    // The image went with the first deletion, so the second finds nothing and answers nil.
    EXPECT_EQ(after(L"(setq r (delimagefromlib \"plant\" \"valve\"))", L"r"), std::vector<std::string>{"5019"});
    EXPECT_NE(evaluate(L"(addimage2lib \"plant\" \"x\" \"y\" 70000)"), 5100) << "a type beyond 16 bits";
}
} // namespace
