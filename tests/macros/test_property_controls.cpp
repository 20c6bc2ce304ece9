// The property boxes of the tool bars on a live document: they list the drawing's
// records, follow the drawing and the selection, set the selected objects or the
// variable when the user picks a value, stay out of running commands, and what they
// do enters a running action recording as replayable records.

#include "../commands/CommandRoadTestSupport.h"
#include "../support/NullDocumentManager.h"
#include "test_action_records_support.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqUserIOImpl.h"
#include "commands/TqScriptEngineImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"

#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqCommandsBase/CTqQtDetailedLayerComboBox.h>
#include <TqCommandsBase/CTqQtDimStyleCombobox.h>
#include <TqCommandsBase/CTqQtLineTypeComboBox.h>
#include <TqCommandsBase/CTqQtPlotStylePropertiesComboBox.h>
#include <TqCommandsBase/CTqQtRichLineStyleCombobox.h>
#include <TqCommandsBase/CTqQtStandardColorComboBox.h>
#include <TqCommandsBase/CTqQtStandardLineWeightCombobox.h>
#include <TqCommandsBase/CTqQtTableStyleCombobox.h>
#include <TqCommandsBase/CTqQtTextStyleCombobox.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbText.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace
{

// Runs the property boxes and the properties window against the fixture's document, which a
// stand-alone document manager reports as the active one. A test builds a box with make, picks an
// item by its text through Choose, and reads the outcome from the system variable, the objects,
// the command line text or the action recorder. New records and undone changes reach the controls
// through the event loop, so those tests call settle before they look. Objects are selected
// through the document's main selection set, which decides whether a choice goes to the objects or
// to the variable.
class PropertyControlsManager : public NullDocumentManager
{
public:
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
};

// Puts the manager above in place of the base's, so that the controls find whatever document the
// fixture has made active, or none while the pointer is null.
class PropertyControlsServices : public commandroad::RecordingServices
{
public:
    PropertyControlsManager manager;
    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
};

class PropertyControlsTest : public commandroad::CommandRoadTestWith<PropertyControlsServices>
{
protected:
    void SetUp() override
    {
        commandroad::CommandRoadTestWith<PropertyControlsServices>::SetUp();
        // The document exists only after the base SetUp. Boxes look it up through the manager, so
        // it has to be active before a test builds the first one.
        services.manager.active = document.get();
        classes = std::make_unique<macrotest::RecordClasses>();
    }
    void TearDown() override
    {
        // The boxes go while the document they show still exists. The manager's pointer is cleared
        // before the document is destroyed, so no lookup can reach a dead one, and the record
        // classes come off only after the document and its recorder are gone. Resetting the
        // document again does no harm in the test that has already let it go.
        boxes.clear();
        services.manager.active = nullptr;
        document.reset();
        classes.reset();
        commandroad::CommandRoadTestWith<PropertyControlsServices>::TearDown();
    }

    OdDbDatabase* db() { return document->GetDatabase(); }

    // The fixture owns the box; the returned pointer is good until TearDown or until a test erases
    // the box from the list. Each box is told to go grey during commands, which the tests with a
    // running command rely on.
    template <class Box, class... Args> Box* make(Args&&... args)
    {
        auto* box = new Box(std::forward<Args>(args)...);
        box->SetDisabledOnCommand(true);
        boxes.emplace_back(box);
        return box;
    }

    OdDbObjectId addLayer(const wchar_t* name)
    {
        OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        return table->add(layer.get());
    }
    OdDbObjectId addLine(const wchar_t* layer = L"0")
    {
        OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        // The defaults include the current layer, so they have to be set before the layer the
        // caller asked for, or they would overwrite it. That layer must already be in the drawing.
        line->setDatabaseDefaults(db());
        line->setLayer(OdString(layer));
        return space->appendOdDbEntity(line);
    }
    // Adds to what is already selected and clears nothing. A test that wants a new selection has
    // to clear the set first; the last check of the properties window uses the adding to get two
    // objects.
    void select(std::initializer_list<OdDbObjectId> ids)
    {
        for (const OdDbObjectId& id : ids)
            document->GetTqMainSelectionSet()->Append(id, false);
    }
    QString variable(const wchar_t* name)
    {
        OdResBufPtr value = db()->getSysVar(OdString(name));
        // Integer variables come back as digits, so a line weight of 50 reads "50"; other
        // variables are read as strings.
        if (value->storage() == OdResBuf::Storage::Integer)
            return QString::number(value->getInt64());
        return QString(CTqString(value->getString().c_str()));
    }
    static QString layerOf(const OdDbObjectId& id)
    {
        OdDbEntityPtr entity = id.safeOpenObject();
        return QString(CTqString(entity->layer().c_str()));
    }
    // Runs the events waiting in the queue, through which the controls catch up with changes to
    // the drawing.
    static void settle() { QCoreApplication::processEvents(); }

    CTqActionRecorderImpl* recorder() { return document->GetActionRecorder(); }
    // "<name>[<mode>/<status>:<result>|...]" for each top-level command record.
    QStringList recorded()
    {
        QStringList out;
        for (const OdSmartPtr<CTqActionRecord>& record : recorder()->GetTopLevelRecords())
        {
            auto* command = dynamic_cast<CTqUserCommandImpl*>(record.get());
            if (command == nullptr)
                continue;
            QStringList inputs;
            // Nested records that are not interactions are left out. As an example,
            // CLAYER[6/5100:5005:Walls] is one input with mode 6 and return status 5100, whose
            // result chain is a single node of type 5005 holding "Walls". Several nodes would be
            // parted by spaces, several inputs by bars.
            for (const OdSmartPtr<CTqActionRecord>& nested : command->GetNestedActions())
                if (auto* input = dynamic_cast<CTqUserInteractionImpl*>(nested.get()))
                    inputs << QStringLiteral("%1/%2:%3")
                                  .arg(int(input->GetMode()))
                                  .arg(input->GetReturnStatus())
                                  .arg(macrotest::describe(input->GetResult())
                                           .join(QLatin1Char(' ')));
            out << QStringLiteral("%1[%2]")
                       .arg(QString(CTqString(command->GetGlobalName()->getString())),
                            inputs.join(QLatin1Char('|')));
        }
        return out;
    }

    std::unique_ptr<macrotest::RecordClasses> classes;
    std::vector<std::unique_ptr<CTqQtComboBox>> boxes;
};

} // namespace

