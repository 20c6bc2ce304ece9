// Behaviour of single preference groups: conversions between the stored value and the
// accessors, setters with and without effect, the keys Save leaves alone, the choice of
// the plot-settings group and the fixed virtual slot orders of the interfaces.

#include "SettingsTestSupport.h"

#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesHatch.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqPreferencesMatrixToolbar.h"
#include "settings/TqPreferencesOutput.h"
#include "settings/TqPreferencesPackAndGo.h"
#include "settings/TqPreferencesPlotSettings.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqPreferencesTablet.h"
#include "settings/TqPreferencesUser.h"

#include <Tq/TqRegistrations.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{

// Both plot-settings names are separate groups in the store, although the program reaches them
// through the same PlotSettings accessor. Keeping them apart lets a test check that a change in
// one leaves the other alone.
const CTqString kSystem(L"preferences_system");
const CTqString kDisplay(L"preferences_display");
const CTqString kModelPlot(L"preferences_plotsettings_model");
const CTqString kPaperPlot(L"preferences_plotsettings_paper");

// Every test gets a fresh fixture object, so the scratch folder, the reload counter, the store and
// the preferences all start anew. The usual path is to fill a file, load the preferences from its
// parsed copy, change them through the accessors, save, and check the file again.
class PreferenceGroups : public SettingsTest
{
protected:
    // Loads preferences from a store holding what fill wrote, parsed afresh from its file.
    template <class Fill> void LoadFrom(Fill fill)
    {
        // fill writes straight into the store, past the preference setters, so a test can plant
        // numbers that do not fit the accessor, such as 70000 for a 16-bit one.
        store = Open("profile.xml");
        fill(*store);
        // The old store has to live until Reload has closed it and copied its file; the assignment
        // destroys it only after that.
        store = Reload(*store);
        preferences.Load(store.get());
    }

    // Saves the preferences into the store and parses its file afresh.
    void SaveAndReload()
    {
        // Save writes into the store the test holds at the moment. After LoadFrom that store
        // already contains the planted values, so a key that Save skips keeps its old value in the
        // reloaded copy.
        preferences.Save(store.get());
        store = Reload(*store);
    }

    // Each reload replaces this object, so a raw pointer from store.get() does not outlive one.
    // preferences is declared after it and is therefore destroyed first, while the last store
    // still exists.
    std::unique_ptr<CTqSettingsImpl> store;
    CTqPreferencesImpl preferences;
};

TEST_F(PreferenceGroups, StoredIntegersReadThroughNarrowerAndUnsignedAccessors)
{
    LoadFrom(
        [](CTqSettingsImpl& s)
        {
            s.Write<int>(CTqString(L"preferences_matrixtoolbar"),
                         CTqString(L"PreferredColumnCount"), -1);
            s.Write<int>(CTqString(L"preferences_hatch"), CTqString(L"DefaultGradientColor"),
                         65537);
            s.Write<int>(CTqString(L"preferences_packandgo"), CTqString(L"PackageType"), 65536);
            s.Write<int>(CTqString(L"preferences_packandgo"), CTqString(L"SaveFormat"), 70000);
            s.Write<int>(kSystem, CTqString(L"BeepOnError"), 5);
            s.Write<int>(kDisplay, CTqString(L"TextWinTextColor"), -1);
        });

    // -1 has all 32 bits set, which is 2^32 - 1 when read without a sign.
    EXPECT_EQ(preferences.MatrixToolbar()->GetPreferredColumnCount(), 4294967295u);
    // 65537 is 0x10001, and the accessor returns the low 16 bits, which are 1.
    EXPECT_EQ(preferences.Hatch()->GetDefaultGradientColor(), 1);
    // 65536 has nothing in its low 16 bits, hence 0; for the save format 70000 - 65536 leaves
    // 4464.
    EXPECT_EQ(preferences.PackAndGo()->GetPackageType(), 0);
    EXPECT_EQ(preferences.PackAndGo()->GetSaveFormat(), 4464);
    // Any non-zero integer counts as true, not just 1.
    EXPECT_TRUE(preferences.System()->GetBeepOnError());
    EXPECT_EQ(preferences.Display()->GetTextWinTextColor(), 0xFFFFFFFFu);

    // The stored numbers go back unchanged: only the reading differs.
    SaveAndReload();
    // If Save wrote what the accessors return, the file would now hold 4464 in place of 70000 and
    // 1 in place of 5.
    EXPECT_EQ(store->Read<int>(CTqString(L"preferences_matrixtoolbar"),
                               CTqString(L"PreferredColumnCount")),
              -1);
    EXPECT_EQ(store->Read<int>(CTqString(L"preferences_packandgo"), CTqString(L"SaveFormat")),
              70000);
    EXPECT_EQ(store->Read<int>(kSystem, CTqString(L"BeepOnError")), 5);
}

