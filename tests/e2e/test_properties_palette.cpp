// The Properties palette in the running program, used as a person uses it: after a choice
// in one of its boxes the keys typed go to the command line, not to the box, each
// change made there is one undo step that U names, and objects on a locked layer keep
// what its boxes and values would change, with a word on the command line why.

#include "E2eSession.h"

using namespace e2etest;

namespace
{

class PropertiesPalette : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        // A line and a circle on layer 0, and a second layer to choose.
        writeScript(QStringLiteral("plan.dxf"),
                    dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "1"},
                         {0, "LAYER"}, {2, "Walls"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"},
                         {0, "ENDTAB"}, {0, "ENDSEC"}}) +
                        dxfEntitiesToEnd(dxfLine() + dxf({{0, "CIRCLE"},
                                                          {8, "0"},
                                                          {10, "5.0"},
                                                          {20, "5.0"},
                                                          {40, "2.0"}})));
    }

    // Runs the program on the drawing with the objects the selection expression gives
    // selected (both, unless told) and the palette shown, then the steps; answers the
    // command window's lines at the end.
    QStringList commandLines(const QStringList& steps,
                             const QString& selection = QStringLiteral("(ssget \"X\")"))
    {
        // Each run reports and saves afresh.
        QFile::remove(probeReportPath());
        QFile::remove(path(QStringLiteral("changed.dxf")));
        // Saved before the end, which then asks nothing.
        const QStringList all =
            QStringList{QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"),
                        QStringLiteral("type:(sssetfirst nil %1)").arg(selection),
                        QStringLiteral("show:PropertyWindow")} +
            steps +
            QStringList{QStringLiteral("report"), QStringLiteral("type:_SAVEAS"),
                        QStringLiteral("type:") + path(QStringLiteral("changed.dxf")),
                        QStringLiteral("type:QUIT")};
        EXPECT_TRUE(runProbed(all.join(QLatin1Char(';')), {path(QStringLiteral("plan.dxf"))}))
            << output();
        const QString report = probeReport();
        m_report = report.toStdString();
        QStringList lines;
        for (const QString& line : report.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("command ")))
                lines << line.mid(8).trimmed();
        return lines;
    }

    std::string m_report;
};

// What both objects hold, as LISP answers it: (layer colour) of each.
const QString kProperties = QStringLiteral(
    "type:(mapcar (quote (lambda (e) (list (cdr (assoc 8 (entget e))) (cdr (assoc 62 (entget "
    "e)))))) (list (entnext) (entnext (entnext))))");

} // namespace

// The typed text starts with letters the colour box would jump to (g: Green, c: Cyan):
// it reaches the command line, and the colour chosen stays.
TEST_F(PropertiesPalette, KeysTypedAfterAChoiceGoToTheCommandLine)
{
    const QStringList lines =
        commandLines({QStringLiteral("choose:Color:Red"), QStringLiteral("choose:Layer:Walls"),
                      QStringLiteral("type:(getvar \"CLAYER\")"), kProperties});
    ASSERT_TRUE(lines.contains(QStringLiteral(": (getvar \"CLAYER\")"))) << m_report;
    EXPECT_TRUE(lines.contains(QStringLiteral("\"0\""))) << m_report;
    EXPECT_TRUE(lines.contains(QStringLiteral("((\"Walls\" 1) (\"Walls\" 1))"))) << m_report;
}

// Two changes, two undo steps, each named; a third U goes back past them.
TEST_F(PropertiesPalette, EachChangeIsOneNamedUndoStep)
{
    const QStringList lines = commandLines(
        {QStringLiteral("choose:Color:Red"), QStringLiteral("choose:Layer:Walls"),
         QStringLiteral("key:Ctrl+Z"), kProperties, QStringLiteral("key:Ctrl+Z"), kProperties});
    const qsizetype layer = lines.indexOf(QStringLiteral("Undo LAYER"));
    const qsizetype colour = lines.indexOf(QStringLiteral("Undo COLOR"));
    ASSERT_GE(layer, 0) << m_report;
    ASSERT_GT(colour, layer) << m_report;
    EXPECT_EQ(lines.mid(layer, colour - layer).filter(QStringLiteral("((\"0\" 1) (\"0\" 1))")).size(),
              1)
        << m_report;
    EXPECT_TRUE(lines.mid(colour).contains(QStringLiteral("((\"0\" nil) (\"0\" nil))"))) << m_report;
}

