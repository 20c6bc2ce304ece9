#pragma once
// The start-up switches of the program: which drawing, script, profile and so on the
// process was started with. The application object owns the instance built from the
// process arguments; the single-instance handler builds a short-lived one from the
// arguments another instance handed over. Command modules read it through the
// application object.

#include <Tq/CTqString.h>

#include <QStringList>

#include <set>
#include <vector>

class CTqStartupSwitches
{
public:
    // Names a switch: 0 when an argument names none, 1 to 22 the switches.
    typedef int Mode;

    enum : Mode
    {
        kNone = 0,
        kScript = 1,
        kTemplate = 2,
        kHardwareConfiguration = 3,
        kView = 4,
        kSupportFolders = 5,
        kDefaultPointingDevice = 6,
        kNoLogo = 7,
        kProfile = 8,
        kNoSSM = 9,
        kSheetSet = 10,
        kWorkspace = 11,
        kPlotFile = 12,
        kIgnoreAllAsserts = 13,
        kShowAllAsserts = 14,
        kDrawing = 15,
        kMinimized = 16,
        kEmbedding = 17,
        kPerformanceMonitor = 18,
        kVersion = 19,
        kActiveX = 20,
        kHidden = 21,
        kSkipDriverWarnings = 22
    };

    // Arguments come from argv, or from list when argv is null; index 0 (the program
    // path) is skipped and at most argc elements are looked at.
    CTqStartupSwitches(int& argc, char** argv, QStringList list);
    virtual ~CTqStartupSwitches();

    // What the arguments ask for, read before Qt starts: the version print-out needs
    // no window system, and a run with a script has nobody to answer it. Read as the
    // constructor reads them, without storing or starting anything.
    struct Preview
    {
        bool version = false;
        bool script = false;
    };
    static Preview Peek(int argc, char** argv);

    Mode GetMode(const CTqString& argument) const;
    static bool CheckParameterByMode(const CTqString& argument, const CTqString& name);
    // Stores value for the pending mode and clears it; false (mode kept) when the
    // value is itself a switch.
    bool GetValue(Mode& mode, const CTqString& value);

    bool IsDefaultPointingDevice() const { return m_defaultPointingDevice; }
    void SetIsDefaultPointingDevice() { m_defaultPointingDevice = true; }
    bool IsNoLogo() const { return m_noLogo; }
    void SetIsNoLogo() { m_noLogo = true; }
    bool IsMinimized() const { return m_minimized; }
    void SetIsMinimized() { m_minimized = true; }
    bool IsHidden() const { return m_hidden; }
    void SetIsHidden() { m_hidden = true; }
    bool IsNoSSM() const { return m_noSSM; }
    void SetIsNoSSM() { m_noSSM = true; }
    bool IsIgnoreAllAsserts() const { return m_ignoreAllAsserts; }
    void SetIsIgnoreAllAsserts(bool ignore) { m_ignoreAllAsserts = ignore; }
    bool IsAutomation() const { return m_automation; }
    void SetIsAutomation() { m_automation = true; }
    bool IsPerformanceMonitor() const { return m_performanceMonitor; }
    void SetIsPerformanceMonitor() { m_performanceMonitor = true; }
    bool ShowVersionInformation() const { return m_showVersionInformation; }
    void SetShowVersionInformation() { m_showVersionInformation = true; }
    bool IsIgnoreBlacklist() const { return m_ignoreBlacklist; }
    void SetIsIgnoreBlacklist(bool ignore) { m_ignoreBlacklist = ignore; }

    const CTqString& GetProfile() const { return m_profile; }
    void SetProfile(const CTqString& profile) { m_profile = profile; }
    const CTqString& GetTemplate() const;
    void SetTemplate(const CTqString& name) { m_template = name; }
    const CTqString& GetHardwareConfiguration() const;
    void SetHardwareConfiguration(const CTqString& name) { m_hardwareConfiguration = name; }
    const CTqString& GetView() const;
    void SetView(const CTqString& name) { m_view = name; }
    const std::vector<CTqString>& GetSupportFolders() const;
    void SetSupportFolders(const CTqString& folders);
    const CTqString& GetSheetSet() const;
    void SetSheetSet(const CTqString& name) { m_sheetSet = name; }
    const CTqString& GetWorkspace() const;
    void SetWorkspace(const CTqString& name) { m_workspace = name; }
    const CTqString& GetPlotFile() const;
    void SetPlotFile(const CTqString& name) { m_plotFile = name; }

    // Resolved through the file search once the services object is registered; a
    // name the search does not find is reported once and answered empty from then on.
    const CTqString& GetDrawingFile();
    void SetDrawingFile(const CTqString& name);
    const CTqString& GetScript();
    void SetScript(const CTqString& name) { m_script = name; }
    // The names as the arguments gave them, before any search: a run started with a
    // script is a batch run even after its script has run or was not found.
    const CTqString& GetScriptAsGiven() const { return m_scriptAsGiven; }
    const CTqString& GetDrawingAsGiven() const { return m_drawingAsGiven; }

    // One "Invalid arguments for parameter ..." text per rejected switch value.
    const std::vector<CTqString>& GetArgumentErrors() const { return m_argumentErrors; }

    bool HasValid(const void* member) const;
    void SetHasValid(const void* member) const;

private:
    // Drawing values (plain arguments, "-d", after "--version"): trailing white space
    // removed; an existing file's folder becomes the working folder.
    void storeDrawing(const CTqString& name);
    const CTqString& resolve(CTqString& member, const char* notFoundText);

    CTqString m_script;
    CTqString m_scriptAsGiven;
    CTqString m_drawingAsGiven;
    CTqString m_template;
    CTqString m_hardwareConfiguration;
    CTqString m_view;
    std::vector<CTqString> m_supportFolders;
    bool m_defaultPointingDevice = false;
    bool m_noLogo = false;
    bool m_minimized = false;
    bool m_hidden = false;
    CTqString m_profile;
    bool m_noSSM = false;
    CTqString m_sheetSet;
    CTqString m_workspace;
    CTqString m_drawing;
    CTqString m_plotFile;
    std::vector<CTqString> m_argumentErrors;
    mutable std::set<const void*> m_handedOut;
    bool m_ignoreAllAsserts = true;
    bool m_automation = false;
    bool m_performanceMonitor = false;
    bool m_showVersionInformation = false;
    bool m_ignoreBlacklist = false;
};