// Defaults are applied key by key, not to a group as a whole: the store has two keys of the output
// group, and the others must still come out with their defaults.
TEST_F(PreferenceGroups, GroupWithoutOneKeyLoadsTheRestFromTheStore)
{
    LoadFrom(
        [](CTqSettingsImpl& s)
        {
            const CTqString output(L"preferences_output");
            s.Write<double>(output, CTqString(L"PlotStampOffsetX"), 0.0);
            s.Write<QString>(output, CTqString(L"PlotStampFontName"), QStringLiteral("Arial"));
        });

    CTqPreferencesOutput* output = preferences.Output();
    EXPECT_EQ(output->GetPlotStampOffsetX(), 0.0); // stored 0, not the default
    EXPECT_EQ(output->GetPlotStampFontName(), CTqString(L"Arial"));
    // Both offsets default to 2.54, so 0 in X beside 2.54 in Y shows that the presence of a key
    // decides, not whether its value is zero.
    EXPECT_DOUBLE_EQ(output->GetPlotStampOffsetY(), 2.54);
    EXPECT_EQ(output->GetPlotStampLogFilePath(), CTqString(L"plot.log"));
}

TEST_F(PreferenceGroups, HandlesSurviveASaveAndALoadOnEitherSideOfTwoToThe63)
{
    // These are the ends of the range and the two neighbours of the sign bit: 2^63 - 1 is the
    // largest number a signed 64-bit integer holds, 2^63 the first it cannot. The literals need an
    // unsigned long of 64 bits.
    const unsigned long handles[] = {0ul, 0x7FFFFFFFFFFFFFFFul, 0x8000000000000000ul, ULONG_MAX};
    int files = 0;
    for (unsigned long handle : handles)
    {
        // Each handle has its own file, so a later round cannot read back the value of an earlier
        // one.
        auto written = Open(QStringLiteral("handle-%1.xml").arg(++files));
        CTqPreferencesImpl before;
        before.PlotSettings()->SetPlotViewHandle(handle);
        before.Save(written.get());
        auto reloaded = Reload(*written);

        // This second object never saw the setter, so the handle it returns must have come through
        // the file.
        CTqPreferencesImpl after;
        after.Load(reloaded.get());
        EXPECT_EQ(after.PlotSettings()->GetPlotViewHandle(), handle) << handle;
    }
}

TEST_F(PreferenceGroups, SettersRoundTripThroughTheStore)
{
    // new.xml does not exist yet, so the load gives every group its defaults before the setters
    // change a few of them.
    store = Open("new.xml");
    preferences.Load(store.get());
    preferences.System()->SetHelpFileName(CTqString(L"help\u00e9.chm"));
    preferences.System()->SetSavedSystemLanguage(7);
    preferences.User()->SetApplyFilterToLayersToolbar(true);
    preferences.Display()->SetModelCrosshairColor(0x00123456u);
    preferences.Output()->SetPlotStampPixelFontSize(12.5);
    // 65535 is the largest unsigned 16-bit value and must come back as itself, not as -1.
    preferences.PackAndGo()->SetBindType(65535);
    preferences.Tablet()->SetSectFourLeft(CTqString(L"3,4"));
    SaveAndReload();

    // The fixture's own preferences still hold the values just set, so only a fresh object can
    // show what reached the file.
    CTqPreferencesImpl reloaded;
    reloaded.Load(store.get());
    EXPECT_EQ(reloaded.System()->GetHelpFileName(), CTqString(L"help\u00e9.chm"));
    EXPECT_EQ(reloaded.System()->GetSavedSystemLanguage(), 7);
    EXPECT_TRUE(reloaded.User()->GetApplyFilterToLayersToolbar());
    EXPECT_EQ(reloaded.Display()->GetModelCrosshairColor(), 0x00123456u);
    EXPECT_EQ(reloaded.Output()->GetPlotStampPixelFontSize(), 12.5);
    EXPECT_EQ(reloaded.PackAndGo()->GetBindType(), 65535);
    EXPECT_EQ(reloaded.Tablet()->GetSectFourLeft(), CTqString(L"3,4"));
    // Flags are stored as integers 0 and 1.
    EXPECT_EQ(
        store->Read<int>(CTqString(L"preferences_user"), CTqString(L"ApplyFilterToLayersToolbar")),
        1);
}

