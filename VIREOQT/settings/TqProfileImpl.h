#pragma once
// One profile: a named set of user settings in its own settings file, or the one fixed
// profile that keeps what belongs to the installation (profile names, recent drawings,
// current profile, previous user version). The profile manager creates, loads, saves,
// renames and deletes profiles; the rest of the program reads them through it.

#include "settings/TqPreferencesImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqRecentFilesImpl.h"

#include "app/TqSystemFilesImpl.h"

#include <map>
#include <memory>

class CTqSettingsImpl;
class CTqProfileStorageImpl;
class QDomDocument;
class QString;

class CTqProfileImpl : public CTqProfile
{
public:
    using AliasMap = std::map<CTqString, CTqString>;

    // name: the stores' file name (a folder name, empty for the fixed profile, or the
    // path of a profile file). A named profile given an empty name has no stores until
    // SetName.
    CTqProfileImpl(const CTqString& name, bool fixed);
    ~CTqProfileImpl() override;

    CTqProfileImpl(const CTqProfileImpl&) = delete;
    CTqProfileImpl& operator=(const CTqProfileImpl&) = delete;

    CTqString GetName() const override { return m_name; }
    CTqString GetDescription() const override { return m_description; }
    CTqSettings* GetSettings() override;
    CTqProfileStorage* GetStorage(bool create) override;
    CTqSystemFiles* GetSystemFiles() override { return &m_systemFiles; }
    CTqRecentFiles* GetRecentFiles() override;
    CTqString ResolveAlias(const CTqString& name) const override;
    void LoadAliases() override;
    CTqPreferences* GetPreferences() override { return &m_preferences; }

    CTqSettingsImpl* GetSettingsImpl() const { return m_main.get(); }
    CTqProfileStorageImpl* GetStorageImpl(bool create);
    CTqSystemFilesImpl* GetSystemFilesImpl() { return &m_systemFiles; }
    CTqPreferencesImpl* GetPreferencesImpl() { return &m_preferences; }
    CTqRecentFilesImpl* GetRecentFilesImpl() { return m_fixed ? &m_recentFiles : nullptr; }
    const AliasMap& GetAliases() const { return m_aliases; }

    bool IsFixed() const { return m_fixed; }
    void SetDescription(const CTqString& description) { m_description = description; }
    void SetCurrentWorkspace(const CTqString& name) { m_currentWorkspace = name; }
    void GetCurrentWorkspace(CTqString& name) const { name = m_currentWorkspace; }
    bool IsImportPathInfo() const { return m_importPathInfo; }
    void SetIsImportPathInfo(bool importPathInfo) { m_importPathInfo = importPathInfo; }

    // The table of profile names (fixed profile): folder name -> display name; folder
    // names are compared in lower case, as the settings file keeps them.
    void SetName(const CTqString& folderName, const CTqString& displayName);
    CTqString GetName(const CTqString& folderName) const;
    void RemoveProfileName(const CTqString& folderName);

    // Renames the profile and moves its stores to the folder of the new name; the old
    // files stay where they are.
    void SetName(const CTqString& displayName);
    // The display name only; the stores stay in their folder (start-up names a profile
    // found on disk after its folder or its name table entry).
    void SetDisplayName(const CTqString& displayName) { m_name = displayName; }

    // The manager calls these in pairs and fires its events between them.
    CTqSettingsImpl* BeginLoad();
    void EndLoad() {}
    CTqSettingsImpl* BeginSave();
    void EndSave() {}

    // Reads or writes this profile's own keys and those of its parts from or into store
    // (this profile's main or backup store, or another profile's main store).
    void Load(CTqSettingsImpl* store);
    void Save(CTqSettingsImpl* store);

    // Writes the baseline copy.
    bool SaveToCopy();
    // Returns the profile to its baseline copy.
    bool Reset();
    // Makes this profile a copy of other under its own name.
    bool CopyFrom(CTqProfileImpl* other);
    // Removes the profile's file, its baseline copy and its folder.
    bool Delete();

    // The file of the main store, or of the baseline copy; empty without stores.
    CTqString GetFileName(bool backup) const;

    // Differences of this profile's file from reference, as "changed/", "added/" and
    // "removed/" keys of a patch file; and the application of such a patch to this
    // profile's file.
    void CreatePatch(const CTqString& referenceFile, const CTqString& patchFile);
    void ApplyPatch(const CTqString& patchFile);
    // Values of the profile's file that name the folder from, or a place inside it (one
    // path or a list joined by ";"), are moved to the same place inside the folder to:
    // a folder always, a file only when the other folder has it too. Porting uses it
    // for the paths that named the old version's own folders.
    void MoveFolderPaths(const QString& from, const QString& to);

    // Adds the records of one alias file to aliases, writing its ".bak" and ".original"
    // baselines when they do not exist yet.
    static void LoadAliasFile(const QString& path, AliasMap& aliases);

private:
    void CreateStores(const CTqString& name);
    void LoadNamed(CTqSettingsImpl* store);

    CTqString m_name{L""};
    CTqString m_description{L""};
    bool m_importPathInfo = true;
    CTqString m_currentWorkspace{L""};
    std::unique_ptr<CTqSettingsImpl> m_main;
    std::unique_ptr<CTqSettingsImpl> m_backup;
    std::unique_ptr<CTqProfileStorageImpl> m_storage;
    CTqSystemFilesImpl m_systemFiles;
    CTqPreferencesImpl m_preferences;
    bool m_fixed;
    CTqRecentFilesImpl m_recentFiles;
    AliasMap m_aliases;
    std::map<CTqString, CTqString> m_profileNames;
};

// Writes a parsed XML document to path as UTF-8 text, indented by 4, with a declaration.
bool CreateBackUp(const QDomDocument& document, const QString& path);
