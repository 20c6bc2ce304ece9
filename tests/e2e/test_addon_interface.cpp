// Changes made through LISP and the add-on interface, end to end in the program: each
// is an undo step of its own, an unloaded add-on leaves no hook behind, dictionaries
// and layers stay consistent in the saved drawing, and the answers of menucmd,
// getvar and the drawing-bound variables reach LISP.

#include "E2eSession.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTable.h>

using namespace e2etest;

namespace
{

class AddOnInterface : public ProgramRun
{
protected:
    // Runs the script lines after FILEDIA 0, saves the drawing as name and quits;
    // false when the run failed.
    bool runAndSave(const QString& name, const QStringList& lines)
    {
        QStringList script{QStringLiteral("FILEDIA"), QStringLiteral("0")};
        script << lines << QStringLiteral("_SAVEAS") << path(name) << QStringLiteral("QUIT");
        writeScript(QStringLiteral("run.scr"), script);
        const bool ended = run({QStringLiteral("-b"), path(QStringLiteral("run.scr"))});
        m_said = output();
        return ended;
    }
    QString savedText(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The value of a header variable ("$USERS1") in the saved DXF text; empty when
    // the file does not have it.
    QString headerValue(const QString& name, const char* variable) const
    {
        const QStringList lines = savedText(name).split(QLatin1Char('\n'));
        for (int i = 0; i + 2 < lines.size(); ++i)
            if (lines[i].trimmed() == QLatin1String(variable))
                return lines[i + 2].trimmed();
        return QString();
    }

    std::string m_said;
};

TEST_F(AddOnInterface, UAfterAChangeThroughLispUndoesOnlyThatChange)
{
    // CIRCLE, LINE, the change, then U twice: the first U takes the change back, the
    // second the LINE; the CIRCLE as drawn stays.
    struct Case
    {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"entmod", "(entmod (list (assoc -1 (entget (entnext))) (cons 40 9.0)))"},
        {"entmake", "(entmake '((0 . \"CIRCLE\") (10 30.0 0.0 0.0) (40 . 1.0)))"},
        {"entdel", "(entdel (entnext))"},
        {"setvar", "(setvar \"USERI1\" 7)"},
        {"dictionaries", "(dictadd (namedobjdict) \"TQ\" (dictremove (namedobjdict) \"AcDbVariableDictionary\"))"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("undo-%1.dxf").arg(QLatin1String(c.name));
        ASSERT_TRUE(runAndSave(name, {QStringLiteral("CIRCLE"), QStringLiteral("0,0"),
                                      QStringLiteral("5"), QStringLiteral("LINE"),
                                      QStringLiteral("10,0"), QStringLiteral("20,0"), QString(),
                                      QString::fromLatin1(c.change), QStringLiteral("U"),
                                      QStringLiteral("(setq n (sslength (ssget \"X\")) r (cdr (assoc 40 (entget (entnext)))))"),
                                      QStringLiteral("U"),
                                      QStringLiteral("(setvar \"USERI3\" n)"),
                                      QStringLiteral("(setvar \"USERR1\" r)")}))
            << m_said;
        // After the first U: the CIRCLE as drawn and the LINE.
        EXPECT_EQ(headerValue(name, "$USERI3"), QStringLiteral("2"));
        EXPECT_EQ(headerValue(name, "$USERR1").toDouble(), 5.0);
        Reader reader;
        expectShapes(reader.shapes(path(name)), {{"circle", {0, 0, 5}}});
    }
}

TEST_F(AddOnInterface, UAfterACommandOfAFunctionUndoesOnlyThatCommand)
{
    // CIRCLE, then a command that a function defines (the add-on's, or LISP's) makes a
    // line, then U: the line goes, the circle stays; REDO brings the line back alone.
    struct Case
    {
        const char* name;
        QStringList define;
        const char* command;
    };
    const Case cases[] = {
        {"add-on", {QStringLiteral("(xload \"libTqTestAddOn.so\")")}, "TQADDONLINE"},
        {"lisp",
         {QStringLiteral("(defun c:tqmk () (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0))) (princ))")},
         "TQMK"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString undone = QStringLiteral("undone-%1.dxf").arg(QLatin1String(c.name));
        QStringList lines = c.define;
        lines << QStringLiteral("CIRCLE") << QStringLiteral("0,0") << QStringLiteral("1")
              << QString::fromLatin1(c.command) << QStringLiteral("U");
        ASSERT_TRUE(runAndSave(undone, lines)) << m_said;
        EXPECT_NE(m_said.find("Undo " + std::string(c.command)), std::string::npos) << m_said;
        Reader reader;
        expectShapes(reader.shapes(path(undone)), {{"circle", {0, 0, 1}}});

        const QString redone = QStringLiteral("redone-%1.dxf").arg(QLatin1String(c.name));
        lines << QStringLiteral("REDO");
        ASSERT_TRUE(runAndSave(redone, lines)) << m_said;
        expectShapes(reader.shapes(path(redone)), {{"circle", {0, 0, 1}}, {"line", {0, 0, 10, 0}}});
    }
}

TEST_F(AddOnInterface, AFaultyAddOnIsRefusedWithItsReasonAndTheRunGoesOn)
{
    struct Case
    {
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {"TqFaulty_unbound", "tq_faulty_addon_missing_function"},
        {"TqFaulty_throws", "the add-on's load broke"},
        {"TqNoSuchAddOn", "no file libtqnosuchaddon.so"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.library);
        const QString saved = QStringLiteral("after-%1.dxf").arg(QLatin1String(c.library));
        ASSERT_TRUE(runAndSave(saved, {QStringLiteral("(xload \"%1\" nil)").arg(QLatin1String(c.library)),
                                       QStringLiteral("CIRCLE"), QStringLiteral("0,0"), QStringLiteral("2")}))
            << m_said;
        EXPECT_NE(m_said.find(c.reason), std::string::npos) << m_said;
        Reader reader;
        expectShapes(reader.shapes(path(saved)), {{"circle", {0, 0, 2}}});
    }
}

TEST_F(AddOnInterface, AnAddOnNeitherUnloadsItselfNorEndsTheRunWithItsUnload)
{
    // From its own function, through LISP: refused with a message, its code goes on.
    // Its entry then throws when the end of the run unloads it: reported, the drawing
    // saved and the run ends well.
    ASSERT_TRUE(runAndSave(QStringLiteral("self.dxf"),
                           {QStringLiteral("(xload \"libTqTestAddOn.so\")"),
                            QStringLiteral("(setvar \"USERS1\" (if (tqaddon-eval \"(xunload \\\"libTqTestAddOn.so\\\" nil)\") \"gone\" \"kept\"))"),
                            QStringLiteral("(setvar \"USERI1\" (tqaddon-unload))"),
                            QStringLiteral("TQADDONLINE"),
                            QStringLiteral("(tqaddon-throwonunload)")}))
        << m_said;
    EXPECT_NE(m_said.find("cannot be unloaded from its own code"), std::string::npos) << m_said;
    EXPECT_EQ(headerValue(QStringLiteral("self.dxf"), "$USERS1"), QStringLiteral("kept"));
    EXPECT_EQ(headerValue(QStringLiteral("self.dxf"), "$USERI1"), QStringLiteral("-5001"));
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("self.dxf"))), {{"line", {0, 0, 10, 0}}});
}