TEST_F(PropertyControlsTest, EachBoxListsTheDrawingsValuesAndShowsTheVariable)
{
    addLayer(L"Walls");
    // Set before the boxes are built, so the line weight box has to read it on creation. The value
    // counts hundredths of a millimetre: 25 shows as "0.25 mm".
    db()->setSysVar(OdString(L"CELWEIGHT"), OdResBuf::newRb(OdResBuf::kRtShort, 25).get());
    struct Row
    {
        // A function rather than a box, so that each box is built inside the loop, under the trace
        // of its own row.
        std::function<CTqQtComboBox*()> make;
        const char* key;
        const char* variable;
        const char* listed; // one item the drawing gives the box
        const char* shown;  // the text shown for the variable's value
    };
    const Row rows[] = {
        {[&] { return make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true); }, "LAYER",
         "CLAYER", "Walls", "0"},
        {[&] { return make<CTqQtStandardColorComboBox>(nullptr, nullptr, true); }, "COLOR",
         "CECOLOR", "Red", "ByLayer"},
        {[&] { return make<CTqQtLineTypeComboBox>(nullptr, nullptr, true); }, "LINETYPE",
         "CELTYPE", "Continuous", "ByLayer"},
        {[&] { return make<CTqQtStandardLineWeightCombobox>(nullptr, nullptr); }, "LINEWEIGHT",
         "CELWEIGHT", "Default", "0.25 mm"},
        {[&] {
             return make<CTqQtPlotStylePropertiesComboBox>(true, true, nullptr, nullptr, true,
                                                           nullptr);
         },
         "PLOTSTYLE", "CPLOTSTYLE", "ByBlock", nullptr},
        {[&] { return make<CTqQtTextStyleCombobox>(nullptr, nullptr, true); }, "TEXTSTYLE",
         "TEXTSTYLE", "Standard", "Standard"},
        {[&] { return make<CTqQtDimStyleCombobox>(nullptr, nullptr, true); }, "DIMSTYLE",
         "DIMSTYLE", "Standard", "Standard"},
        {[&] { return make<CTqQtRichLineStyleCombobox>(nullptr, nullptr, true); },
         "RICHLINESTYLE", "CMLSTYLE", nullptr, "Standard"},
        {[&] { return make<CTqQtTableStyleCombobox>(nullptr, nullptr, true); }, "TABLESTYLE",
         "CTABLESTYLE", nullptr, "Standard"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        CTqQtComboBox* box = row.make();
        EXPECT_EQ(box->GetControlKey().toQString(), QLatin1String(row.key));
        EXPECT_EQ(box->GetVariable().toQString(), QLatin1String(row.variable));
        EXPECT_EQ(box->GetDatabase(), db());
        EXPECT_TRUE(box->isEnabled());
        // A null in the listed or shown column leaves out that one check for the row; the key, the
        // variable and the database are checked for all rows.
        if (row.listed != nullptr)
            EXPECT_GE(box->findText(QLatin1String(row.listed)), 0);
        if (row.shown != nullptr)
            EXPECT_EQ(box->currentText(), QLatin1String(row.shown));
    }
}

TEST_F(PropertyControlsTest, TheBoxFollowsNewRecordsVariableChangesAndTheDocument)
{
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    EXPECT_LT(layers->findText(QStringLiteral("Doors")), 0);
    const OdDbObjectId doors = addLayer(L"Doors");
    // A new record gets into the list only after the queued events have run. The change of the
    // variable below is expected to show at once, without a settle.
    settle();
    EXPECT_GE(layers->findText(QStringLiteral("Doors")), 0);
    db()->setCLAYER(doors);
    EXPECT_EQ(layers->currentText(), QStringLiteral("Doors"));

    // The drawing goes with its document: the box forgets it and lists nothing.
    services.manager.active = nullptr;
    // The box outlives its document here, so it has to let go of the database by itself instead of
    // keeping a dangling pointer.
    document.reset();
    settle();
    EXPECT_EQ(layers->GetDatabase(), nullptr);
    EXPECT_EQ(layers->count(), 0);
    EXPECT_FALSE(layers->isEnabled());
    // Index 0 no longer exists in the emptied list; the choice is refused rather than looked up.
    EXPECT_FALSE(layers->Choose(0));
}