TEST_F(PreferenceGroups, NeverSavedKeysKeepTheirStoredValuesAfterTheirSetters)
{
    // The planted values differ from those the setters assign below, so a write by Save would be
    // visible in the file.
    LoadFrom(
        [](CTqSettingsImpl& s)
        {
            s.Write<int>(kSystem, CTqString(L"UsePerformanceMonitor"), 0);
            s.Write<int>(kSystem, CTqString(L"UseDefaultFileLocationSetting"), 2);
            s.Write<int>(kSystem, CTqString(L"3DMousePlugged"), 1);
            s.Write<int>(kDisplay, CTqString(L"RefeditBackgrndColor"), 0x112233);
        });
    preferences.System()->SetUsePerformanceMonitor(true);
    preferences.System()->SetUseDefaultFileLocationSetting(5);
    preferences.System()->Set3DMousePlugged(false);
    preferences.Display()->SetRefeditBackgrndColor(0x445566u);

    // The values last until the profile is loaded again.
    EXPECT_TRUE(preferences.System()->GetUsePerformanceMonitor());
    EXPECT_EQ(preferences.System()->GetUseDefaultFileLocationSetting(), 5);

    // Save goes into the store that already holds the planted values. They have to remain: 0
    // rather than 1 for the monitor flag, 0x112233 rather than 0x445566 for the colour.
    SaveAndReload();
    EXPECT_EQ(store->Read<int>(kSystem, CTqString(L"UsePerformanceMonitor")), 0);
    EXPECT_EQ(store->Read<int>(kSystem, CTqString(L"UseDefaultFileLocationSetting")), 2);
    EXPECT_EQ(store->Read<int>(kSystem, CTqString(L"3DMousePlugged")), 1);
    EXPECT_EQ(store->Read<int>(kDisplay, CTqString(L"RefeditBackgrndColor")), 0x112233);
}

// Without a services object (no main window, no documents) every setter only stores.
TEST_F(PreferenceGroups, SettersWithEffectsStoreWithoutWindowsOrDocuments)
{
    LoadFrom(
        [](CTqSettingsImpl& s)
        {
            // A bool setter stores 0 or 1, so a 7 that is still there later proves that the setter
            // did not write.
            s.Write<int>(kDisplay, CTqString(L"UseLargeToolbarsButtons"), 7);
            s.Write<int>(kDisplay, CTqString(L"TextWinTextColor"), 0x0000FF);
        });
    // The rest of the test is meaningful only without services, so ASSERT ends it here if some are
    // registered.
    ASSERT_EQ(GetTqSystemServices(), nullptr);

    preferences.System()->SetOutputMaxLineCount(10); // no 25..4096 bounds here
    CTqPreferencesDisplay* display = preferences.Display();
    display->SetDisplayLayoutTabs(false);
    display->SetDisplayScrollBars(true);
    display->SetTextWinTextColor(0x0000FF);     // same value: nothing
    display->SetTextWinBackgrndColor(0x00FF00); // another value: stored
    display->SetTextFont(CTqString(L"Monospace"));
    display->SetTextFontSize(12);
    display->SetUseLargeToolbarsButtons(true); // 7 counts as true: nothing
    preferences.Apply();

    EXPECT_EQ(preferences.System()->GetOutputMaxLineCount(), 10);
    EXPECT_FALSE(display->GetDisplayLayoutTabs());
    EXPECT_TRUE(display->GetDisplayScrollBars());
    EXPECT_EQ(display->GetTextWinBackgrndColor(), 0x00FF00u);
    EXPECT_EQ(display->GetTextFont(), CTqString(L"Monospace"));
    EXPECT_EQ(display->GetTextFontSize(), 12);

    SaveAndReload();
    // Setting true found that 7 already means true and stored nothing; an unconditional store
    // would have left 1 here.
    EXPECT_EQ(store->Read<int>(kDisplay, CTqString(L"UseLargeToolbarsButtons")), 7);
    EXPECT_EQ(store->Read<int>(kDisplay, CTqString(L"DisplayLayoutTabs")), 0);
    EXPECT_EQ(store->Read<int>(kDisplay, CTqString(L"TextWinTextColor")), 0x0000FF);

    // false differs from what 7 stands for, so this time the setter does store.
    display->SetUseLargeToolbarsButtons(false);
    SaveAndReload();
    EXPECT_EQ(store->Read<int>(kDisplay, CTqString(L"UseLargeToolbarsButtons")), 0);
}

