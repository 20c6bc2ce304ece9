/*
 * Declares an abstract set of accessors through which callers read and change a profile's file
 * locations without seeing how they are stored. Values come in three shapes: a list of paths, a
 * single text, and a text looked up by project name. Getters return by value and setters take a
 * complete new value, so a change is a round trip: read, edit the copy, set it back. No setter
 * returns a result, so a caller that must know whether a value was taken has to read it again.
 */
#pragma once
// Where a profile's support files live: search folders, folders per kind of file and a
// number of single files and values. Each profile owns one; the file search, variables
// and the programming interface reach it through the current profile.

#include <Tq/CTqString.h>

#include <vector>

// Apart from the destructor the methods are pure virtual, so an implementing class must define
// them all before an object of it can be created. A method inserted in the middle shifts the
// virtual slots after it, and callers built with the former order would then reach the wrong
// method.
class CTqSystemFiles
{
public:
    using PathList = std::vector<CTqString>;

    // Virtual so that deleting an implementation through a CTqSystemFiles pointer runs the
    // implementation's own destructor.
    virtual ~CTqSystemFiles() = default;

    // The list is returned by value: push_back on the result changes only the caller's copy until
    // it is passed to the setter.
    virtual PathList GetSupportPath() const = 0;
    // Takes the whole list, not an addition. To add a folder to a list of three, read the three,
    // append the new one and pass all four; passing the new one alone hands over a list of one.
    virtual void SetSupportPath(const PathList& paths) = 0;
    virtual PathList GetDrawingsPath() const = 0;
    virtual void SetDrawingsPath(const PathList& paths) = 0;
    virtual PathList GetMenusPath() const = 0;
    virtual void SetMenusPath(const PathList& paths) = 0;
    virtual PathList GetFontsPath() const = 0;
    virtual void SetFontsPath(const PathList& paths) = 0;
    // A single text instead of a list. When testing for a missing value, note that CTqString's ==
    // treats null and empty as equal, while isNull() tells them apart.
    virtual CTqString GetTempPath() const = 0;
    virtual void SetTempPath(const CTqString& value) = 0;
    virtual CTqString GetHelpFile() const = 0;
    virtual void SetHelpFile(const CTqString& value) = 0;
    virtual CTqString GetPlotFile() const = 0;
    virtual void SetPlotFile(const CTqString& value) = 0;
    virtual CTqString GetPlotStyleTablesPath() const = 0;
    virtual void SetPlotStyleTablesPath(const CTqString& value) = 0;
    virtual CTqString GetWBLOCKPath() const = 0;
    virtual void SetWBLOCKPath(const CTqString& value) = 0;
    virtual CTqString GetMultilineStylePath() const = 0;
    virtual void SetMultilineStylePath(const CTqString& value) = 0;
    virtual CTqString GetLinetypesPath() const = 0;
    virtual void SetLinetypesPath(const CTqString& value) = 0;
    virtual CTqString GetAutosavePath() const = 0;
    virtual void SetAutosavePath(const CTqString& value) = 0;
    virtual CTqString GetAliasPath() const = 0;
    virtual void SetAliasPath(const CTqString& value) = 0;
    // Looked up by name, unlike the other values. The interface offers no way to list the names,
    // so the caller must already know the one it wants.
    virtual CTqString GetProjectFilePath(const CTqString& name) const = 0;
    // Both arguments have the same type, so swapping name and path still compiles.
    virtual void SetProjectFilePath(const CTqString& name, const CTqString& path) = 0;
    virtual PathList GetWorkspacePath() const = 0;
    virtual void SetWorkspacePath(const PathList& paths) = 0;
    virtual PathList GetDriversPath() const = 0;
    virtual void SetDriversPath(const PathList& paths) = 0;
    virtual CTqString GetMenuFile() const = 0;
    virtual void SetMenuFile(const CTqString& value) = 0;
    virtual CTqString GetEnterpriseMenuFile() const = 0;
    virtual void SetEnterpriseMenuFile(const CTqString& value) = 0;
    virtual CTqString GetCustomIconPath() const = 0;
    virtual void SetCustomIconPath(const CTqString& value) = 0;
    virtual CTqString GetDefaultInternetURL() const = 0;
    virtual void SetDefaultInternetURL(const CTqString& value) = 0;
    // Has no setter: through this interface the value can only be read.
    virtual CTqString GetConfigFile() const = 0;
    virtual CTqString GetTextEditor() const = 0;
    virtual void SetTextEditor(const CTqString& value) = 0;
    virtual CTqString GetMainDictionary() const = 0;
    virtual void SetMainDictionary(const CTqString& value) = 0;
    virtual CTqString GetCustomDictionary() const = 0;
    virtual void SetCustomDictionary(const CTqString& value) = 0;
    virtual CTqString GetAltFontFile() const = 0;
    virtual void SetAltFontFile(const CTqString& value) = 0;
    virtual CTqString GetFontFileMap() const = 0;
    virtual void SetFontFileMap(const CTqString& value) = 0;
    virtual CTqString GetPrintFile() const = 0;
    virtual void SetPrintFile(const CTqString& value) = 0;
    virtual CTqString GetPrintSpoolExecutable() const = 0;
    virtual void SetPrintSpoolExecutable(const CTqString& value) = 0;
    virtual CTqString GetPostScriptPrologFile() const = 0;
    virtual void SetPostScriptPrologFile(const CTqString& value) = 0;
    virtual CTqString GetPrintSpoolerPath() const = 0;
    virtual void SetPrintSpoolerPath(const CTqString& value) = 0;
    virtual PathList GetPrinterConfigPath() const = 0;
    virtual void SetPrinterConfigPath(const PathList& paths) = 0;
    virtual PathList GetPrinterDescPath() const = 0;
    virtual void SetPrinterDescPath(const PathList& paths) = 0;
    virtual PathList GetPrinterStyleSheetPath() const = 0;
    virtual void SetPrinterStyleSheetPath(const PathList& paths) = 0;
    virtual PathList GetColorBookPath() const = 0;
    virtual void SetColorBookPath(const PathList& paths) = 0;
    virtual CTqString GetSmartNewTemplateFile() const = 0;
    virtual void SetSmartNewTemplateFile(const CTqString& value) = 0;
    virtual CTqString GetPageSetupOverridesTemplateFile() const = 0;
    virtual void SetPageSetupOverridesTemplateFile(const CTqString& value) = 0;
    virtual PathList GetToolPalettePath() const = 0;
    virtual void SetToolPalettePath(const PathList& paths) = 0;
    virtual CTqString GetLogFilePath() const = 0;
    virtual void SetLogFilePath(const CTqString& value) = 0;
    virtual CTqString GetPlotLogFilePath() const = 0;
    virtual void SetPlotLogFilePath(const CTqString& value) = 0;
    virtual CTqString GetTemplateDWGPath() const = 0;
    virtual void SetTemplateDWGPath(const CTqString& value) = 0;
    virtual CTqString GetTempXRefPath() const = 0;
    virtual void SetTempXRefPath(const CTqString& value) = 0;
    virtual PathList GetTextureMapPath() const = 0;
    virtual void SetTextureMapPath(const PathList& paths) = 0;
    virtual CTqString GetAltTabletMenuFile() const = 0;
    virtual void SetAltTabletMenuFile(const CTqString& value) = 0;
    virtual CTqString GetVSTATemplatesPath() const = 0;
    virtual void SetVSTATemplatesPath(const CTqString& value) = 0;
    virtual CTqString GetVSTAHostId() const = 0;
    virtual void SetVSTAHostId(const CTqString& value) = 0;
    virtual CTqString GetXRefPath() const = 0;
    virtual void SetXRefPath(const CTqString& value) = 0;
    virtual CTqString GetPrintSettingsPath() const = 0;
    virtual void SetPrintSettingsPath(const CTqString& value) = 0;
    // This value and the next have no setter either, so callers cannot redirect them here.
    virtual CTqString GetApplicationPath() const = 0;
    virtual CTqString GetUserDataPath() const = 0;
};
