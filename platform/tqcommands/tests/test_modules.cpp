// The modules the program loads by name: each loads through the CAD library's
// dynamic linker from the module folder, initialises and unloads cleanly.

#include <RxRasterServices/OdRxRasterServices.h>
#include <Tq/CTqRasterImage.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ModulesLines = std::vector<std::string>;

class Modules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        standin::CallLog::clear();
    }
    void TearDown() override
    {
        odUninitialize();
        standin::resetAll();
    }
};

struct ModuleCase
{
    const wchar_t* loadName;
    const wchar_t* unloadName; // as the program's stop spells it
    const char* label;
};

TEST_F(Modules, EachLoadsInitialisesAndUnloads)
{
    const ModuleCase cases[] = {
        {L"TQGripPoints", L"TQGripPoints", "TQGripPoints"},
        {L"TQProperties", L"TQProperties", "TQProperties"},
        {L"TQCurves", L"TQCurves", "TQCurves"},
        {L"TQEvalWatcher", L"TqEvalWatcher", "TQEvalWatcher"},
        {L"TQCommands", L"TQCommands", "TQCommands"},
        {L"TQDimCommands", L"TQDimCommands", "TQDimCommands"},
        {L"RxRasterServices", L"RxRasterServices", "RxRasterServices"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        {
            OdRxModulePtr module = odrxDynamicLinker()->loadApp(OdString(c.loadName), false);
            ASSERT_FALSE(module.isNull());
        }
        EXPECT_EQ(standin::CallLog::take("tqcommands"),
                  ModulesLines{std::string("module: initApp ") + c.label});
        EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(c.unloadName)));
        EXPECT_EQ(standin::CallLog::take("tqcommands"),
                  ModulesLines{std::string("module: uninitApp ") + c.label});
        EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(c.loadName)).isNull());
    }
}

TEST_F(Modules, SecondLoadIsCountedAndInitialisesOnce)
{
    odrxDynamicLinker()->loadApp(OdString(L"TQCommands"));
    odrxDynamicLinker()->loadApp(OdString(L"tqcommands"));
    EXPECT_EQ(standin::CallLog::take("tqcommands"), ModulesLines{"module: initApp TQCommands"});
    EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"TQCommands")));
    EXPECT_TRUE(standin::CallLog::take("tqcommands").empty());
    EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"TQCommands")));
    EXPECT_EQ(standin::CallLog::take("tqcommands"), ModulesLines{"module: uninitApp TQCommands"});
}

TEST_F(Modules, ModulesStillLoadedAreUninitialisedAtStop)
{
    odrxDynamicLinker()->loadApp(OdString(L"TQGripPoints"));
    odrxDynamicLinker()->loadApp(OdString(L"TQDimCommands"));
    standin::CallLog::clear();
    odUninitialize();
    EXPECT_EQ(standin::CallLog::take("tqcommands"),
              (ModulesLines{"module: uninitApp TQDimCommands", "module: uninitApp TQGripPoints"}));
    odInitialize(nullptr);
}

TEST_F(Modules, RasterServicesAnswersThroughItsInterface)
{
    {
        OdRxModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"RxRasterServices"), false);
        auto* services = dynamic_cast<OdRxRasterServices*>(module.get());
        ASSERT_NE(services, nullptr);
        standin::CallLog::clear();
        const OdRxObjectPtr image = services->createRasterImage();
        auto* raster = dynamic_cast<CTqRasterImage*>(image.get());
        ASSERT_NE(raster, nullptr) << "a kernel raster image the program can fill";
        EXPECT_EQ(raster->pixelWidth(), 0u);
        EXPECT_EQ(standin::CallLog::take("tqcommands"), ModulesLines{"raster services: new raster image"});
    }
    EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"RxRasterServices")));
}

} // namespace
