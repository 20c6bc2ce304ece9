// The Properties tool bar in the running program, used as a person uses it: a layer and
// a colour picked from its boxes while an action recording runs become a macro, and
// playing the macro after the settings were put back picks them again. CHPROP typed at
// the prompt changes the chosen object and asks again for a layer the drawing lacks;
// choices made with the object selected replay onto the objects selected at playback.

#include "E2eSession.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>

#include <QFile>

using namespace e2etest;

namespace
{

// Each test makes one run: the steps drive the program, the probe's report tells what the windows
// did, and the drawing saved by the steps is then read back through the drawing library. The saved
// file is what proves that a change reached the drawing and not only a box.
class PropertyToolbarRecording : public ProgramRun
{
protected:
    // Walls has flags 0, so it is neither frozen nor locked and can be made current. Its own
    // colour is 1, which is red: an object on it that is ByLayer would look red too, so the tests
    // compare colour indexes, where red is 1 and ByLayer is 256.
    void SetUp() override
    {
        ProgramRun::SetUp();
        // A drawing with a second layer to pick.
        writeScript(QStringLiteral("plan.dxf"), dxf({{0, "SECTION"},
                                                     {2, "TABLES"},
                                                     {0, "TABLE"},
                                                     {2, "LAYER"},
                                                     {70, "1"},
                                                     {0, "LAYER"},
                                                     {2, "Walls"},
                                                     {70, "0"},
                                                     {62, "1"},
                                                     {6, "CONTINUOUS"},
                                                     {0, "ENDTAB"},
                                                     {0, "ENDSEC"}}) +
                                                    dxfEntitiesToEnd(dxfLine()));
    }

    // Runs the program on the drawing with the window probe carrying out the steps;
    // returns what the probe wrote.
    QString runSteps(const QStringList& steps)
    {
        // The steps travel as one string parted by semicolons, so the text of a step must not hold
        // one. EXPECT is used because ASSERT needs a function returning void; after a failed run
        // the report is still returned and the test goes on.
        EXPECT_TRUE(runProbed(steps.join(QLatin1Char(';')), {path(QStringLiteral("plan.dxf"))}))
            << output();
        return probeReport();
    }

    // The lines of the reports that tell what the two boxes show, in order.
    static QStringList boxLines(const QString& report)
    {
        // Two report steps give four lines, layer box before colour box in each pair if the probe
        // wrote them so; the order is kept as found. Lines for other boxes, such as the lineweight
        // one, are dropped.
        QStringList lines;
        for (const QString& line : report.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("box CTqQtDetailedLayerComboBox")) ||
                line.startsWith(QLatin1String("box CTqQtStandardColorComboBox")))
                lines << line;
        return lines;
    }
};

} // namespace

TEST_F(PropertyToolbarRecording, ALayerAndAColourPickedWhileRecordingPlayBackFromTheMacro)
{
    const QString saved = path(QStringLiteral("played.dxf"));
    // With FILEDIA at 0, _SAVEAS asks for the file name at the prompt, where the next step types
    // it. Tour answers ACTSTOP's question for a macro name, and typing it later as a command plays
    // the macro. Colour 256 is ByLayer.
    const QString report = runSteps({
        QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"),
        QStringLiteral("type:ACTRECORD"),
        QStringLiteral("pick:CTqQtDetailedLayerComboBox:Walls"),
        QStringLiteral("pick:CTqQtStandardColorComboBox:Red"),
        QStringLiteral("type:ACTSTOP"), QStringLiteral("type:Tour"),
        // Put back by hand, then played.
        QStringLiteral("type:CLAYER"), QStringLiteral("type:0"),
        QStringLiteral("type:CECOLOR"), QStringLiteral("type:256"),
        QStringLiteral("report"),
        QStringLiteral("type:Tour"), QStringLiteral("wait"),
        QStringLiteral("report"),
        QStringLiteral("type:_SAVEAS"), QStringLiteral("type:") + saved,
        QStringLiteral("type:QUIT")});
    // Both picks are checked first, since a pick that never happened would leave nothing recorded
    // and make the later comparison misleading.
    ASSERT_TRUE(report.contains(QLatin1String("picked CTqQtDetailedLayerComboBox Walls")))
        << report.toStdString();
    ASSERT_TRUE(report.contains(QLatin1String("picked CTqQtStandardColorComboBox Red")))
        << report.toStdString();
    // The first pair comes from the report after the settings were put back, the second from the
    // one after playback. Without the first, Walls and Red could simply be left over from the
    // recording.
    const QStringList expected{
        QStringLiteral("box CTqQtDetailedLayerComboBox shows=0 enabled=1"),
        QStringLiteral("box CTqQtStandardColorComboBox shows=ByLayer enabled=1"),
        QStringLiteral("box CTqQtDetailedLayerComboBox shows=Walls enabled=1"),
        QStringLiteral("box CTqQtStandardColorComboBox shows=Red enabled=1"),
    };
    // Joined into one string, the lines are compared for text, number and order at once, and a
    // mismatch prints both sides in full.
    EXPECT_EQ(boxLines(report).join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString())
        << report.toStdString() << output();

    // The drawing saved after the playback keeps what the macro set.
    Reader reader;
    // Locals are destroyed in reverse order, so the layer, the database and these services are let
    // go before the reader declared above them.
    OdSmartPtr<OdDbHostAppServices> services =
        OdRxObjectImpl<OdDbHostAppServices>::createObject();
    OdDbDatabasePtr database = services->readFile(OdString(saved.toStdWString().c_str()));
    ASSERT_FALSE(database.isNull());
    // safeOpenObject throws when the object cannot be opened, so the pointer needs no null check
    // here.
    OdDbLayerTableRecordPtr layer = database->getCLAYER().safeOpenObject();
    EXPECT_EQ(QString::fromWCharArray(layer->getName().c_str()), QStringLiteral("Walls"));
    EXPECT_EQ(database->getCECOLOR().colorIndex(), 1);
}