TEST_F(AddOnInterface, AnUnloadedAddOnLeavesNoHookBehind)
{
    // The add-on registers a database, a selection and a mouse hook and does not take
    // them back when it goes; drawing and selecting afterwards must not reach them.
    ASSERT_TRUE(runAndSave(QStringLiteral("unloaded.dxf"),
                           {QStringLiteral("(xload \"libTqTestAddOn.so\")"),
                            QStringLiteral("(tqaddon-leave)"),
                            QStringLiteral("(xunload \"libTqTestAddOn.so\")"),
                            QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("4,0"),
                            QString(), QStringLiteral("(setq s (ssadd (entlast) (ssadd)))")}))
        << m_said;
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("unloaded.dxf"))), {{"line", {0, 0, 4, 0}}});
}

TEST_F(AddOnInterface, AnAddOnEvaluatesLispAndRunsCommandsFromTheCommandLine)
{
    ASSERT_TRUE(runAndSave(QStringLiteral("road.dxf"),
                           {QStringLiteral("(xload \"libTqTestAddOn.so\")"),
                            QStringLiteral("(setvar \"USERI1\" (tqaddon-eval \"(+ 40 2)\"))"),
                            QStringLiteral("(tqaddon-command \"_CIRCLE\" \"5,5\" \"2\")"),
                            QStringLiteral("(setvar \"USERI2\" (tqaddon-dialog))"),
                            // A click that the main tracker hands to the mouse hook.
                            QStringLiteral("(tqaddon-mouse)"), QStringLiteral("._MOUSEHOOK"),
                            QStringLiteral("2"), QStringLiteral("1,2"), QStringLiteral("3,4"),
                            QStringLiteral("(setvar \"USERS1\" (if (member \"mouse:2\" (tqaddon-heard)) \"T\" \"nil\"))")}))
        << m_said;
    EXPECT_EQ(headerValue(QStringLiteral("road.dxf"), "$USERI1"), QStringLiteral("42"));
    EXPECT_EQ(headerValue(QStringLiteral("road.dxf"), "$USERI2"), QStringLiteral("7"));
    EXPECT_EQ(headerValue(QStringLiteral("road.dxf"), "$USERS1"), QStringLiteral("T"));
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("road.dxf"))), {{"circle", {5, 5, 2}}});
}

