// Inference points: markers on a locked layer of their own in the active space, for
// registered drawings only; hiding, showing and clearing them; visible markers offered
// to the document's input-point manager as tracking base points; and a save, whose
// begin-save clears them first, writes none of them nor the records they needed.

#include "DocumentsTestSupport.h"
#include "../support/ProgramEditor.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqEditorReactorImpl.h"
#include "documents/TqInferencePointManagerImpl.h"
#include "input/TqUserIOImpl.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqEditorReactor.h>
#include <Tq/TqInferencePoints.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <string>
#include <vector>

using namespace documentstest;

namespace
{

// Lets program code that asks the services for the inference points reach the manager a test owns.
// The pointer is borrowed and null until a fixture sets it.
class InferenceServices : public DocumentServices
{
public:
    CTqInferencePointManagerImpl* points = nullptr;
    CTqInferencePointManager* GetInferencePointManager() override { return points; }
};

class InferencePointsTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        inference.host = &host;
        inference.manager = &manager;
        inference.points = &points;
        // Replaces the services installed so far, so it has to come after the base SetUp. The
        // drawing is created afterwards and thus already finds the test's manager.
        SetTqSystemServices(&inference);
        database = host.createDatabase(true);
    }
    void TearDown() override
    {
        // The drawing goes first, while the services it was made under are still in place. Then
        // the base fixture's services return, because inference is a member of this class and is
        // destroyed before the base part.
        database.release();
        SetTqSystemServices(&services);
        DocumentsFixture::TearDown();
    }

    // A null id means the drawing has no such layer, and the tests use it in that sense.
    OdDbObjectId layerId() const
    {
        OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject();
        return layers->getAt(OdString(TQ_POINTS_LAYER));
    }
    bool applicationRegistered() const
    {
        OdDbRegAppTablePtr applications = database->getRegAppTableId().safeOpenObject();
        return applications->has(OdString(TQ_POINTS_XDATA_APP));
    }
    // Gives a copy, empty both for an unregistered drawing and for a registered one without
    // markers. Tests that must tell the two apart call GetEntities themselves.
    OdDbObjectIdArray markers()
    {
        OdDbObjectIdArray* list = nullptr;
        return points.GetEntities(database.get(), list) ? *list : OdDbObjectIdArray();
    }
    // Live entities of the active space.
    int entitiesInSpace() const
    {
        OdSmartPtr<OdDbBlockTableRecord> space =
            OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().safeOpenObject().get());
        int count = 0;
        // Erased ids are not counted, so a marker that was added and then cleared leaves the count
        // at 0.
        for (const OdDbObjectId& id : space->entityIds())
            count += id.isErased() ? 0 : 1;
        return count;
    }

    InferenceServices inference;
    CTqInferencePointManagerImpl points;
    OdDbDatabasePtr database;
};

} // namespace

TEST_F(InferencePointsTest, ADrawingThatIsNotRegisteredGetsNoMarker)
{
    // Add comes without AddDatabase before it and must do nothing at all: no list, no layer, no
    // registered application and no point in the space.
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    OdDbObjectIdArray* list = nullptr;
    EXPECT_FALSE(points.GetEntities(database.get(), list));
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(layerId().isNull());
    EXPECT_FALSE(applicationRegistered());
    EXPECT_EQ(entitiesInSpace(), 0);
}

TEST_F(InferencePointsTest, MarkersArePointsOnOneLockedLayerWithTheApplicationsData)
{
    points.AddDatabase(database.get());
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    points.AddDatabase(database.get()); // registering again keeps the list
    points.Add(database.get(), OdGePoint3d(3, 4, 0));

    const OdDbObjectIdArray ids = markers();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(entitiesInSpace(), 2);
    const OdDbObjectId layer = layerId();
    ASSERT_FALSE(layer.isNull());
    OdDbLayerTableRecordPtr record = layer.safeOpenObject();
    // Locked keeps the markers from being edited, but the layer must be neither frozen nor off,
    // since the markers on it are meant to be seen.
    EXPECT_TRUE(record->isLocked());
    EXPECT_FALSE(record->isFrozen());
    EXPECT_FALSE(record->isOff());
    EXPECT_TRUE(applicationRegistered());

    // The ids follow the order of the Add calls, so index 1 is the point at 3,4. It was added
    // after the second registration and must share the first marker's layer.
    OdDbPointPtr second = OdDbPoint::cast(ids[1].safeOpenObject());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->position(), OdGePoint3d(3, 4, 0));
    EXPECT_EQ(second->layerId(), layer);
    EXPECT_FALSE(second->xData(OdString(TQ_POINTS_XDATA_APP)).isNull());
}

