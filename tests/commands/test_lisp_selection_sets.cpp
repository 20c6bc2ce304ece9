// Named selection sets as LISP programs reach them through the document's real
// engine: ssget by mode and filter, ssadd, ssdel, sslength, ssname and ssmemb.

#include "LispRoadTestSupport.h"

using namespace commandroad;

namespace
{

using LispSelectionSetsTest = RealLispFilerTest;

// Steps share LISP variables: a is the first line made and b the second, and the later checks tell
// members apart by these names.
TEST_F(LispSelectionSetsTest, SetsAreMadeQueriedAndChanged)
{
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n");
    send(L"(setq a (entlast))\n");
    send(L"(entmake '((0 . \"LINE\") (10 5.0 5.0 0.0) (11 9.0 9.0 0.0)))\n");
    send(L"(setq b (entlast))\n");

    // With no filter, "X" takes both lines. Indexes start at 0, so index 1 is b, the line made
    // later, and index 2 lies past the end and gives nil, not an error.
    send(L"(setq s (ssget \"X\"))\n");
    EXPECT_TRUE(output(L"(princ (sslength s))\n").contains(QStringLiteral("2")));
    EXPECT_TRUE(output(L"(princ (eq (ssname s 1) b))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(output(L"(princ (ssname s 2))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (type s))\n").contains(QStringLiteral("PICKSET")));
    EXPECT_TRUE(output(L"(princ (type a))\n").contains(QStringLiteral("ENAME")));

    // The newest entity alone is taken, so b is a member and a is not. For a member, ssmemb
    // answers with the entity name itself, which is why eq compares it with b.
    send(L"(setq l (ssget \"_L\"))\n");
    EXPECT_TRUE(output(L"(princ (sslength l))\n").contains(QStringLiteral("1")));
    EXPECT_TRUE(output(L"(princ (ssmemb a l))\n").contains(QStringLiteral("nil")));
    EXPECT_TRUE(output(L"(princ (eq (ssmemb b l) b))\n").contains(QStringLiteral("T")));

    // Called without arguments, ssadd makes an empty set. The ssadd and ssdel calls below change
    // that set in place, so n is never assigned again.
    send(L"(setq n (ssadd))\n");
    EXPECT_TRUE(output(L"(princ (sslength n))\n").contains(QStringLiteral("0")));
    send(L"(ssadd b n)\n");
    EXPECT_TRUE(output(L"(princ (eq (ssname n 0) b))\n").contains(QStringLiteral("T")));
    send(L"(ssdel b n)\n");
    EXPECT_TRUE(output(L"(princ (sslength n))\n").contains(QStringLiteral("0")));
    // b has already left the set, so removing it a second time gives nil.
    EXPECT_TRUE(output(L"(princ (ssdel b n))\n").contains(QStringLiteral("nil")));
}

// A 16-bit filter value past 16 bits is refused, not wrapped onto another colour.
TEST_F(LispSelectionSetsTest, SixteenBitFilterValuesAreChecked)
{
    send(L"(entmake '((0 . \"LINE\") (62 . 1) (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n");
    EXPECT_TRUE(output(L"(princ (sslength (ssget \"X\" '((62 . 1)))))\n").contains(QStringLiteral("1")));
    // 65537 is 65536 + 1. Cut to 16 bits it would become 1, the colour of the line above, and the
    // filter would wrongly match it.
    const QString refused = output(L"(princ (ssget \"X\" '((62 . 65537))))\n");
    EXPECT_TRUE(refused.contains(QStringLiteral("bad argument value: (62 . 65537)"))) << refused.toStdString();
}

// A drawing without entities gives nil, not a set of length 0.
TEST_F(LispSelectionSetsTest, NothingSelectedGivesNil)
{
    EXPECT_TRUE(output(L"(princ (ssget \"X\"))\n").contains(QStringLiteral("nil")));
}
} // namespace

namespace
{
TEST_F(LispSelectionSetsTest, SsnamexNamesTheMembers)
{
    send(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n");
    send(L"(entmake '((0 . \"LINE\") (10 5.0 5.0 0.0) (11 9.0 9.0 0.0)))\n");
    send(L"(setq s (ssget \"X\"))\n");
    // Without an index the list has one entry for each member.
    EXPECT_TRUE(output(L"(princ (length (ssnamex s)))\n").contains(QStringLiteral("2")));
    // Even with an index the answer is a list of entries: the inner car takes the entry, cdr skips
    // its first element, and the outer car reads the entity name in second place.
    EXPECT_TRUE(output(L"(princ (eq (car (cdr (car (ssnamex s 1)))) (ssname s 1)))\n").contains(QStringLiteral("T")));
    EXPECT_TRUE(output(L"(princ (ssnamex s 2))\n").contains(QStringLiteral("nil")));
}
} // namespace