// No drawing is open, so there is no current layout: the model-space group answers
// instead of failing, and the paper-space group keeps its own values and group.
TEST_F(PreferenceGroups, PlotSettingsWithoutADocumentIsTheModelSpaceGroup)
{
    // Only the paper-space group receives a name. If PlotSettings chose that group, the first read
    // below would give paper.pc3 instead of the empty default.
    LoadFrom(
        [](CTqSettingsImpl& s)
        { s.Write<QString>(kPaperPlot, CTqString(L"PlotCfgName"), QStringLiteral("paper.pc3")); });
    ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);

    CTqPreferencesPlotSettings* plot = preferences.PlotSettings();
    ASSERT_NE(plot, nullptr);
    // Asking twice must give the same object, because the values set below live in it until Save.
    EXPECT_EQ(plot, preferences.PlotSettings());
    EXPECT_EQ(plot->GetPlotCfgName(), CTqString(L""));
    plot->SetPlotCfgName(CTqString(L"model.pc3"));
    plot->SetPrintOffsetX(1.5);

    SaveAndReload();
    EXPECT_EQ(store->Read<QString>(kModelPlot, CTqString(L"PlotCfgName")),
              QStringLiteral("model.pc3"));
    EXPECT_EQ(store->Read<double>(kModelPlot, CTqString(L"PrintOffsetX")), 1.5);
    EXPECT_EQ(store->Read<QString>(kPaperPlot, CTqString(L"PlotCfgName")),
              QStringLiteral("paper.pc3"));
    // The 1.5 was set on the model-space group alone, so the paper-space offset stays at its
    // default.
    EXPECT_EQ(store->Read<double>(kPaperPlot, CTqString(L"PrintOffsetX")), 0.0);
}

// Index of the virtual slot a pointer to a virtual member function names: in this ABI the
// pointer holds one plus the byte offset of the slot in the virtual table.
template <class Method> std::ptrdiff_t slotOf(Method method)
{
    // A pointer to a member function is two words here, the function word and an adjustment of
    // this. The build stops where the size differs, since the copy below relies on the first word
    // being the slot word.
    static_assert(sizeof(Method) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw = 0;
    std::memcpy(&raw, &method, sizeof raw);
    // For slot 2 with 8-byte pointers the word is 17, and (17 - 1) / 8 = 2. With a non-virtual
    // function the word is an address and the result means nothing.
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Compiled callers reach these functions by slot number, so inserting, removing or moving a
// virtual function shifts every slot behind it. The samples sit mostly where an interface leaves
// the regular getter and setter pattern, and at its end.
TEST(PreferenceInterfaces, SlotOrdersAreTheFixedOnes)
{
    // Container: two destructor slots, then the groups.
    EXPECT_EQ(slotOf(&CTqPreferences::Display), 2);
    EXPECT_EQ(slotOf(&CTqPreferences::PlotSettings), 6);
    EXPECT_EQ(slotOf(&CTqPreferences::StandardCompliantDwg), 14);
    // Slots 2 to 16 are fifteen, one fewer than the stored groups, because PlotSettings serves
    // both plot-settings groups.
    EXPECT_EQ(slotOf(&CTqPreferences::Tablet), 16);

    // System: no slot before the first getter, the destructor after MaxArray.
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::GetDisplayOLEScale), 0);
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::SetAdditionalSupportPaths), 21);
    // This getter stands without its setter, which comes at 45. From here on the System getters
    // therefore have odd slots instead of even ones.
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::GetUseDefaultFileLocationSetting), 22);
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::GetLoadMFCUI), 23);
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::SetMaxArray), 40);
    // MaxArray ends at 40 and the destructor takes 41 and 42.
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::GetSavedSystemLanguage), 43);
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::SetSavedSystemLanguage), 44);
    EXPECT_EQ(slotOf(&CTqPreferencesSystem::SetUseDefaultFileLocationSetting), 45);

    // Plot settings: window-area getters before setters, print offsets setter first.
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPlotCfgName), 2);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::SetPlotViewHandle), 17);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPlotWindowAreaXMin), 18);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPlotWindowAreaYMax), 21);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::SetPlotWindowAreaXMin), 22);
    // Z follows as a block of its own: the X and Y setters fill 22 to 25, the Z getters 26 and 27,
    // the Z setters 28 and 29.
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPlotWindowAreaZMin), 26);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::SetPlotWindowAreaZMax), 29);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPlotCentered), 30);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::SetPrintOffsetX), 46);
    // With the setter first, X takes 46 and 47, and Y takes 48 and 49.
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPrintOffsetX), 47);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::GetPrintOffsetY), 49);
    EXPECT_EQ(slotOf(&CTqPreferencesPlotSettings::SetPlotPlotStyles), 53);

    // Regular groups: destructor, then getter and setter per key in table order.
    EXPECT_EQ(slotOf(&CTqPreferencesDisplay::GetLayoutDisplayMargins), 2);
    // Display has 38 keys when RefeditBackgrndColor is counted, so its last setter is at 2 + 2 *
    // 37 + 1 = 77.
    EXPECT_EQ(slotOf(&CTqPreferencesDisplay::SetRibbonWorkspaceVisible), 77);
    EXPECT_EQ(slotOf(&CTqPreferencesTablet::SetSectEighthRight), 37);
    EXPECT_EQ(slotOf(&CTqPreferencesUser::SetCmdLinePrompt), 21);
}

} // namespace
