// An add-on's run-time tool bar in the running program: the add-on makes it through the
// UI manager with one button, a person clicks the button and its command draws, and the
// add-on takes the tool bar away again; the add-on's UI reactor hears the widget made.

#include "E2eSession.h"

#include <QFile>

using namespace e2etest;

namespace
{

class AddOnToolbar : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        // An empty drawing to start on.
        writeEmptyDrawing(QStringLiteral("empty.dxf"));
    }

    // Starts the program on the drawing with the probe doing the steps; what the probe
    // wrote.
    QString runSteps(const QStringList& steps)
    {
        EXPECT_TRUE(runProbed(steps.join(QLatin1Char(';')), {path(QStringLiteral("empty.dxf"))}))
            << output();
        return probeReport();
    }

    // The tool bar lines of each report, one list per report.
    static std::vector<QStringList> toolbarLines(const QString& report)
    {
        std::vector<QStringList> reports(1);
        for (const QString& line : report.split(QLatin1Char('\n')))
        {
            if (line == QLatin1String("end of report"))
                reports.emplace_back();
            else if (line.startsWith(QLatin1String("toolbar AddOnBar")))
                reports.back() << line;
        }
        return reports;
    }

    // The value of a header variable ("$USERS1") in a saved DXF file.
    QString headerValue(const QString& name, const char* variable) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i + 2 < lines.size(); ++i)
            if (lines[i].trimmed() == QLatin1String(variable))
                return lines[i + 2].trimmed();
        return QString();
    }
};

} // namespace

TEST_F(AddOnToolbar, ItsButtonRunsItsCommandUntilTheAddOnTakesTheToolBarAway)
{
    const QString saved = path(QStringLiteral("drawn.dxf"));
    const QString report = runSteps({
        QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"),
        QStringLiteral("type:(xload \"libTqTestAddOn.so\")"),
        QStringLiteral("type:(tqaddon-uireactor)"),
        QStringLiteral("type:(setq bar (tqaddon-toolbar \"AddOnBar\" \"AddOnCircle\" \"_CIRCLE 5,5 2\"))"),
        QStringLiteral("wait"), QStringLiteral("report"),
        QStringLiteral("button:AddOnCircle"), QStringLiteral("wait"),
        QStringLiteral("type:(setvar \"USERS1\" (if (member \"ui:widget\" (tqaddon-heard)) \"T\" \"nil\"))"),
        QStringLiteral("type:(setvar \"USERS2\" (if (tqaddon-untoolbar bar) \"T\" \"nil\"))"),
        QStringLiteral("wait"), QStringLiteral("report"),
        QStringLiteral("button:AddOnCircle"),
        QStringLiteral("type:_SAVEAS"), QStringLiteral("type:") + saved,
        QStringLiteral("type:QUIT")});
    ASSERT_TRUE(report.contains(QLatin1String("clicked button AddOnCircle"))) << report.toStdString();
    // Once taken away there is no such button to click.
    EXPECT_TRUE(report.contains(QLatin1String("no button AddOnCircle"))) << report.toStdString();
    const std::vector<QStringList> bars = toolbarLines(report);
    ASSERT_GE(bars.size(), 2u) << report.toStdString();
    ASSERT_EQ(bars[0].size(), 1) << report.toStdString();
    EXPECT_TRUE(bars[0][0].contains(QLatin1String("visible=1"))) << bars[0][0].toStdString();
    EXPECT_TRUE(bars[0][0].contains(QLatin1String("AddOnCircle"))) << bars[0][0].toStdString();
    EXPECT_TRUE(bars[1].isEmpty()) << bars[1].join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(headerValue(QStringLiteral("drawn.dxf"), "$USERS1"), QStringLiteral("T")) << output();
    EXPECT_EQ(headerValue(QStringLiteral("drawn.dxf"), "$USERS2"), QStringLiteral("T"));
    // One circle: the click before the tool bar went, none after.
    Reader reader;
    expectShapes(reader.shapes(saved), {{"circle", {5, 5, 2}}});
}
