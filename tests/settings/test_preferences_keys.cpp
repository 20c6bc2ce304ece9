// Every key of the sixteen preference groups, from an empty store and through a save and a
// load: the load defaults, what Save writes, and the keys Save never writes.

#include "SettingsTestSupport.h"

#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesDwgStandards.h"
#include "settings/TqPreferencesDesignResources.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqPreferencesMatrixToolbar.h"
#include "settings/TqPreferencesOpenSave.h"
#include "settings/TqPreferencesOutput.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqPreferencesTablet.h"
#include "settings/TqPreferencesUser.h"

#include <gtest/gtest.h>

#include <span>

namespace
{

// kind: f flag (int), b byte flag (bool), i int, u unsigned (as int), s short (as int),
// r real, h handle (unsigned long), t text. loadDefault: the text the saved value reads as.
struct KeyCase
{
    // The lookup uses this string as it stands, so the spelling has to be the one the program
    // saves, as with TreeVisibilty.
    const char* key;
    char kind;
    // All kinds are compared as text through Read<QString>: a flag reads as 0 or 1, a bool as true
    // or false, and a whole real without a decimal point, such as 10.
    const char* loadDefault;
};

// The group also has UsePerformanceMonitor, UseDefaultFileLocationSetting and 3DMousePlugged, but
// they must not be added here. The tests require Save to write every key of a table, and the
// number of saved keys to equal the length of the table.
const KeyCase kSystemKeys[] = {
    {"DisplayOLEScale", 'f', "1"},
    {"StoreSQLIndex", 'f', "1"},
    {"TablesReadOnly", 'f', "0"},
    {"EnableStartupDialog", 'f', "0"},
    {"BeepOnError", 'f', "0"},
    {"ShowWarningMessages", 'f', "0"},
    {"HelpFileName", 't', ""},
    {"CheckBackBufferIssues", 'f', "1"},
    {"CheckForQwellUpdates", 'f', "1"},
    {"AdditionalSupportPaths", 't', ""},
    {"LoadMFCUI", 'f', "0"},
    {"TopLevelMode", 'f', "0"},
    {"PrintDialogQuickPreview", 'f', "0"},
    {"ScaleListFileName", 't', ""},
    {"ScaleListIsMetric", 'f', "1"},
    {"ScaleListRstDlgUseSystem", 'f', "0"},
    {"OutputMaxLineCount", 'i', "100"},
    {"MaxArray", 'i', "100000"},
    {"SavedSystemLanguage", 'i', "0"},
};
// The compiler joins the pieces of the DrawingProperties text into one string, so each piece but
// the last must end with its own semicolon.
const KeyCase kUserKeys[] = {
    {"KeyboardAccelerator", 'i', "0"},
    {"HyperlinkDisplayCursor", 'f', "1"},
    {"HyperlinkDisplayTooltip", 'f', "1"},
    {"SCMTimeValue", 'i', "250"},
    {"ToggleLanguages", 't', "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"},
    {"UseFullPath", 'i', "0"},
    {"KeepPaperUnits", 'i', "-1"},
    {"ApplyFilterToLayersToolbar", 'f', "0"},
    {"DrawingProperties", 't',
     "Description;PartNo;Number;Revision;Material;Weight;Finish;StockSize;UnitOfMeasure;"
     "Cost;MakeOrBuy;LeadTime;CheckedBy;CheckedDate;DrawnBy;DrawnDate;EngineeringApproval;"
     "EngAppDate;ManufacturingApproval;MfgAppDate;QAApproval;QAAppDate;Vendor;VendorNo;"
     "Client;Project;Status;DateCompleted;CompanyName;Department;Division;Group;Author;"
     "Owner;Source"},
    {"CmdLinePrompt", 't', ""},
};
// Colours are stored as decimal integers with red in the lowest byte: 255 is 0x0000FF, red; 65280
// is 0x00FF00, green; 16711680 is 0xFF0000, blue; and 16777215 is 0xFFFFFF, white.
const KeyCase kDisplayKeys[] = {
    {"LayoutDisplayMargins", 'f', "1"},
    {"LayoutDisplayPaper", 'f', "1"},
    {"LayoutDisplayPaperShadow", 'f', "1"},
    {"LayoutShowPlotSetup", 'f', "1"},
    {"LayoutCreateViewport", 'f', "1"},
    {"DisplayScrollBars", 'f', "0"},
    {"DisplayScreenMenu", 'f', "0"},
    {"DisplayLayoutTabs", 'f', "1"},
    {"TrueColorImages", 'f', "0"},
    {"DockedVisibleLines", 'i', "0"},
    {"GraphicsWinModelBackgrndColor", 'u', "0"},
    {"ModelCrosshairColor", 'u', "16777215"},
    {"GraphicsWinLayoutBackgrndColor", 'u', "16777215"},
    {"TextWinBackgrndColor", 'u', "0"},
    {"TextWinTextColor", 'u', "0"},
    {"LayoutCrosshairColor", 'u', "0"},
    {"AutoTrackingVecColor", 'u', "16777215"},
    {"LayoutAutoTrackingVecColor", 'u', "0"},
    {"TextFont", 't', "Courier"},
    {"TextFontStyle", 'i', "0"},
    {"TextFontSize", 'i', "10"},
    {"HistoryLines", 'i', "400"},
    {"CrosshairTintMode", 'f', "1"},
    {"CrosshairXAxisColor", 'u', "255"},
    {"CrosshairYAxisColor", 'u', "65280"},
    {"CrosshairZAxisColor", 'u', "16711680"},
    {"UseLargeToolbarsButtons", 'f', "0"},
    {"DisplayOptionToolbar", 'f', "0"},
    {"LineTypeShowDetails", 'f', "0"},
    {"PropertiesWindowDisplayMode", 'i', "2"},
    {"LargeToolbarsIconSize", 'i', "24"},
    {"SmallToolbarsIconSize", 'i', "20"},
    {"ColorComboBoxSortMode", 'f', "0"},
    {"OptionsToolbarMode", 'i', "0"},
    {"RibbonDisplayMode", 'f', "0"},
    {"RibbonMinimizedMode", 'f', "0"},
    {"RibbonWorkspaceVisible", 'f', "1"},
};
const KeyCase kOutputKeys[] = {
    {"DefaultOutputDevice", 't', ""},
    {"PrinterSpoolAlert", 'i', "0"},
    {"PrinterPaperSizeAlert", 'f', "1"},
    {"PlotLegacy", 'f', "0"},
    {"UseLastPlotSettings", 'f', "0"},
    {"DefaultPlotStyleTable", 't', ""},
    {"AutoSavePlotLog", 'f', "1"},
    {"SaveContinuousPlotLog", 'f', "1"},
    {"RecentPrinterName", 't', ""},
    {"SaveChangesToLayout", 'f', "0"},
    {"BatchPrintOutputPath", 't', ""},
    {"PlotStampDisplayPlotStamp", 'f', "0"},
    {"PlotStampDisplayDrawingName", 'f', "0"},
    {"PlotStampDisplayLayoutName", 'f', "0"},
    {"PlotStampDisplayDate", 'f', "0"},
    {"PlotStampDisplayLoginName", 'f', "0"},
    {"PlotStampDisplayPlotDeviceName", 'f', "0"},
    {"PlotStampDisplayPaperSize", 'f', "0"},
    {"PlotStampDisplayPlotScale", 'f', "0"},
    {"PlotStampUserFields", 't', ""},
    {"PlotStampWriteToLogFile", 'f', "0"},
    {"PlotStampLogFilePath", 't', "plot.log"},
    {"PlotStampLocation", 'i', "2"},
    {"PlotStampOrientation", 'i', "0"},
    {"PlotStampUpsideDown", 'f', "0"},
    {"PlotStampRelativity", 'i', "1"},
    {"PlotStampOffsetX", 'r', "2.54"},
    {"PlotStampOffsetY", 'r', "2.54"},
    {"PlotStampPixelOffsetX", 'r', "10"},
    {"PlotStampPixelOffsetY", 'r', "10"},
    {"PlotStampFontName", 't', "Tahoma"},
    {"PlotStampFontSize", 'r', "5.08"},
    {"PlotStampPixelFontSize", 'r', "10"},
    {"PlotStampOnSingleLine", 'f', "0"},
    {"PlotStampUnits", 'i', "0"},
    {"PlotStampFile", 't', ""},
};
// Two entries of kGroups use this table, for model space and for paper space, so a key added here
// is expected in both groups.
const KeyCase kPlotSettingsKeys[] = {
    {"PlotCfgName", 't', ""},
    {"CanonicalMediaName", 't', ""},
    {"UseStandardScale", 'f', "1"},
    {"StdScaleType", 'i', "0"},
    {"CustomPrintScaleNumerator", 'r', "1"},
    {"CustomPrintScaleDenominator", 'r', "1"},
    {"PlotType", 'i', "0"},
    {"PlotViewHandle", 'h', "0"},
    {"PlotWindowAreaXMin", 'r', "0"},
    {"PlotWindowAreaXMax", 'r', "0"},
    {"PlotWindowAreaYMin", 'r', "0"},
    {"PlotWindowAreaYMax", 'r', "0"},
    {"PlotWindowAreaZMin", 'r', "0"},
    {"PlotWindowAreaZMax", 'r', "0"},
    {"PlotCentered", 'f', "1"},
    {"PlotRotation", 'i', "0"},
    {"PrintLineweights", 'f', "1"},
    {"ShadePlotResLevel", 'i', "0"},
    {"ShadePlotCustomDPI", 'i', "0"},
    {"PrintToFile", 'f', "1"},
    {"PrintStamp", 'f', "0"},
    {"PlotPaperUnits", 'i', "0"},
    {"PrintOffsetX", 'r', "0"},
    {"PrintOffsetY", 'r', "0"},
    {"CurrentStyleSheet", 't', ""},
    {"PlotPlotStyles", 'f', "1"},
};
const KeyCase kOpenSaveKeys[] = {
    {"FullCRCValidation", 'f', "0"},
    {"TempFileExtension", 't', "jw$"},
    {"ProxyImage", 'i', "1"},
    {"AutoAudit", 'f', "0"},
    {"SaveAsType", 'i', "36"},
    {"TryRecovery", 'f', "1"},
    {"UseOriginalFormat", 'f', "0"},
    {"ForceOpenWithCodepage", 'i', "1"},
    {"ForceOpenWithCtbPrintMode", 'f', "0"},
    {"MetricTemplate", 't', ""},
    {"ImperialTemplate", 't', ""},
};
const KeyCase kDraftingKeys[] = {
    {"DynaSnapMarkerColor", 'i', "2"},
    {"DynaSnapMarkerSize", 'i', "10"},
    {"AlignmentPointAcquisition", 'i', "0"},
};
const KeyCase kSelectionKeys[] = {
    {"PickGroup", 'f', "0"},
};
const KeyCase kEnterpointKeys[] = {
    {"RemainOnScreen", 'f', "0"},
    {"AngDistTogether", 'f', "0"},
    {"PresetRelativePoint", 'f', "0"},
};
const KeyCase kMatrixToolbarKeys[] = {
    {"ExtendedView", 'f', "1"},
    {"PreferredColumnCount", 'u', "1"},
};
// Kind s has a 16-bit accessor, but the store holds a full int for it.
const KeyCase kHatchKeys[] = {
    {"DefaultGradientColor", 's', "1"},
};
const KeyCase kPackAndGoKeys[] = {
    {"PackageType", 's', "0"},
    {"SaveFormat", 's', "0"},
    {"DestFolder", 't', ""},
    {"DestFile", 't', ""},
    {"DestAction", 's', "0"},
    {"FilePathOption", 's', "0"},
    {"RootFolder", 't', ""},
    {"BindXRef", 'f', "0"},
    {"BindType", 's', "0"},
    {"PurgeDatabase", 'f', "0"},
    {"IncludeFont", 'f', "0"},
    {"IncludeUnloadedReferences", 'f', "0"},
    {"IncludePrintConfigs", 'f', "1"},
    {"SearchPath", 't', ""},
};
// Kind b is written as a bool, so its text is true or false where a flag of kind f would have 1 or
// 0.
const KeyCase kDwgStandardsKeys[] = {
    {"IsAutomaticallyFixedOn", 'b', "false"},
    {"IsShowIgnoredIssuesOn", 'b', "true"},
    {"PreferredDwsFile", 't', ""},
};
const KeyCase kDesignResourcesKeys[] = {
    {"ContentViewType", 'u', "0"},  {"LastAccessedLocation", 't', ""},
    {"HomeLocation", 't', ""},      {"Favorites", 't', ""},
    {"TreeVisibilty", 'b', "true"}, {"PreviewVisibilty", 'b', "true"},
};
const KeyCase kTabletKeys[] = {
    {"WindowLeft", 't', "0,0"},      {"WindowRight", 't', "0,0"},
    {"SectOneLeft", 't', "0,0"},     {"SectOneRight", 't', "0,0"},
    {"SectTwoLeft", 't', "0,0"},     {"SectTwoRight", 't', "0,0"},
    {"SectThreeLeft", 't', "0,0"},   {"SectThreeRight", 't', "0,0"},
    {"SectFourLeft", 't', "0,0"},    {"SectFourRight", 't', "0,0"},
    {"SectFifthLeft", 't', "0,0"},   {"SectFifthRight", 't', "0,0"},
    {"SectSixthLeft", 't', "0,0"},   {"SectSixthRight", 't', "0,0"},
    {"SectSeventhLeft", 't', "0,0"}, {"SectSeventhRight", 't', "0,0"},
    {"SectEighthLeft", 't', "0,0"},  {"SectEighthRight", 't', "0,0"},
};

// The span owns nothing and stays valid because the key tables are static arrays; it also carries
// their length, which the tests compare with the number of saved keys.
struct GroupCase
{
    const char* group;
    std::span<const KeyCase> keys;
};

// The length of this array is compared with the number of groups in a saved file, so a new group
// must be entered here, and only once. The order matters just for the running index from which the
// distinct values are made.
const GroupCase kGroups[] = {
    {"preferences_display", kDisplayKeys},
    {"preferences_drafting", kDraftingKeys},
    {"preferences_opensave", kOpenSaveKeys},
    {"preferences_output", kOutputKeys},
    {"preferences_plotsettings_model", kPlotSettingsKeys},
    {"preferences_plotsettings_paper", kPlotSettingsKeys},
    {"preferences_selection", kSelectionKeys},
    {"preferences_system", kSystemKeys},
    {"preferences_user", kUserKeys},
    {"preferences_enterpoint", kEnterpointKeys},
    {"preferences_matrixtoolbar", kMatrixToolbarKeys},
    {"preferences_hatch", kHatchKeys},
    {"preferences_packandgo", kPackAndGoKeys},
    {"preferences_tablet", kTabletKeys},
    {"preferences_dwgstandards", kDwgStandardsKeys},
    {"preferences_designresources", kDesignResourcesKeys},
};

struct NeverSavedKey
{
    const char* group;
    const char* key;
};

// Load reads these keys, but Save leaves them out, so they must be absent from any file that
// started empty. Moving a key from here to a table above means that Save has begun to write it.
const NeverSavedKey kNeverSaved[] = {
    {"preferences_system", "UsePerformanceMonitor"},
    {"preferences_system", "UseDefaultFileLocationSetting"},
    {"preferences_system", "3DMousePlugged"},
    {"preferences_display", "RefeditBackgrndColor"},
};

// Gives the expected text the same type as the result of Read<QString>, decoding the table's bytes
// as UTF-8.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A value unlike every load default and unlike the value of any other key, written with the
// type the program itself writes (bytes of a handle beyond the signed range on purpose).
void writeDistinctValue(CTqSettingsImpl& store, const CTqString& group, const KeyCase& c, int index)
{
    // index is the running number of the key over all groups. Each kind adds it to a base chosen
    // to stay clear of the defaults; the numbers in the examples below follow from the present
    // order of the tables.
    const CTqString key(c.key);
    switch (c.kind)
    {
    case 'f':
        // DisplayScrollBars is key 5 and gets 105. Its accessor just sees true, yet Save has to
        // write 105 back and not 1.
        store.Write<int>(group, key, 100 + index); // any non-zero flag is kept as it is
        break;
    case 'b':
        // A bool has only two values, so the opposite of the default is written. If the stored
        // value were ignored, Save would write the default and the comparison would fail.
        store.Write<bool>(group, key, text(c.loadDefault) != QLatin1String("true"));
        break;
    case 'i':
        // The values start at -1000 and go down, well below the lowest integer default, which is
        // -1.
        store.Write<int>(group, key, -1000 - index);
        break;
    case 'u':
        // Key 10 gets -11, which an unsigned accessor reads as 4294967285.
        store.Write<int>(group, key, -1 - index); // beyond the signed range when read unsigned
        break;
    case 's':
        // Key 174 gets 70174, of which a 16-bit accessor sees 70174 - 65536 = 4638. Saving the
        // accessor's value would lose the upper part.
        store.Write<int>(group, key, 70000 + index); // wider than 16 bits, kept whole
        break;
    case 'r':
        // A quarter is exact in binary, so the value goes to text and back without rounding; key
        // 77 gets 77.25.
        store.Write<double>(group, key, index + 0.25);
        break;
    case 'h':
        // The model-space PlotViewHandle is key 94 and gets 2^63 + 94, a value that would turn
        // negative in a signed 64-bit type.
        store.Write<unsigned long>(group, key, (1ul << 63) + static_cast<unsigned long>(index));
        break;
    default:
        // The tab and the newline check that white space inside a text survives the XML file. The
        // key name and the index make the text unique even for the plot-settings keys, which occur
        // in two groups.
        store.Write<QString>(group, key, QStringLiteral("%1\tline\n%2").arg(c.key).arg(index));
        break;
    }
}

// Adds nothing to SettingsTest but a suite name; the scratch folder and the registration of the
// file format are inherited.
class PreferenceKeys : public SettingsTest
{
};

TEST_F(PreferenceKeys, EmptyStoreLoadsEveryKeyWithItsDefaultAndSaveWritesIt)
{
    // Loading and saving use separate files. saved.xml starts without keys, so whatever it holds
    // at the end was put there by Save.
    auto empty = Open("empty.xml");
    auto written = Open("saved.xml");
    CTqPreferencesImpl preferences;
    preferences.Load(empty.get());
    preferences.Save(written.get());
    // The checks below read this parsed copy, so every number and bool has passed through its text
    // form.
    auto saved = Reload(*written);

    for (const GroupCase& g : kGroups)
    {
        const CTqString group(g.group);
        for (const KeyCase& c : g.keys)
        {
            SCOPED_TRACE(std::string(g.group) + "/" + c.key);
            // Presence is checked on its own because, for a key whose default is empty text, the
            // comparison of values might not tell a saved empty text from an absent key.
            EXPECT_TRUE(saved->HasKey(group, CTqString(c.key)));
            // Reading as text checks the stored form too: a bool saved as 1 would not match true.
            EXPECT_EQ(saved->Read<QString>(group, CTqString(c.key)), text(c.loadDefault));
        }
        // Nothing beyond the table: the keys of the table are all the group writes.
        EXPECT_EQ(saved->GetKeys(group).size(), g.keys.size()) << g.group;
    }
    for (const NeverSavedKey& n : kNeverSaved)
    {
        EXPECT_FALSE(saved->HasKey(CTqString(n.group), CTqString(n.key))) << n.key;
    }
    // A group that Save writes but kGroups lacks is caught only by this count, since the loop
    // above visits just the groups it knows.
    EXPECT_EQ(saved->GetGroups(CTqString()).size(), std::size(kGroups));
    // Load falls back on defaults for every key here, and it must not write them into the store it
    // reads from.
    EXPECT_TRUE(empty->IsEmpty());
}

TEST_F(PreferenceKeys, LoadDefaultsThroughTheAccessors)
{
    auto empty = Open("empty.xml");
    CTqPreferencesImpl preferences;
    preferences.Load(empty.get());

    // These reads go through the typed accessors, where the test above sees only saved text. They
    // are also the place where the defaults of the four never-saved keys can be checked, because
    // those do not appear in a saved file.
    CTqPreferencesSystem* system = preferences.System();
    EXPECT_EQ(system->GetOutputMaxLineCount(), 100);
    EXPECT_EQ(system->GetMaxArray(), 100000);
    EXPECT_TRUE(system->GetCheckBackBufferIssues());
    EXPECT_FALSE(system->GetUsePerformanceMonitor());
    EXPECT_EQ(system->GetUseDefaultFileLocationSetting(), 0);
    EXPECT_FALSE(system->Get3DMousePlugged());
    EXPECT_EQ(preferences.User()->GetKeepPaperUnits(), -1);
    EXPECT_EQ(preferences.Display()->GetTextFont(), CTqString(L"Courier"));
    EXPECT_EQ(preferences.Display()->GetCrosshairXAxisColor(), 0x0000FFu); // red
    EXPECT_EQ(preferences.Display()->GetCrosshairZAxisColor(), 0xFF0000u); // blue
    EXPECT_EQ(preferences.Display()->GetRefeditBackgrndColor(), 0x5B5B5Bu);
    EXPECT_DOUBLE_EQ(preferences.Output()->GetPlotStampOffsetX(), 2.54);
    EXPECT_DOUBLE_EQ(preferences.Output()->GetPlotStampFontSize(), 5.08);
    EXPECT_EQ(preferences.OpenSave()->GetTempFileExtension(), CTqString(L"jw$"));
    EXPECT_EQ(preferences.MatrixToolbar()->GetPreferredColumnCount(), 1u);
    EXPECT_TRUE(preferences.StandardCompliantDwg()->GetIsShowIgnoredIssuesOn());
    EXPECT_FALSE(preferences.StandardCompliantDwg()->GetIsAutomaticallyFixedOn());
    EXPECT_TRUE(preferences.DesignResources()->GetTreeVisibilty());
    EXPECT_EQ(preferences.Tablet()->GetWindowLeft(), CTqString(L"0,0"));
    EXPECT_EQ(preferences.Tablet()->GetSectEighthRight(), CTqString(L"0,0"));
    // Model space and paper space have the same defaults, so it does not matter here which of the
    // two groups PlotSettings returns.
    EXPECT_EQ(preferences.PlotSettings()->GetCustomPrintScaleDenominator(), 1.0);
    EXPECT_EQ(preferences.PlotSettings()->GetPlotViewHandle(), 0ul);
}

// Every key written with a value of its own, loaded, saved to a second file and read back:
// a key missing from a table, a swapped member or a lossy conversion shows as a difference.
TEST_F(PreferenceKeys, SaveAfterLoadWritesBackEveryStoredValue)
{
    auto written = Open("source.xml");
    // The index runs on across groups and is not reset, so the two plot-settings groups get
    // different values from their common table: PlotCfgName is key 87 in model space and key 113
    // in paper space. Swapping the groups would therefore show.
    int index = 0;
    for (const GroupCase& g : kGroups)
    {
        for (const KeyCase& c : g.keys)
        {
            writeDistinctValue(*written, CTqString(g.group), c, index++);
        }
    }
    for (const NeverSavedKey& n : kNeverSaved)
    {
        // The source does hold these keys, so their absence from the target later is the work of
        // Save and not of an empty source.
        written->Write<int>(CTqString(n.group), CTqString(n.key), 9);
    }
    auto source = Reload(*written);

    CTqPreferencesImpl preferences;
    preferences.Load(source.get());
    // The target is a new file on purpose. Saving back into the source would leave the old values
    // in place and hide a key that Save forgets.
    auto saved = Open("target.xml");
    preferences.Save(saved.get());
    auto target = Reload(*saved);

    for (const GroupCase& g : kGroups)
    {
        const CTqString group(g.group);
        for (const KeyCase& c : g.keys)
        {
            SCOPED_TRACE(std::string(g.group) + "/" + c.key);
            const CTqString key(c.key);
            // Both sides come from parsed files and are compared as whole text, so a lost digit, a
            // cut-off upper half or a changed sign shows, and the expected value need not be
            // rebuilt from the index.
            EXPECT_EQ(target->Read<QString>(group, key), source->Read<QString>(group, key));
        }
    }
    for (const NeverSavedKey& n : kNeverSaved)
    {
        EXPECT_FALSE(target->HasKey(CTqString(n.group), CTqString(n.key))) << n.key;
    }
    // The never-saved keys are still read.
    EXPECT_TRUE(preferences.System()->GetUsePerformanceMonitor());
    // 9 differs from the defaults of this setting and of the colour below, 0 and 0x5B5B5B, so it
    // can only have come from the source file.
    EXPECT_EQ(preferences.System()->GetUseDefaultFileLocationSetting(), 9);
    EXPECT_EQ(preferences.Display()->GetRefeditBackgrndColor(), 9u);
}

} // namespace
