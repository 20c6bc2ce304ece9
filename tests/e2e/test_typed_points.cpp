// Points typed at the prompts of a script in the program itself: "@" alone stands for the
// last point, and a tangent snap asked for the first point of a line, before there is a
// point to draw the tangent from, waits for the second point and touches the circle
// where the line from that point does.

#include "E2eSession.h"

#include <cmath>
#include <numbers>

using namespace e2etest;

namespace
{

class TypedPoints : public ProgramRun
{
protected:
    // Runs the script lines on a new drawing, saves it and answers its shapes.
    std::vector<Shape> drawn(const QString& name, QStringList lines)
    {
        const QString saved = path(name + QStringLiteral(".dxf"));
        lines.prepend(QStringLiteral("0"));
        lines.prepend(QStringLiteral("FILEDIA"));
        lines << QStringLiteral("_SAVEAS") << saved << QStringLiteral("QUIT");
        writeScript(name + QStringLiteral(".scr"), lines);
        const bool ended = run({QStringLiteral("-b"), path(name + QStringLiteral(".scr"))});
        m_said = output();
        EXPECT_TRUE(ended) << m_said;
        Reader reader;
        return reader.shapes(saved);
    }

    std::string m_said;
};

TEST_F(TypedPoints, AnAtSignAloneIsTheLastPoint)
{
    const std::vector<Shape> shapes =
        drawn(QStringLiteral("at"),
              {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("@5,0"),
               QStringLiteral("@5<90"), QString(), QStringLiteral("CIRCLE"), QStringLiteral("@"),
               QStringLiteral("2"), QStringLiteral("LINE"), QStringLiteral("1,1"),
               QStringLiteral("@"), QStringLiteral("@3,0"), QString()});
    EXPECT_EQ(m_said.find("Invalid point"), std::string::npos) << m_said;
    expectShapes(shapes, {{"line", {0, 0, 5, 0}},
                          {"line", {5, 0, 5, 5}},
                          {"circle", {5, 5, 2}},
                          {"line", {1, 1, 1, 1}},
                          {"line", {1, 1, 4, 1}}});
}

// The circle of radius 3 about 10,10; the second point 20,20 sees it touched at two
// points, and the pick says which one the line takes.
TEST_F(TypedPoints, ADeferredTangentTouchesTheCircleSeenFromTheSecondPoint)
{
    const double toSecond = std::numbers::pi / 4;
    const double spread = std::acos(3.0 / std::hypot(10.0, 10.0));
    const struct
    {
        const char* pick;
        double angle;
    } cases[] = {{"13,10", toSecond - spread}, {"7,10", toSecond + spread}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pick);
        const std::vector<Shape> shapes = drawn(
            QStringLiteral("tangent"),
            {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
             QStringLiteral("LINE"), QStringLiteral("_tan"), QString::fromLatin1(c.pick),
             QStringLiteral("20,20"), QString()});
        EXPECT_EQ(m_said.find("No Tangent found"), std::string::npos) << m_said;
        expectShapes(shapes, {{"circle", {10, 10, 3}},
                              {"line",
                               {10 + 3 * std::cos(c.angle), 10 + 3 * std::sin(c.angle), 20, 20}}});
        QFile::remove(path(QStringLiteral("tangent.dxf")));
    }
}

// The tangent from a first point that is known is not deferred: the second point takes it.
TEST_F(TypedPoints, ATangentFromAKnownPointIsTakenAtOnce)
{
    const double angle = std::numbers::pi / 4 + std::acos(3.0 / std::hypot(10.0, 10.0));
    const std::vector<Shape> shapes = drawn(
        QStringLiteral("known"),
        {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
         QStringLiteral("LINE"), QStringLiteral("20,20"), QStringLiteral("_tan"),
         QStringLiteral("7,10"), QString()});
    expectShapes(shapes, {{"circle", {10, 10, 3}},
                          {"line", {20, 20, 10 + 3 * std::cos(angle), 10 + 3 * std::sin(angle)}}});
}

} // namespace