// A line and a circle on layer 0 and a circle on the locked layer Fixed: the boxes change
// the two on layer 0 only, the locked circle's radius stays, and a radius below zero is
// refused; each refusal is said once.
TEST_F(PropertiesPalette, ObjectsOnALockedLayerKeepWhatThePaletteWouldChange)
{
    writeScript(QStringLiteral("plan.dxf"),
                dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "2"},
                     {0, "LAYER"}, {2, "Walls"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"},
                     {0, "LAYER"}, {2, "Fixed"}, {70, "4"}, {62, "7"}, {6, "CONTINUOUS"},
                     {0, "ENDTAB"}, {0, "ENDSEC"}}) +
                    dxfEntitiesToEnd(
                        dxfLine() +
                        dxf({{0, "CIRCLE"}, {8, "Fixed"}, {10, "5.0"}, {20, "5.0"}, {40, "2.0"}}) +
                        dxf({{0, "CIRCLE"}, {8, "0"}, {10, "20.0"}, {20, "5.0"}, {40, "3.0"}})));
    const QString circles =
        QStringLiteral("type:(sssetfirst nil (ssget \"X\" '((0 . \"CIRCLE\") (8 . \"%1\"))))");
    const QStringList lines = commandLines(
        {QStringLiteral("choose:Color:Blue"), QStringLiteral("choose:Layer:Walls"),
         circles.arg(QStringLiteral("Fixed")), QStringLiteral("wait"),
         QStringLiteral("enter:Radius:7"), circles.arg(QStringLiteral("Walls")),
         QStringLiteral("wait"), QStringLiteral("enter:Radius:-3"),
         QStringLiteral("type:(mapcar (quote (lambda (e) (list (cdr (assoc 8 (entget e))) (cdr "
                        "(assoc 62 (entget e))) (cdr (assoc 40 (entget e)))))) (list (entnext) "
                        "(entnext (entnext)) (entnext (entnext (entnext)))))")});
    EXPECT_TRUE(m_report.find("edited Radius 7") != std::string::npos) << m_report;
    EXPECT_EQ(lines.filter(QStringLiteral("1 was on a locked layer.")).size(), 3) << m_report;
    EXPECT_EQ(lines.filter(QStringLiteral("Value must be positive and nonzero.")).size(), 1)
        << m_report;
    EXPECT_TRUE(
        lines.contains(QStringLiteral("((\"Walls\" 5 nil) (\"Fixed\" nil 2.0) (\"Walls\" 5 3.0))")))
        << m_report;
}

// Nothing selected, a box's list opened and closed with Escape, without a choice: the
// word typed next reaches the command line whole, though its first letter names an
// entry of the box, and the current values stay.
TEST_F(PropertiesPalette, KeysTypedAfterAListClosesWithoutAChoiceGoToTheCommandLine)
{
    const struct
    {
        const char* box;
        const char* close;
        const char* word; // its first letter names an entry of the box
    } cases[] = {
        {"Color", "key:Escape", "CYANIDE"},
        {"Layer", "key:Escape", "WALLFLOWER"},
        {"Linetype", "key:Escape", "CONTINUE"},
        {"Lineweight", "key:Escape", "DEFAULTS"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.box) + " " + c.close);
        const QStringList lines = commandLines(
            {QStringLiteral("open:") + QLatin1String(c.box), QLatin1String(c.close),
             QStringLiteral("type:") + QLatin1String(c.word),
             QStringLiteral("type:(list (getvar \"CECOLOR\") (getvar \"CLAYER\") (getvar "
                            "\"CELTYPE\") (getvar \"CELWEIGHT\"))")},
            QStringLiteral("nil"));
        EXPECT_TRUE(m_report.find(std::string("opened ") + c.box + " list=shown") !=
                    std::string::npos)
            << m_report;
        EXPECT_FALSE(lines.filter(QLatin1String(c.word)).isEmpty()) << m_report;
        EXPECT_TRUE(lines.contains(QStringLiteral("(\"BYLAYER\" \"0\" \"ByLayer\" -1)")))
            << m_report;
    }
}

// One circle selected (radius 2): Escape in its Radius puts back the value and changes
// nothing; Enter or Tab take the value, and the keys typed next go to the command line.
TEST_F(PropertiesPalette, AValueTakesEnterOrTabAndPutsItselfBackOnEscape)
{
    const QString radius = QStringLiteral(
        "type:(cdr (assoc 40 (entget (ssname (ssget \"X\" (quote ((0 . \"CIRCLE\")))) 0))))");
    const QStringList lines = commandLines(
        {QStringLiteral("edit:Radius:15"), QStringLiteral("key:Escape"), radius,
         QStringLiteral("edit:Radius:10"), QStringLiteral("key:Return"),
         QStringLiteral("type:(+ 1 500)"), radius, QStringLiteral("edit:Radius:12"),
         QStringLiteral("key:Tab"), QStringLiteral("type:(+ 1 600)"), radius},
        QStringLiteral("(ssget \"X\" (quote ((0 . \"CIRCLE\"))))"));
    const qsizetype escaped = lines.indexOf(QStringLiteral("2.0"));
    const qsizetype entered = lines.indexOf(QStringLiteral("501"));
    const qsizetype tabbed = lines.indexOf(QStringLiteral("601"));
    ASSERT_GE(escaped, 0) << m_report;
    ASSERT_GT(entered, escaped) << m_report;
    EXPECT_EQ(lines.indexOf(QStringLiteral("10.0")), entered + 2) << m_report;
    ASSERT_GT(tabbed, entered) << m_report;
    EXPECT_EQ(lines.indexOf(QStringLiteral("12.0")), tabbed + 2) << m_report;
    EXPECT_EQ(lines.indexOf(QStringLiteral("15.0")), -1) << m_report;
}