TEST_F(InferencePointsTest, HideAndShowSwitchEveryMarkersVisibility)
{
    points.AddDatabase(database.get());
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    points.Add(database.get(), OdGePoint3d(3, 4, 0));
    // Opens the markers anew on each call, so the result is the visibility stored in the drawing
    // at that moment.
    auto visibilities = [&]
    {
        std::vector<OdDb::Visibility> result;
        for (const OdDbObjectId& id : markers())
            result.push_back(OdDbPoint::cast(id.safeOpenObject())->visibility());
        return result;
    };
    points.Hide(database.get());
    EXPECT_EQ(visibilities(), std::vector<OdDb::Visibility>(2, OdDb::kInvisible));
    // No document shows the drawing: nothing to offer the markers to, all are shown.
    points.Show(database.get(), nullptr);
    EXPECT_EQ(visibilities(), std::vector<OdDb::Visibility>(2, OdDb::kVisible));
}

TEST_F(InferencePointsTest, ClearLeavesTheDrawingAsItWasBeforeTheFirstMarker)
{
    points.AddDatabase(database.get());
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    // The id is taken now because the list is empty after Clear. An id can still be asked whether
    // its object is erased.
    const OdDbObjectId marker = markers()[0];
    // The helper dictionary and its entries go as well.
    OdDbDictionaryPtr named =
        database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr helpers = OdDbDictionary::createObject();
    // The helper dictionary joins the drawing before it gets its own entry, so both have ids in
    // the drawing that can be checked after Clear.
    const OdDbObjectId helpersId = named->setAt(OdString(TQ_INFERENCE_POINTS), helpers.get());
    const OdDbObjectId entry = helpers->setAt(OdString(L"A"), OdDbDictionary::createObject().get());
    // Ends the write access to the named objects dictionary before Clear has to remove the helper
    // dictionary held in it.
    named.release();

    points.Clear(database.get());

    EXPECT_TRUE(marker.isErased());
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(helpersId.isErased());
    EXPECT_TRUE(entry.isErased());
    EXPECT_TRUE(layerId().isNull());
    EXPECT_FALSE(applicationRegistered());
    EXPECT_EQ(entitiesInSpace(), 0);
    // Nothing left to show.
    points.Show(database.get(), nullptr);
    EXPECT_TRUE(markers().empty());
}

TEST_F(InferencePointsTest, ALayerOfThatNameTheDrawingHadStays)
{
    {
        OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
        record->setName(OdString(TQ_POINTS_LAYER));
        layers->add(record.get());
    }
    // The layer is in the drawing before the manager is told about it. Clear may take away just
    // what the markers brought along, so this layer stays, while the application registered for
    // the markers goes.
    points.AddDatabase(database.get());
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    points.Clear(database.get());
    EXPECT_FALSE(layerId().isNull());
    EXPECT_FALSE(applicationRegistered());
}

TEST_F(InferencePointsTest, TheEditorReactorRegistersDrawingsAndASaveWritesNoMarker)
{
    ProgramEditor programEditor;
    const OdSmartPtr<CTqEditor>& editor = programEditor.editor;
    OdStaticRxObject<CTqEditorReactorImpl> editorReactor;
    // Attached to the editor so that the begin-save notice of SaveFile reaches it and the markers
    // are cleared before the file is written.
    editor->addReactor(&editorReactor);

    // Called by hand because SetUp made the drawing before this reactor existed. It registers the
    // drawing, and without that the Add below would do nothing.
    editorReactor.databaseConstructed(database.get());
    points.Add(database.get(), OdGePoint3d(1, 2, 0));
    ASSERT_EQ(markers().size(), 1u);

    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get());
    ASSERT_NE(drawing, nullptr);
    const QString file = path(QStringLiteral("saved.dxf"));
    drawing->GetFileData()->SetFileName(CTqString(file));
    drawing->GetFileData()->SetFileType(CTqFileData::kDXF);
    drawing->GetFileData()->SetDwgVersion(31);
    EXPECT_TRUE(drawing->SaveFile(nullptr, true));

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the file, so the text would be found wherever in the drawing it
    // had been written.
    EXPECT_FALSE(saved.readAll().contains(QByteArray("TQ_INFERENCE_POINTS")));
    EXPECT_TRUE(markers().empty());

    // After the save the list is empty but the drawing is still registered. This notice ends the
    // registration, which is why GetEntities must return false now and not merely give an empty
    // list.
    editorReactor.databaseToBeDestroyed(database.get());
    OdDbObjectIdArray* list = nullptr;
    EXPECT_FALSE(points.GetEntities(database.get(), list));

    // The reactor is a local object, so it has to leave the editor before it goes out of scope.
    editor->removeReactor(&editorReactor);
}

namespace
{

// A drawing open in a document, whose input-point manager takes the tracking points.
class InferenceTrackingTest : public DocInitFixture
{
protected:
    // Opens a real document, because the tracking points go to its input-point manager. The
    // drawing gets two markers, at 1,2 and 3,4, and the tracking list is emptied last, so each
    // test starts with markers present but none offered.
    void SetUp() override
    {
        DocInitFixture::SetUp();
        const QString file = writeDxf(QStringLiteral("tracking.dxf"));
        document = dynamic_cast<CTqDocumentImpl*>(
            manager.OpenDocument(CTqString(file), nullptr, 0UL, OdString()));
        ASSERT_NE(document, nullptr);
        database = document->GetDatabase();
        input = document->GetTqUserIOImpl();
        ASSERT_NE(input, nullptr);
        view = document->GetTqDisplayDevice() != nullptr
                   ? document->GetTqDisplayDevice()->GetActiveView()
                   : nullptr;
        ASSERT_NE(view, nullptr);
        points.AddDatabase(database);
        points.Add(database, OdGePoint3d(1, 2, 0));
        points.Add(database, OdGePoint3d(3, 4, 0));
        input->ClearOtrackBasePoints();
    }
    void TearDown() override
    {
        // The manager lets go of the drawing while the document that holds it is still open. The
        // base TearDown comes after that.
        points.RemoveDatabase(database);
        DocInitFixture::TearDown();
    }