TEST_F(PropertyControlsTest, ChoosingWithNothingSelectedSetsTheVariable)
{
    addLayer(L"Walls");
    struct Row
    {
        std::function<CTqQtComboBox*()> make;
        const char* item;
        const wchar_t* variable;
        const char* value;
    };
    // The text in the list and the value stored differ in some rows: "Red" is stored as 1,
    // "ByBlock" as BYBLOCK and "0.50 mm" as 50. The rows run on one drawing, so the second colour
    // row starts with Red as the current colour.
    const Row rows[] = {
        {[&] { return make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true); }, "Walls",
         L"CLAYER", "Walls"},
        {[&] { return make<CTqQtStandardColorComboBox>(nullptr, nullptr, true); }, "Red",
         L"CECOLOR", "1"},
        {[&] { return make<CTqQtStandardColorComboBox>(nullptr, nullptr, true); }, "ByBlock",
         L"CECOLOR", "BYBLOCK"},
        {[&] { return make<CTqQtLineTypeComboBox>(nullptr, nullptr, true); }, "Continuous",
         L"CELTYPE", "Continuous"},
        {[&] { return make<CTqQtStandardLineWeightCombobox>(nullptr, nullptr); }, "0.50 mm",
         L"CELWEIGHT", "50"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        CTqQtComboBox* box = row.make();
        const int index = box->findText(QLatin1String(row.item));
        ASSERT_GE(index, 0);
        EXPECT_TRUE(box->Choose(index));
        EXPECT_EQ(variable(row.variable), QLatin1String(row.value));
        // The box has to turn the stored value back into the text of its item, for instance 50
        // into "0.50 mm".
        EXPECT_EQ(box->currentText(), QLatin1String(row.item));
    }
}

// A true current colour shows as its text, not as a colour number, and choosing its
// entry gives that colour to the variable and to the selected objects alike.
TEST_F(PropertyControlsTest, ATrueCurrentColourShowsAsItsTextAndIsGivenWhole)
{
    // Drawn before the current colour changes, so the line does not have the true colour yet and
    // the comparison further down can only hold if the box gave it.
    const OdDbObjectId line = addLine();
    auto* colours = make<CTqQtStandardColorComboBox>(nullptr, nullptr, true);
    OdCmColor teal;
    teal.setRGB(10, 20, 30);
    db()->setCECOLOR(teal);
    const QString text = QStringLiteral("RGB:10,20,30");
    EXPECT_EQ(colours->currentText(), text);
    // Choosing the entry already shown counts as a choice too. The variable must keep its three
    // components, not fall back to a colour number.
    EXPECT_TRUE(colours->Choose(colours->currentIndex()));
    EXPECT_EQ(variable(L"CECOLOR"), text);

    select({line});
    // The selected line has another colour, yet the entry for the current true colour must still
    // be in the list to be found by its text.
    EXPECT_TRUE(colours->Choose(colours->findText(text)));
    EXPECT_EQ(OdDbEntityPtr(line.safeOpenObject())->color(), teal);
    // The variable held this colour before, so this shows only that a choice made for the objects
    // did not spoil it.
    EXPECT_EQ(variable(L"CECOLOR"), text);
}

TEST_F(PropertyControlsTest, WithASelectionTheObjectsChangeAndDifferingValuesShowTheVariesText)
{
    addLayer(L"Walls");
    addLayer(L"Doors");
    const OdDbObjectId first = addLine(L"Walls");
    const OdDbObjectId second = addLine(L"Doors");
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    layers->SetVARIESString(CTqString(L"*VARIES*"));
    select({first, second});
    layers->SetVARIESString(CTqString(L"*VARIES*"));
    // One line is on Walls and the other on Doors, so there is no common layer: the box shows the
    // agreed text and reports an empty value.
    EXPECT_EQ(layers->currentText(), QStringLiteral("*VARIES*"));
    EXPECT_TRUE(layers->GetShownValue().isEmpty());
    // The VARIES item itself sets nothing.
    EXPECT_FALSE(layers->Choose(layers->currentIndex()));

    EXPECT_TRUE(layers->Choose(layers->findText(QStringLiteral("Doors"))));
    EXPECT_EQ(layerOf(first), QStringLiteral("Doors"));
    EXPECT_EQ(layerOf(second), QStringLiteral("Doors"));
    EXPECT_EQ(variable(L"CLAYER"), QStringLiteral("0")); // the variable stays
    EXPECT_EQ(layers->currentText(), QStringLiteral("Doors"));
    // Once both lines are on Doors nothing differs any more, and the extra item has to leave the
    // list again.
    EXPECT_LT(layers->findText(QStringLiteral("*VARIES*")), 0);

    // A property the selected objects do not have changes nothing.
    auto* texts = make<CTqQtTextStyleCombobox>(nullptr, nullptr, true);
    // Lines have no text style, so although the item exists the choice finds nothing to set and
    // returns false.
    EXPECT_FALSE(texts->Choose(texts->findText(QStringLiteral("Standard"))));
}

