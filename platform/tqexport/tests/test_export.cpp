// Plot-settings storage, plotting start and stop, and the preview dialog.

#include <TqExport/StandInHooks.h>
#include <TqExport/TqExport.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

class Export : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

class PreviewDialog : public CTqPreviewDialog
{
public:
    int Run(CTqPlPreviewEngine*) const override { return 2; }
};

TEST_F(Export, StorageTypeIsPrintConfigurationsUnlessScripted)
{
    EXPECT_EQ(CTqPlotSettingsBase::defaultStorageType(), 4);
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
    EXPECT_EQ(standin::CallLog::take("export"),
              (Lines{"CTqPlotMain::init", "SetPreviewDialog", "CTqPlotSettingsBase_deleteGlobal",
                     "CTqPlotMain::uninit", "SetPreviewDialog null"}));
}

} // namespace