TEST_F(AddOnInterface, DictionariesTakeNoOwnedObjectNorThemselves)
{
    // Refused: the named-object dictionary itself, and a LINE that model space owns.
    // Taken: an entry removed from another dictionary, which is free again.
    ASSERT_TRUE(runAndSave(
        QStringLiteral("dict.dxf"),
        {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("4,0"), QString(),
         QStringLiteral("(setvar \"USERS1\" (if (dictadd (namedobjdict) \"SELF\" (namedobjdict)) \"T\" \"nil\"))"),
         QStringLiteral("(setvar \"USERS2\" (if (dictadd (namedobjdict) \"LINE\" (entlast)) \"T\" \"nil\"))"),
         QStringLiteral("(setq g (dictremove (namedobjdict) \"AcDbVariableDictionary\"))"),
         QStringLiteral("(setvar \"USERS3\" (if (dictadd (namedobjdict) \"AcDbVariableDictionary\" g) \"T\" \"nil\"))")}))
        << m_said;
    EXPECT_EQ(headerValue(QStringLiteral("dict.dxf"), "$USERS1"), QStringLiteral("nil"));
    EXPECT_EQ(headerValue(QStringLiteral("dict.dxf"), "$USERS2"), QStringLiteral("nil"));
    EXPECT_EQ(headerValue(QStringLiteral("dict.dxf"), "$USERS3"), QStringLiteral("T"));
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("dict.dxf"))), {{"line", {0, 0, 4, 0}}});
}

TEST_F(AddOnInterface, AnEntityOnANewLayerBringsTheLayerIntoTheDrawing)
{
    ASSERT_TRUE(runAndSave(
        QStringLiteral("layers.dxf"),
        {QStringLiteral("(entmake '((0 . \"LINE\") (8 . \"Walls\") (10 0.0 0.0 0.0) (11 5.0 0.0 0.0)))"),
         QStringLiteral("(entmod (list (assoc -1 (entget (entlast))) '(8 . \"Doors\")))"),
         QStringLiteral("(setvar \"USERS1\" (if (entmake '((0 . \"LINE\") (8 . \"a<b\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) \"T\" \"nil\"))")}))
        << m_said;
    EXPECT_EQ(headerValue(QStringLiteral("layers.dxf"), "$USERS1"), QStringLiteral("nil"));
    Reader reader;
    const OdDbHostAppServicesPtr services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    OdDbDatabasePtr database =
        services->readFile(OdString(path(QStringLiteral("layers.dxf")).toStdWString().c_str()));
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(database->getLayerTableId().safeOpenObject().get());
    EXPECT_TRUE(layers->has(OdString(L"Walls")));
    EXPECT_TRUE(layers->has(OdString(L"Doors")));
    expectShapes(reader.shapes(path(QStringLiteral("layers.dxf"))), {{"line", {0, 0, 5, 0}}});
}