// Objects on a locked layer keep every property a box sets, the others take it, and
// the command line says once how many were left.
TEST_F(PropertyControlsTest, ObjectsOnALockedLayerKeepWhatABoxSetsAndAreCounted)
{
    addLayer(L"Walls");
    const OdDbObjectId fixed = addLayer(L"Fixed");
    const OdDbObjectId plain = addLine(L"0");
    const OdDbObjectId first = addLine(L"Fixed");
    const OdDbObjectId second = addLine(L"Fixed");
    OdDbLayerTableRecordPtr(fixed.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    // Opens the object only for the one expression that reads it. A pointer kept in a variable
    // would leave the object open while the box tries to write to it.
    const auto entity = [](const OdDbObjectId& id) { return OdDbEntityPtr(id.safeOpenObject()); };
    struct Row
    {
        std::function<CTqQtComboBox*()> make;
        const char* item;
        std::function<QString(const OdDbEntity*)> read;
    };
    const Row rows[] = {
        {[&] { return make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true); }, "Walls",
         [](const OdDbEntity* e) { return QString(CTqString(e->layer().c_str())); }},
        {[&] { return make<CTqQtStandardColorComboBox>(nullptr, nullptr, true); }, "Blue",
         [](const OdDbEntity* e) { return QString::number(e->colorIndex()); }},
        {[&] { return make<CTqQtStandardLineWeightCombobox>(nullptr, nullptr); }, "0.50 mm",
         [](const OdDbEntity* e) { return QString::number(int(e->lineWeight())); }},
    };
    // One selection serves all rows. That works because each row sets another property, so no row
    // starts from a value an earlier one has already set.
    select({plain, first, second});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.item);
        CTqQtComboBox* box = row.make();
        const QString lockedBefore = row.read(entity(first).get());
        const QString plainBefore = row.read(entity(plain).get());
        // Drops the earlier output, so that Shown gives just what this choice writes.
        services.lines.clear();
        EXPECT_TRUE(box->Choose(box->findText(QLatin1String(row.item))));
        // Compared with the value from before, because an item the line already had would hide a
        // choice that does nothing.
        EXPECT_NE(row.read(entity(plain).get()), plainBefore);
        EXPECT_EQ(row.read(entity(first).get()), lockedBefore);
        EXPECT_EQ(row.read(entity(second).get()), lockedBefore);
        // Two lines on the locked layer make one message with the count 2. The line on layer "0"
        // is not part of the count, and the choice still returns true because that line changed.
        EXPECT_EQ(services.Shown(), QStringLiteral("\n2 were on a locked layer."));
    }
    // With only locked objects selected nothing changes, and the one is named so.
    document->GetTqMainSelectionSet()->Clear();
    select({first});
    auto* colours = make<CTqQtStandardColorComboBox>(nullptr, nullptr, true);
    services.lines.clear();
    // No object took the colour, so the choice fails as a whole, and the message for a single
    // object uses "was" instead of "were".
    EXPECT_FALSE(colours->Choose(colours->findText(QStringLiteral("Red"))));
    EXPECT_NE(entity(first)->colorIndex(), 1);
    EXPECT_EQ(services.Shown(), QStringLiteral("\n1 was on a locked layer."));
}

TEST_F(PropertyControlsTest, WhileACommandRunsTheBoxIsGreyAndAChoiceChangesNothing)
{
    addLayer(L"Walls");
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    // Both flags start out true, so the test also fails if the command body never runs.
    bool enabledInside = true;
    bool chosenInside = true;
    add(L"BUSY")->body = [&](OdEdCommandContext*)
    {
        enabledInside = layers->isEnabled();
        chosenInside = layers->Choose(layers->findText(QStringLiteral("Walls")));
    };
    send(L"BUSY ");
    EXPECT_FALSE(enabledInside);
    EXPECT_FALSE(chosenInside);
    EXPECT_EQ(variable(L"CLAYER"), QStringLiteral("0"));
    // The box is usable again as soon as the command has ended, without a settle.
    EXPECT_TRUE(layers->isEnabled());
}

TEST_F(PropertyControlsTest, AScriptRefusesChoicesInsideAndLeavesTheBoxUsableAfter)
{
    addLayer(L"Walls");
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    // This box is deleted by the script itself, in the middle of the run, while the other one
    // stays to the end.
    auto* doomed = make<CTqQtStandardColorComboBox>(nullptr, nullptr, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.scr"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Each line of the script starts one command. BUSY runs twice before the box is deleted
        // and once after, so the remaining box is tried on both sides of the deletion.
        file.write("BUSY\nBUSY\nDROP\nBUSY\n");
    }
    int choicesTaken = 0;
    add(L"BUSY")->body = [&](OdEdCommandContext*)
    {
        if (layers->Choose(layers->findText(QStringLiteral("Walls"))))
            ++choicesTaken;
    };
    // A box going while its command state still waits for the event loop takes that with it.
    add(L"DROP")->body = [&](OdEdCommandContext*)
    {
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (it->get() == doomed)
            {
                // Erasing destroys the box and invalidates the iterator, so the loop has to end
                // right here.
                boxes.erase(it);
                break;
            }
    };
    // The script is loaded from inside a command, so its commands follow on that one, and the
    // boxes have to cope with one command state after another.
    add(L"RUNSCRIPT")->body = [&](OdEdCommandContext*)
    { EXPECT_TRUE(document->GetTqScriptEngine()->LoadScript(CTqString(path))); };
    send(L"RUNSCRIPT ");
    EXPECT_FALSE(document->IsScriptActive());
    // Changes of state that waited during the script are delivered now; one meant for the deleted
    // box would reach freed memory.
    settle();
    EXPECT_EQ(choicesTaken, 0);
    // A single box left shows that DROP really ran and removed the other.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(layers->isEnabled());
    // The same choice that was refused three times inside the script is taken now that it has
    // ended.
    EXPECT_TRUE(layers->Choose(layers->findText(QStringLiteral("Walls"))));
    EXPECT_EQ(variable(L"CLAYER"), QStringLiteral("Walls"));
}

