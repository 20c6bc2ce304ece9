// Plot-settings storage, plotting start and stop, the preview dialog and the page the
// preview engine renders for it.

#include <TqExport/StandInHooks.h>
#include <TqExport/TqExport.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

// The tests share process-wide state, so each one ends with a reset. This also drops a registered
// dialog that was a local variable of the test.
class Export : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

// Registered only for its address: the test that uses it compares pointers and never starts a
// preview.
class PreviewDialog : public CTqPreviewDialog
{
public:
    int Run(CTqPlPreviewEngine*) const override { return 2; }
};

TEST_F(Export, StorageTypeIsPrintConfigurationsUnlessScripted)
{
    EXPECT_EQ(CTqPlotSettingsBase::defaultStorageType(), 4);
    // The hook returns a reference, so the assignment scripts the answer. The 1 merely has to
    // differ from the default of 4.
    standin::exportlib::defaultStorageType() = 1;
    EXPECT_EQ(CTqPlotSettingsBase::defaultStorageType(), 1);
    standin::resetAll();
    EXPECT_EQ(CTqPlotSettingsBase::defaultStorageType(), 4);
}

TEST_F(Export, StartAndStopAreLoggedInOrder)
{
    PreviewDialog dialog;
    CTqPlotMain::init();
    EXPECT_TRUE(standin::exportlib::isPlotting());
    CTqPlPreviewEngine::SetPreviewDialog(&dialog);
    EXPECT_EQ(standin::exportlib::previewDialog(), &dialog);
    CTqPlotSettingsBase_deleteGlobal();
    CTqPlotMain::uninit();
    EXPECT_FALSE(standin::exportlib::isPlotting());
    CTqPlPreviewEngine::SetPreviewDialog(nullptr);
    EXPECT_EQ(standin::exportlib::previewDialog(), nullptr);
    // The five lines are the five library calls in order; the hooks asked in between write nothing
    // to the log.
    EXPECT_EQ(standin::CallLog::take("export"),
              (Lines{"CTqPlotMain::init", "SetPreviewDialog", "CTqPlotSettingsBase_deleteGlobal",
                     "CTqPlotMain::uninit", "SetPreviewDialog null"}));
}

// Records what the engine held when it ran the dialog.
class PageReadingDialog : public CTqPreviewDialog
{
public:
    // Mutable because Run is const in the interface but has to record what it saw.
    mutable QSize seen;
    int Run(CTqPlPreviewEngine* engine) const override
    {
        seen = engine->GetPreviewPlotter()->GetImage().size();
        return 1;
    }
};

TEST_F(Export, PreviewRendersThePageAndRunsTheRegisteredDialog)
{
    // The inner block makes the database and the engine go away before odUninitialize closes the
    // library.
    odInitialize(nullptr);
    {
        OdDbDatabasePtr database = OdDbDatabase::createObject();
        database->initialize();
        CTqPlPreviewEngine engine;
        EXPECT_EQ(engine.Preview(database.get(), database->currentLayoutId()), 0) << "no dialog";

        PageReadingDialog dialog;
        CTqPlPreviewEngine::SetPreviewDialog(&dialog);
        EXPECT_EQ(engine.Preview(database.get(), database->currentLayoutId()), 1);
        // The size of an A4 landscape page at the default longSide of 1400: 210 * 1400 / 297 is
        // about 989.9, rounded to 990.
        EXPECT_EQ(dialog.seen, QSize(1400, 990));
        // A default QSize is invalid, so the later isValid check shows that neither of the two
        // refused previews reached the dialog.
        dialog.seen = QSize();
        EXPECT_EQ(engine.Preview(database.get(), OdDbObjectId()), 0) << "nothing to render";
        EXPECT_EQ(engine.Preview(nullptr, database->currentLayoutId()), 0);
        EXPECT_FALSE(dialog.seen.isValid());
        EXPECT_FALSE(engine.isPlotAllowed());
    }
    odUninitialize();
}

TEST_F(Export, CopySwitchFollowsItsSetterUntilReset)
{
    // The switch starts as true, so only false can show that the setter works and that the reset
    // undoes it.
    CTqPlotSettingsBase_enableCopyPlotSettings(false);
    EXPECT_FALSE(CTqPlotSettingsBase_isCopyPlotSettingsEnabled());
    standin::resetAll();
    EXPECT_TRUE(CTqPlotSettingsBase_isCopyPlotSettingsEnabled());
}

} // namespace