    // The offered points as "x,y" in order; every one must be an unplaced mode-4 point.
    std::vector<std::string> offered() const
    {
        std::vector<std::string> result;
        for (const auto& base : input->GetOtrackBasePoints())
        {
            // Checked here and not in the tests, so each call of offered() also verifies the form
            // of the points.
            EXPECT_EQ(base.point.GetMode(), 4);
            EXPECT_FALSE(base.placed);
            EXPECT_TRUE(base.point.GetFirstPath().isEmpty());
            // The cast to int cuts off decimals, which loses nothing for the whole-number markers
            // used here and gives "1,2" and "3,4".
            result.push_back(std::to_string(int(base.point.GetPoint().x)) + "," +
                             std::to_string(int(base.point.GetPoint().y)));
        }
        return result;
    }
    std::vector<OdDb::Visibility> visibilities() const
    {
        OdDbObjectIdArray* list = nullptr;
        std::vector<OdDb::Visibility> result;
        // An unregistered drawing gives an empty result, which differs from the two entries the
        // tests expect, so a lost registration shows up as a failure.
        if (points.GetEntities(database, list))
            for (const OdDbObjectId& id : *list)
                result.push_back(OdDbPoint::cast(id.safeOpenObject())->visibility());
        return result;
    }

    // Mutable so that the const helper visibilities() can call GetEntities on it.
    mutable CTqInferencePointManagerImpl points;
    CTqDocumentImpl* document = nullptr;
    OdDbDatabase* database = nullptr;
    CTqUserIOImpl* input = nullptr;
    CTqView* view = nullptr;
};

} // namespace

TEST_F(InferenceTrackingTest, VisibleMarkersAreOfferedAsTrackingBasePoints)
{
    const std::vector<std::string> both = {"1,2", "3,4"};
    points.AddTempPoints(database, view, &input->GetHitTestInfoImpl());
    EXPECT_EQ(offered(), both);
    // Offered again, a point replaces its earlier entry.
    points.AddTempPoints(database, view, &input->GetHitTestInfoImpl());
    // Still two entries and not four, in the same order.
    EXPECT_EQ(offered(), both);

    input->ClearOtrackBasePoints();
    points.Hide(database);
    // The markers exist but are hidden, and the tracking list was just emptied, so anything found
    // in it now would be a hidden marker offered by mistake.
    points.AddTempPoints(database, view, &input->GetHitTestInfoImpl());
    EXPECT_TRUE(offered().empty());
    points.AddTempPoints(database, view, nullptr);
    EXPECT_TRUE(offered().empty());

    // Show uses the document's own hit-test information.
    points.Show(database, view);
    EXPECT_EQ(visibilities(), std::vector<OdDb::Visibility>(2, OdDb::kVisible));
    EXPECT_EQ(offered(), both);
}

TEST_F(InferenceTrackingTest, ExcludedHitTestInformationIsOfferedNothing)
{
    // The flag is set on the document's own hit-test information, so it must hold for a direct
    // AddTempPoints as well as for the offering done by Show.
    input->GetHitTestInfoImpl().SetTrackingPointsExcluded(true);
    points.AddTempPoints(database, view, &input->GetHitTestInfoImpl());
    EXPECT_TRUE(offered().empty());
    points.Hide(database);
    points.Show(database, view);
    // The exclusion concerns tracking alone: Show must still make both markers visible, even
    // though it offers neither.
    EXPECT_EQ(visibilities(), std::vector<OdDb::Visibility>(2, OdDb::kVisible));
    EXPECT_TRUE(offered().empty());
    input->GetHitTestInfoImpl().SetTrackingPointsExcluded(false);
}

TEST_F(InferenceTrackingTest, AViewWithoutCoordinateSystemEndsTheWalkAtTheFirstMarker)
{
    points.AddTempPoints(database, nullptr, &input->GetHitTestInfoImpl());
    EXPECT_TRUE(offered().empty());

    points.Hide(database);
    // With the drawing open in a document but no view given, Show makes the first marker visible,
    // fails to offer it and stops, so the second stays hidden. Where no document shows the
    // drawing, as in HideAndShowSwitchEveryMarkersVisibility, the same null view does not stop it
    // and both are shown.
    points.Show(database, nullptr);
    EXPECT_EQ(visibilities(),
              (std::vector<OdDb::Visibility>{OdDb::kVisible, OdDb::kInvisible}));
    EXPECT_TRUE(offered().empty());
}