TEST_F(AddOnInterface, MenucmdGetvarAndDrawingVariablesAnswerLisp)
{
    ASSERT_TRUE(runAndSave(
        QStringLiteral("answers.dxf"),
        {QStringLiteral("(setvar \"USERS1\" (menucmd \"M=$(+,1,2)\"))"),
         QStringLiteral("(setvar \"USERS2\" (if (menucmd \"GVIREOQT.ID_SAVE=~\") \"T\" \"nil\"))"),
         QStringLiteral("(setvar \"USERS3\" (menucmd \"GVIREOQT.ID_SAVE=?\"))"),
         QStringLiteral("(setvar \"USERS4\" (if (menucmd \"M=$(substr,abc,5)\") \"T\" \"nil\"))"),
         QStringLiteral("(setvar \"USERS5\" (if (getvar \"PSTYLEMODE\") \"T\" \"nil\"))"),
         QStringLiteral("(setvar \"HPTRANSPARENCY\" \"40\")")}))
        << m_said;
    const QString saved = QStringLiteral("answers.dxf");
    EXPECT_EQ(headerValue(saved, "$USERS1"), QStringLiteral("3"));
    EXPECT_EQ(headerValue(saved, "$USERS2"), QStringLiteral("T"));
    EXPECT_EQ(headerValue(saved, "$USERS3"), QStringLiteral("~"));
    EXPECT_EQ(headerValue(saved, "$USERS4"), QStringLiteral("nil"));
    EXPECT_EQ(headerValue(saved, "$USERS5"), QStringLiteral("T"));

    // The drawing-bound variable comes back with the drawing.
    QStringList script{QStringLiteral("(setvar \"USERS1\" (getvar \"HPTRANSPARENCY\"))"),
                       QStringLiteral("_SAVEAS"), path(QStringLiteral("again.dxf")),
                       QStringLiteral("QUIT")};
    writeScript(QStringLiteral("again.scr"), script);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("again.scr")), path(saved)})) << output();
    EXPECT_EQ(headerValue(QStringLiteral("again.dxf"), "$USERS1"), QStringLiteral("40"));

    // A drawing written elsewhere without the variable dictionary keeps one too.
    const QString foreign = path(QStringLiteral("foreign.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_ODDB_FIXTURES "/r2000_xdata.dxf"), foreign));
    ASSERT_FALSE(QString::fromUtf8([&] {
                     QFile file(foreign);
                     return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                 }()).contains(QStringLiteral("AcDbVariableDictionary")));
    writeScript(QStringLiteral("foreign.scr"),
                {QStringLiteral("(setvar \"HPTRANSPARENCY\" \"25\")"),
                 QStringLiteral("(setvar \"USERS1\" (getvar \"HPTRANSPARENCY\"))"),
                 QStringLiteral("_SAVEAS"), path(QStringLiteral("foreign-saved.dxf")),
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("foreign.scr")), foreign})) << output();
    EXPECT_EQ(headerValue(QStringLiteral("foreign-saved.dxf"), "$USERS1"), QStringLiteral("25"));
}

TEST_F(AddOnInterface, ABatchRunKeepsAChangedDrawingThatLispWouldReplace)
{
    // Nobody can be asked: the changed drawing stays and both functions refuse.
    const QString source = path(QStringLiteral("source.dxf"));
    ASSERT_TRUE(runAndSave(
        QStringLiteral("kept.dxf"),
        {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("4,0"), QString(),
         QStringLiteral("_SAVEAS"), source, QStringLiteral("LINE"), QStringLiteral("0,1"),
         QStringLiteral("4,1"), QString(),
         QStringLiteral("(setvar \"USERS1\" (if (qvxrnew \"\" \"\") \"T\" \"nil\"))"),
         QStringLiteral("(setvar \"USERS2\" (if (qvxropen \"%1\" 0) \"T\" \"nil\"))").arg(source)}))
        << m_said;
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("kept.dxf"))),
                 {{"line", {0, 0, 4, 0}}, {"line", {0, 1, 4, 1}}});
    EXPECT_EQ(headerValue(QStringLiteral("kept.dxf"), "$USERS1"), QStringLiteral("nil"));
    EXPECT_EQ(headerValue(QStringLiteral("kept.dxf"), "$USERS2"), QStringLiteral("nil"));
}

// An add-on builds its palette on the tool matrix's GL column only where the platform
// shows OpenGL widgets. The offscreen platform shows none, though it makes OpenGL
// contexts wherever an X display is at hand: the run goes on without the palette,
// with no display named and with one.
class AddOnWithoutOpenGL : public AddOnInterface
{
protected:
    void prepareEnvironment(QProcessEnvironment& environment) override
    {
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (m_display.isEmpty())
            environment.remove(QStringLiteral("DISPLAY"));
        else
            environment.insert(QStringLiteral("DISPLAY"), m_display);
    }

    QString m_display;
};

TEST_F(AddOnWithoutOpenGL, TheOffscreenPlatformGetsNoGLColumnWithOrWithoutADisplay)
{
    // Without Xvfb on the machine only the run without a display is made.
    VirtualDisplay display;
    QStringList displays{QString()};
    if (display.start())
        displays << display.name();
    for (const QString& shown : displays)
    {
        SCOPED_TRACE(shown.isEmpty() ? "no display" : "a virtual X display");
        m_display = shown;
        const QString saved = shown.isEmpty() ? QStringLiteral("column.dxf")
                                              : QStringLiteral("column-display.dxf");
        ASSERT_TRUE(runAndSave(saved,
                               {QStringLiteral("(xload \"libTqTestAddOn.so\")"),
                                QStringLiteral("(setvar \"USERS1\" (if (tqaddon-glcolumn "
                                               "\"Layers\" \"Colours\") \"made\" \"none\"))")}))
            << m_said;
        EXPECT_EQ(headerValue(saved, "$USERS1"), QStringLiteral("none"));
    }
}

} // namespace