TEST_F(PropertyControlsTest, LayerMarksSwitchTheLayersStates)
{
    const OdDbObjectId walls = addLayer(L"Walls");
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    const int row = layers->findText(QStringLiteral("Walls"));
    // Opens the record anew at each call, so a check reads the state after the last switch and
    // leaves nothing open for the next one.
    auto layer = [&] { return OdDbLayerTableRecordPtr(walls.safeOpenObject()); };

    // Each call flips the present state, so the second one brings the layer back on. Locking and
    // freezing are then checked one after the other on the same row.
    EXPECT_TRUE(layers->ToggleLayerState(row, CTqQtDetailedLayerComboBox::kOnOff));
    EXPECT_TRUE(layer()->isOff());
    EXPECT_TRUE(layers->ToggleLayerState(row, CTqQtDetailedLayerComboBox::kOnOff));
    EXPECT_FALSE(layer()->isOff());
    EXPECT_TRUE(layers->ToggleLayerState(row, CTqQtDetailedLayerComboBox::kLockUnlock));
    EXPECT_TRUE(layer()->isLocked());
    EXPECT_TRUE(layers->ToggleLayerState(row, CTqQtDetailedLayerComboBox::kFreezeThaw));
    EXPECT_TRUE(layer()->isFrozen());

    // The current layer is not frozen.
    db()->setCLAYER(db()->getLayerZeroId());
    const int zero = layers->findText(QStringLiteral("0"));
    // Freezing the current layer is refused with a message as well as a false result.
    EXPECT_FALSE(layers->ToggleLayerState(zero, CTqQtDetailedLayerComboBox::kFreezeThaw));
    EXPECT_TRUE(services.Wrote(QStringLiteral("Cannot freeze the current layer.")));
    // Row -1 is what findText gives for a name that is not in the list, so it has to be refused
    // too.
    EXPECT_FALSE(layers->ToggleLayerState(-1, CTqQtDetailedLayerComboBox::kOnOff));
}