TEST_F(PropertyToolbarRecording, TypedChpropChangesTheChosenObject)
{
    const QString saved = path(QStringLiteral("changed.dxf"));
    // The empty step after ALL is Enter, which ends the selection. Roof is not in the drawing, so
    // the layer question comes again and Walls answers it; were Roof accepted, Walls would be
    // taken as the next option. The last empty step ends CHPROP.
    const QString report = runSteps(
        {QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"), QStringLiteral("type:CHPROP"),
         QStringLiteral("type:ALL"), QStringLiteral("type:"), QStringLiteral("type:C"),
         QStringLiteral("type:red"), QStringLiteral("type:LA"), QStringLiteral("type:Roof"),
         QStringLiteral("type:Walls"), QStringLiteral("type:LW"), QStringLiteral("type:0.5"),
         QStringLiteral("type:"), QStringLiteral("type:_SAVEAS"), QStringLiteral("type:") + saved,
         QStringLiteral("type:QUIT")});
    Reader reader;
    OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    OdDbDatabasePtr database = services->readFile(OdString(saved.toStdWString().c_str()));
    ASSERT_FALSE(database.isNull()) << output();
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    OdDbEntityPtr line = it->entity();
    EXPECT_EQ(line->color().colorIndex(), 1) << output();
    EXPECT_EQ(QString::fromWCharArray(line->layer().c_str()), QStringLiteral("Walls"));
    // Lineweights are held in hundredths of a millimetre, so the 0.5 typed becomes 50.
    EXPECT_EQ(line->lineWeight(), OdDb::LineWeight(50));
}

TEST_F(PropertyToolbarRecording, ChoicesMadeWithTheObjectSelectedPlayBackOntoTheSelection)
{
    // Two drawings are saved in the one run: the state before playback and the state after it.
    const QString putBack = path(QStringLiteral("put_back.dxf"));
    const QString played = path(QStringLiteral("played.dxf"));
    // Used twice, before the picks and again before Tour, so that both the choices and their
    // playback have a selection to act on.
    const QString selectAll = QStringLiteral("type:(sssetfirst nil (ssget \"X\"))");
    const QString report = runSteps(
        {QStringLiteral("type:FILEDIA"), QStringLiteral("type:0"),
         QStringLiteral("type:ACTRECORD"), selectAll,
         QStringLiteral("pick:CTqQtDetailedLayerComboBox:Walls"),
         QStringLiteral("pick:CTqQtStandardColorComboBox:Red"),
         QStringLiteral("pick:CTqQtStandardLineWeightCombobox:0.50 mm"),
         QStringLiteral("type:ACTSTOP"), QStringLiteral("type:Tour"),
         // Put back by hand.
         QStringLiteral("type:CHPROP"), QStringLiteral("type:ALL"), QStringLiteral("type:"),
         QStringLiteral("type:LA"), QStringLiteral("type:0"), QStringLiteral("type:C"),
         QStringLiteral("type:BYLAYER"), QStringLiteral("type:LW"),
         QStringLiteral("type:BYLAYER"), QStringLiteral("type:"),
         QStringLiteral("type:_SAVEAS"), QStringLiteral("type:") + putBack,
         // Played onto the selected line.
         selectAll, QStringLiteral("type:Tour"), QStringLiteral("wait"),
         QStringLiteral("type:_SAVEAS"), QStringLiteral("type:") + played,
         QStringLiteral("type:QUIT")});
    // Only the lineweight pick is looked up in the report; the layer and colour picks show in the
    // line read back at the end.
    ASSERT_TRUE(report.contains(QLatin1String("picked CTqQtStandardLineWeightCombobox 0.50 mm")))
        << report.toStdString();

    Reader reader;
    OdSmartPtr<OdDbHostAppServices> services =
        OdRxObjectImpl<OdDbHostAppServices>::createObject();
    // Opens a saved drawing and takes the first entity of its model space, which is the line the
    // fixture wrote.
    auto lineOf = [&](const QString& saved)
    {
        OdDbDatabasePtr database = services->readFile(OdString(saved.toStdWString().c_str()));
        OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
        return OdDbEntityPtr(space->newIterator()->entity());
    };
    // These checks show that CHPROP really cleared the recorded choices. If it had not, the values
    // found after playback would prove nothing about the macro.
    const OdDbEntityPtr before = lineOf(putBack);
    ASSERT_FALSE(before.isNull()) << output();
    EXPECT_EQ(QString::fromWCharArray(before->layer().c_str()), QStringLiteral("0"));
    EXPECT_TRUE(before->color().isByLayer());
    EXPECT_EQ(before->lineWeight(), OdDb::kLnWtByLayer);

    // The line went from layer 0, ByLayer and ByLayer to Walls, 1 and 50, and only the macro ran
    // between the two saves.
    const OdDbEntityPtr after = lineOf(played);
    ASSERT_FALSE(after.isNull()) << output();
    EXPECT_EQ(QString::fromWCharArray(after->layer().c_str()), QStringLiteral("Walls"))
        << output();
    EXPECT_EQ(after->color().colorIndex(), 1);
    EXPECT_EQ(after->lineWeight(), OdDb::LineWeight(50));
}