TEST_F(PropertyControlsTest, EachRowShowsTheMarksOfItsOwnLayer)
{
    const OdDbObjectId walls = addLayer(L"Walls");
    const OdDbObjectId doors = addLayer(L"Doors");
    addLayer(L"Roof");
    OdDbLayerTableRecordPtr(walls.safeOpenObject(OdDb::kForWrite))->setIsOff(true);
    OdDbLayerTableRecordPtr(doors.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    const auto marks = [&](const char* name)
    {
        const QIcon icon = layers->itemIcon(layers->findText(QLatin1String(name)));
        // The marks are drawn into the item's icon, so two rows have the same marks when their
        // icons give equal images at the size the box uses.
        return icon.pixmap(layers->iconSize()).toImage();
    };
    // Two null images would compare equal, so without this check the comparisons for equality
    // could pass with no marks drawn at all.
    ASSERT_FALSE(marks("0").isNull());
    EXPECT_EQ(marks("Roof"), marks("0"));
    EXPECT_NE(marks("Walls"), marks("0"));
    EXPECT_NE(marks("Doors"), marks("0"));
    EXPECT_NE(marks("Doors"), marks("Walls"));

    // Switching a layer redraws its row only.
    EXPECT_TRUE(layers->ToggleLayerState(layers->findText(QStringLiteral("Walls")),
                                         CTqQtDetailedLayerComboBox::kOnOff));
    // Walls was off and is on again, so its marks match those of layer "0", while Doors still
    // shows its lock.
    EXPECT_EQ(marks("Walls"), marks("0"));
    EXPECT_NE(marks("Doors"), marks("0"));
}

TEST_F(PropertyControlsTest, AClickOnAMarkInTheOpenListSwitchesTheStateAndKeepsTheListOpen)
{
    const OdDbObjectId walls = addLayer(L"Walls");
    CTqQtDetailedLayerComboBox* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    // The list needs a place on the screen before the positions of its rows mean anything, so box
    // and list are shown and the events run first.
    layers->show();
    layers->showPopup();
    settle();
    QAbstractItemView* list = layers->view();
    const QRect rect = list->visualRect(list->model()->index(layers->findText("Walls"), 0));
    QPoint lamp;
    // The place of the mark is searched, not assumed: the scan goes along the middle of the row to
    // the first pixel that answers as the on/off mark, then three pixels further in, so the click
    // does not land on its edge.
    for (int x = rect.left(); x < rect.right() && lamp.isNull(); ++x)
        if (layers->LayerStateAt(QPoint(x, rect.center().y())) ==
            CTqQtDetailedLayerComboBox::kOnOff)
            lamp = QPoint(x + 3, rect.center().y());
    ASSERT_FALSE(lamp.isNull());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        // The event goes to the viewport, which receives the mouse events of an item view. The
        // left button counts as held during the press and as free again at the release.
        QMouseEvent click(type, QPointF(lamp), list->viewport()->mapToGlobal(QPointF(lamp)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &click);
    }
    EXPECT_TRUE(OdDbLayerTableRecordPtr(walls.safeOpenObject())->isOff());
    EXPECT_TRUE(list->isVisible());
    // The click switched the mark of Walls but did not pick Walls as the current layer, which a
    // click elsewhere on the row would be expected to do.
    EXPECT_EQ(variable(L"CLAYER"), QStringLiteral("0"));
    layers->hidePopup();
}

// Only a press and a release on the same mark switch a state: the release of the click
// that opened the list (its press went to the box) lands on the marks of the row shown
// under the pointer, and a press dragged to another mark or row is no click on either.
TEST_F(PropertyControlsTest, OnlyAWholeClickOnOneMarkSwitchesTheLayer)
{
    const OdDbObjectId walls = addLayer(L"Walls");
    const OdDbObjectId doors = addLayer(L"Doors");
    CTqQtDetailedLayerComboBox* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    layers->show();
    layers->showPopup();
    settle();
    QAbstractItemView* list = layers->view();
    // Finds a point inside the given mark of the given layer's row by the same scan as in the test
    // above. A null point means the mark was not found.
    const auto mark = [&](const char* layer, int state)
    {
        const QRect rect =
            list->visualRect(list->model()->index(layers->findText(QLatin1String(layer)), 0));
        for (int x = rect.left(); x < rect.right(); ++x)
            if (layers->LayerStateAt(QPoint(x, rect.center().y())) == state)
                return QPoint(x + 3, rect.center().y());
        return QPoint();
    };
    // Sends one mouse event to the list, and inside this test hides the fixture's send, which
    // types commands. A release reports no button held; the press and the double click report the
    // left one.
    const auto send = [&](QEvent::Type type, const QPoint& at)
    {
        QMouseEvent event(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &event);
    };
    // Three places for off, frozen and locked, with a dash where the state is not set: "-f-" is a
    // layer that is only frozen.
    const auto state = [](const OdDbObjectId& id)
    {
        OdDbLayerTableRecordPtr layer = id.safeOpenObject();
        return QStringLiteral("%1%2%3")
            .arg(layer->isOff() ? 'o' : '-')
            .arg(layer->isFrozen() ? 'f' : '-')
            .arg(layer->isLocked() ? 'l' : '-');
    };
    using Mark = CTqQtDetailedLayerComboBox::LayerState;
    struct Case
    {
        const char* what;
        const char* pressLayer; // null: no press in the list
        Mark pressMark;
        const char* releaseLayer;
        Mark releaseMark;
        const char* walls;
        const char* doors;
    } cases[] = {
        {"release of the opening click", nullptr, Mark::kOnOff, "Walls", Mark::kFreezeThaw, "---",
         "---"},
        {"dragged to another mark", "Walls", Mark::kOnOff, "Walls", Mark::kLockUnlock, "---",
         "---"},
        {"dragged to another row", "Walls", Mark::kFreezeThaw, "Doors", Mark::kFreezeThaw, "---",
         "---"},
        {"whole click", "Doors", Mark::kLockUnlock, "Doors", Mark::kLockUnlock, "---", "--l"},
        {"first click of a double click", "Walls", Mark::kFreezeThaw, "Walls", Mark::kFreezeThaw, "-f-", "--l"},
    };
    // The cases run on one drawing and their effects stay. The first three switch nothing, the
    // fourth locks Doors, and so the fifth, which freezes Walls, still expects "--l" for Doors.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QPoint released = mark(c.releaseLayer, c.releaseMark);
        ASSERT_FALSE(released.isNull());
        // Without a press layer only the release is sent, as when the press that opened the list
        // went to the box itself.
        if (c.pressLayer != nullptr)
            send(QEvent::MouseButtonPress, mark(c.pressLayer, c.pressMark));
        send(QEvent::MouseButtonRelease, released);
        EXPECT_EQ(state(walls), QLatin1String(c.walls));
        EXPECT_EQ(state(doors), QLatin1String(c.doors));
        // Neither a click on a mark nor a broken-off one may close the list.
        EXPECT_TRUE(list->isVisible());
    }
    // The second click of a double click on a mark is a click of its own.
    send(QEvent::MouseButtonDblClick, mark("Walls", Mark::kFreezeThaw));
    send(QEvent::MouseButtonRelease, mark("Walls", Mark::kFreezeThaw));
    EXPECT_EQ(state(walls), QStringLiteral("---"));
    // A list opened again forgets a press whose release it never saw.
    send(QEvent::MouseButtonPress, mark("Doors", Mark::kOnOff));
    layers->hidePopup();
    layers->showPopup();
    settle();
    // Press and release are on the same mark, so a press remembered across the closing would
    // switch Doors off. It must stay "--l", as the fourth case left it.
    send(QEvent::MouseButtonRelease, mark("Doors", Mark::kOnOff));
    EXPECT_EQ(state(doors), QStringLiteral("--l"));
    EXPECT_EQ(variable(L"CLAYER"), QStringLiteral("0"));
    layers->hidePopup();
}

TEST_F(PropertyControlsTest, ARecordingTakesTheChoicesAsReplayableCommands)
{
    addLayer(L"Walls");
    add(L"-LAYER");
    auto* layers = make<CTqQtDetailedLayerComboBox>(nullptr, nullptr, true);
    auto* colours = make<CTqQtStandardColorComboBox>(nullptr, nullptr, true);

    // Outside a recording nothing is kept and nothing is left open.
    layers->ToggleLayerState(layers->findText(QStringLiteral("Walls")),
                             CTqQtDetailedLayerComboBox::kOnOff);
    // Turned off here, before the recording, Walls is turned on by the same call during it; that
    // is why the expected record says _ON.
    EXPECT_EQ(recorder()->GetCommandDepth(), 0u);

    recorder()->StartRecording(false, CTqActionRecorder::kActionMacro);
    layers->Choose(layers->findText(QStringLiteral("Walls")));
    colours->Choose(colours->findText(QStringLiteral("Red")));
    document->GetTqUserIOImpl()->SetUserInput(CTqString(L""));
    layers->ToggleLayerState(layers->findText(QStringLiteral("Walls")),
                             CTqQtDetailedLayerComboBox::kOnOff);
    const OdDbObjectId line = addLine();
    select({line});
    colours->Choose(colours->findText(QStringLiteral("Green")));
    layers->Choose(layers->findText(QStringLiteral("Walls")));
    // Each choice has to close the command and the input it opened in the recorder, or the next
    // one would be filed inside it.
    EXPECT_EQ(recorder()->GetCommandDepth(), 0u);
    EXPECT_EQ(recorder()->GetInteractionDepth(), 0u);

    // The first three come from choices without a selection: the two variables, then the layer
    // command with its option, the layer name and an empty input that ends it. The last two come
    // from the selected line and also end with an empty input.
    const QStringList expected{
        QStringLiteral("CLAYER[6/5100:5005:Walls]"),
        QStringLiteral("CECOLOR[6/5100:5005:1]"),
        QStringLiteral("-LAYER[7/5100:-5005:_ON|6/5100:5005:Walls|7/-5005:5005:]"),
        // With a selection the values are taken as they are typed, so that the change
        // command reads them again: the colour number and the layer's name.
        QStringLiteral("_CHPROP[7/5100:5005:_COLOR|6/5100:5005:3|7/5100:-5005:]"),
        QStringLiteral("_CHPROP[7/5100:5005:_LAYER|6/5100:5005:Walls|7/5100:-5005:]"),
    };
    // Joined into one plain string, so that a failure prints both texts in readable form.
    EXPECT_EQ(recorded().join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

// The properties window shows what is selected: its general properties in the property
// boxes and, for one object, its geometry, each value changed in one undo step; values
// that do not read or that the object refuses change nothing, nor does any change while
// a command runs.
TEST_F(PropertyControlsTest, ThePropertiesWindowShowsAndChangesTheSelection)
{
    // Local to the test, so the window is gone before TearDown lets go of the document it shows.
    std::unique_ptr<CTqPropertiesWindow> window(new CTqPropertiesWindow(nullptr));
    window->SetDisabledOnCommand(true);
    EXPECT_EQ(window->GetTitle(), QStringLiteral("No selection"));
    EXPECT_TRUE(window->GetGeometryLabels().isEmpty());

    addLayer(L"Walls");
    const OdDbObjectId line = addLine(L"Walls");
    {
        // The inner block closes the line again before it is selected and the window reads it.
        OdDbLinePtr opened = line.safeOpenObject(OdDb::kForWrite);
        opened->setEndPoint(OdGePoint3d(10, 0, 0));
    }
    select({line});
    // Makes the window take in the new selection right away, without waiting for the event loop.
    window->ForcedUpdate();
    EXPECT_EQ(window->GetTitle(), QStringLiteral("Line"));
    EXPECT_EQ(window->GetGeometryLabels(),
              (QStringList{"Start X", "Start Y", "Start Z", "End X", "End Y", "End Z"}));
    // Lengths are shown with four decimals, so 10 reads "10.0000".
    EXPECT_EQ(window->GetGeometryValue(QStringLiteral("End X")), QStringLiteral("10.0000"));
    ASSERT_EQ(window->GetGeneralBoxes().size(), 4u);
    EXPECT_EQ(window->GetGeneralBoxes()[0]->currentText(), QStringLiteral("Walls"));

    const auto endX = [&]
    {
        OdDbLinePtr opened = line.safeOpenObject();
        return opened->endPoint().x;
    };
    // Spaces around the number are ignored: " 20 " is taken as 20 and shown as "20.0000".
    EXPECT_TRUE(window->SetGeometryValue(QStringLiteral("End X"), QStringLiteral(" 20 ")));
    EXPECT_EQ(endX(), 20.0);
    EXPECT_EQ(window->GetGeometryValue(QStringLiteral("End X")), QStringLiteral("20.0000"));
    EXPECT_TRUE(window->SetGeometryValue(QStringLiteral("Start Y"), QStringLiteral("-5")));
    // Each change is its own undo step, and the window follows the undone object.
    db()->undo();
    settle();
    // The first undo takes back only Start Y, from -5 to 0, and leaves End X at 20; the second
    // returns End X to 10. Had both edits shared a step, End X would already be back here.
    EXPECT_EQ(endX(), 20.0);
    EXPECT_EQ(window->GetGeometryValue(QStringLiteral("Start Y")), QStringLiteral("0.0000"));
    db()->undo();
    settle();
    EXPECT_EQ(endX(), 10.0);
    EXPECT_EQ(window->GetGeometryValue(QStringLiteral("End X")), QStringLiteral("10.0000"));

    // Typed into its box, a value is taken at Enter, which goes no further.
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("End X"));
    ASSERT_NE(edit, nullptr);
    // With the whole text selected, the insert replaces "10.0000" instead of adding to it.
    edit->selectAll();
    edit->insert(QStringLiteral("30"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // True means that the edit accepted the key, so Enter does not travel on to the window around
    // it.
    EXPECT_TRUE(QCoreApplication::sendEvent(edit, &enter));
    EXPECT_EQ(endX(), 30.0);
    db()->undo();
    settle();
    EXPECT_EQ(endX(), 10.0);

    // Qt reads "nan" and "inf" as numbers, so a check that the text converts is not enough; values
    // that are not finite must be refused as well.
    for (const char* refused : {"abc", "", "nan", "inf"})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(window->SetGeometryValue(QStringLiteral("End X"), QLatin1String(refused)));
        EXPECT_EQ(endX(), 10.0);
    }
    // A line has no field of this name, so there is nothing to set.
    EXPECT_FALSE(window->SetGeometryValue(QStringLiteral("Radius"), QStringLiteral("3")));

    bool changedInside = true;
    add(L"BUSY")->body = [&](OdEdCommandContext*)
    { changedInside = window->SetGeometryValue(QStringLiteral("End X"), QStringLiteral("7")); };
    send(L"BUSY ");
    EXPECT_FALSE(changedInside);
    EXPECT_EQ(endX(), 10.0);

    // A circle refuses a radius that is not above zero.
    const OdDbObjectId circle = [&]
    {
        OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbCirclePtr made = OdDbCircle::createObject();
        made->setDatabaseDefaults(db());
        made->setRadius(2.0);
        return space->appendOdDbEntity(made);
    }();
    document->GetTqMainSelectionSet()->Clear();
    select({circle});
    window->ForcedUpdate();
    EXPECT_EQ(window->GetTitle(), QStringLiteral("Circle"));
    EXPECT_TRUE(window->GetGeometryLabels().contains(QStringLiteral("Radius")));
    EXPECT_FALSE(window->SetGeometryValue(QStringLiteral("Radius"), QStringLiteral("0")));
    // Leaves 4.5 in the circle, the value that each refusal below must leave untouched.
    EXPECT_TRUE(window->SetGeometryValue(QStringLiteral("Radius"), QStringLiteral("4.5")));
    EXPECT_EQ(OdDbCirclePtr(circle.safeOpenObject())->radius(), 4.5);

    // Each refused value says why, once, and the object keeps what it had; on a locked
    // layer no value is taken at all.
    const OdDbObjectId fixed = addLayer(L"Fixed");
    // The lock is checked before the value: -3 is answered with the message about positive values
    // on a free layer, but with the one about the locked layer once that is locked.
    const struct
    {
        const char* value;
        bool locked;
        const char* said;
    } refusals[] = {
        {"-3", false, "\nValue must be positive and nonzero."},
        {"0", false, "\nValue must be positive and nonzero."},
        {"abc", false, "\nRequires numeric value."},
        {"7", true, "\n1 was on a locked layer."},
        {"-3", true, "\n1 was on a locked layer."},
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(std::string(refusal.value) + (refusal.locked ? " locked" : ""));
        {
            OdDbCirclePtr opened = circle.safeOpenObject(OdDb::kForWrite);
            opened->setLayer(refusal.locked ? OdString(L"Fixed") : OdString(L"0"));
        }
        // The circle is moved to its layer first and the lock set after, so for the first locked
        // row the move happens while the layer is still free.
        OdDbLayerTableRecordPtr(fixed.safeOpenObject(OdDb::kForWrite))->setIsLocked(refusal.locked);
        services.lines.clear();
        EXPECT_FALSE(
            window->SetGeometryValue(QStringLiteral("Radius"), QLatin1String(refusal.value)));
        // Shown is compared as a whole, so a reason written twice would fail as well as a wrong
        // one.
        EXPECT_EQ(services.Shown(), QLatin1String(refusal.said));
        EXPECT_EQ(OdDbCirclePtr(circle.safeOpenObject())->radius(), 4.5);
        // The field returns to the kept value too, so the refused text does not stay on show.
        EXPECT_EQ(window->GetGeometryValue(QStringLiteral("Radius")), QStringLiteral("4.5000"));
    }
    OdDbLayerTableRecordPtr(fixed.safeOpenObject(OdDb::kForWrite))->setIsLocked(false);

    // Several objects: their count, no geometry.
    select({line});
    window->ForcedUpdate();
    EXPECT_EQ(window->GetTitle(), QStringLiteral("2 objects"));
    EXPECT_TRUE(window->GetGeometryLabels().isEmpty());
}
