#pragma once
// The user's profiles: the fixed profile, the list of named profiles and the current one,
// the folder layout of their files, and the fourteen profile events for registered
// reactors. A member of the services object, which hands it out; every other part of the
// program reaches profiles through it.

#include "settings/TqProfileManager.h"

#include <QSettings>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class CTqDocumentManager;
class CTqProfileImpl;
class CTqSettingsImpl;

class CTqProfileManagerImpl : public CTqProfileManager
{
public:
    enum _ReactorEvent
    {
        kCurrentProfileChanged = 0,
        kCurrentProfileReset = 1,
        kCurrentProfileSaved = 2,
        kCurrentProfileLoaded = 3,
        kCurrentProfileWillBeReset = 4,
        kCurrentProfileWillBeSaved = 5,
        kCurrentProfileWillBeLoaded = 6,
        kCurrentProfileWillChange = 7,
        kProfileReset = 8,
        kProfileSaved = 9,
        kProfileLoaded = 10,
        kProfileWillBeSaved = 11,
        kProfileWillBeLoaded = 12,
        kProfileWillReset = 13
    };

    // The CAD library's result numbers the profile operations answer.
    enum Result
    {
        kOk = 0,
        kNotApplicable = 4,
        kInvalidInput = 5,
        kCantOpenFile = 48,
        kNoFileName = 51,
        kNoSuchProfile = 359,
        kProfileIsCurrent = 363,
        kProfileOperationFailed = 366
    };

    // The pieces every profile file name is made of.
    struct Paths
    {
        const wchar_t* extension;
        const wchar_t* fixedBaseName;
        const wchar_t* profileBaseName;
        const wchar_t* folderName;
        const wchar_t* copySuffix;
    };
    static const Paths s_Paths;

    CTqProfileManagerImpl();
    ~CTqProfileManagerImpl() override;

    CTqProfileManagerImpl(const CTqProfileManagerImpl&) = delete;
    CTqProfileManagerImpl& operator=(const CTqProfileManagerImpl&) = delete;

    void ProfileRegistryKey(CTqString& key, const CTqString& name) override {}
    unsigned int ProfileListNames(OdArray<CTqString>& names) override;
    int ProfileExport(const CTqString& name, const CTqString& file) override;
    int ProfileImport(const CTqString& name, const CTqString& file, const CTqString& description,
                      bool importPathInfo) override;
    int ProfileDelete(const CTqString& name) override;
    int ProfileReset(const CTqString& name) override;
    int ProfileSetCurrent(const CTqString& name) override;
    CTqProfile* ProfileGetCurrent() override;
    CTqProfile* ProfileGetFixed() override;
    CTqProfile* ProfileGet(const CTqString& name) override;
    int ProfileCopy(const CTqString& newName, const CTqString& sourceName,
                    const CTqString& description) override;
    int ProfileRename(const CTqString& newName, const CTqString& oldName,
                      const CTqString& description) override;
    int ProfileSave(const CTqString& name) override;
    void addReactor(CTqProfileManagerReactor* reactor) override;
    void removeReactor(CTqProfileManagerReactor* reactor) override;

    // Switches the current profile (null: none); 0 or the first non-zero event result.
    virtual int ProfileSetCurrent(CTqProfileImpl* profile);
    // Start-up once the CAD library runs: settles the user version, gives a first run
    // the factory profiles, builds the fixed profile and the list, loads the current one.
    virtual void OnDWGDirectInitialized();
    // Shut-down before the CAD library stops: saves and destroys every profile.
    virtual void OnDWGDirectUninitialized();
    virtual void OnMainFrameCreated() {}
    virtual void OnMainFrameAboutToDestroy() {}

    // The manager registered with the services object, if any.
    static CTqProfileManagerImpl* FromServices();
    // The current profile's settings of the registered manager; null when there is none.
    static CTqSettingsImpl* CurrentSettings();

    CTqProfileImpl* GetCurrentProfile() const { return m_current; }
    CTqProfileImpl* GetFixedProfile() const { return m_fixed.get(); }
    CTqString GetUserVersion() const { return m_userVersion; }
    CTqString GetPreviousUserVersion() const { return m_previousUserVersion; }
    void SetPreviousUserVersion(const CTqString& version) { m_previousUserVersion = version; }

    int FireEvent(_ReactorEvent event, const CTqString& name, CTqSettingsImpl* settings);
    // Lookup by name ignoring case (listed profiles first, then "fixed"); null if none.
    CTqProfileImpl* GetProfile(const CTqString& name) const;
    CTqString GetInvariantName(const CTqString& name) const;
    // Removes and destroys the listed profile whose name equals name exactly.
    bool RemoveProfile(const CTqString& name);

    // Tells the user once about a settings file the store had to move aside.
    void ReportSetAsideFile(const CTqSettingsImpl* store, const CTqString& profileName);

    // The folder name of a profile name: \ / : * ? " < > | become "_", and so does a
    // leading "." (so that "." and ".." stay inside the profiles folder); never empty.
    static CTqString GetFileName(const CTqString& name);
    // The folder of the profile files (user scope: the version folder's "Profiles").
    static CTqString GetPath(QSettings::Scope scope, bool create);
    // The file of a profile (empty name: the fixed profile); creates its folder.
    static CTqString GetFileName(QSettings::Scope scope, const CTqString& name, bool backup);
    CTqString GetUserDataPath(const CTqString& version, const CTqString& sub) const;

    // The user version from "version.xml"; found gets the newest version folder. True
    // when the user's folders call for a change of version.
    bool SetCurrentUserVersion(CTqString& found);
    // Whether a version's profiles can be ported from (its fixed baseline copy exists).
    bool IsPortingSupported(const CTqString& version) const;
    // Makes freshly copied factory profiles ready and writes their baseline copies.
    void CreateProfilesBackup(const QString& profilesFolder);
    // The installation's defaults: "../Default Files/" beside the executable, cleaned.
    static QString GetDefaultFilesPath();

    // Carries the user's changes from an older version's folder into the new version's
    // freshly installed one: each user file's differences from the baseline the old
    // version kept are applied to the new version's factory file. Nothing when either
    // version is empty.
    void PortUserChanges(const CTqString& oldVersion, const CTqString& newVersion);
    // The fixed profile; gives the current-profile names both versions keep.
    void PortFixedProfileChanges(const CTqString& oldProfiles, const CTqString& newProfiles,
                                 CTqString& oldCurrent, CTqString& newCurrent);
    // Paths the new version's profiles carried over that named the old version's own
    // folders (oldRoot and below) name the new version's instead (newRoot).
    void MoveCarriedPaths(const QString& newProfiles, const QString& oldRoot,
                          const QString& newRoot);
    // The named profiles: the old current one is patched into the new current one, the
    // others are copied without replacing files.
    void PortProfileChanges(const CTqString& oldProfiles, const CTqString& newProfiles,
                            const QString& oldCurrent, const QString& newCurrent);
    // Customisation group files (and those of sub-folders both versions have) that the
    // new version also ships get the user's changes against the ".original" (else ".bak")
    // baseline through a patch.
    void PortUIChanges(const QString& oldFolder, const QString& newFolder);
    // One group file: the user's differences from base go to the patch file, which is
    // applied to target and deleted. Nothing is written when one of the three files does
    // not read as a group.
    void PortUIGroup(const QString& base, const QString& user, const QString& target,
                     const QString& patch);
    void PortAliasChanges(const QString& oldFolder, const QString& newFolder);
    // The target gets the aliases the user added, changed or removed against base.
    void PatchAliasFile(const QString& target, const QString& user, const QString& base);
    // Workspace files the new version lacks are copied over unchanged; the others get the
    // user's changes against the ".original" (else ".bak") baseline through a patch.
    void PortWorkspaceChanges(const QString& oldFolder, const QString& newFolder);

protected:
    int SaveWithNotification(CTqProfileImpl* profile);
    int LoadWithNotification(CTqProfileImpl* profile);
    // A listed profile by name (the fixed profile is not a copy source or target).
    CTqProfileImpl* GetListedProfile(const CTqString& name) const;
    // Whether a listed profile other than self keeps its files in folder.
    bool IsFolderTaken(const CTqString& folder, const CTqProfileImpl* self) const;
    // Appends a new named profile with name.
    CTqProfileImpl* AddProfile(const CTqString& name);
    // The fixed profile's recent drawings hear openings (document manager) and saves
    // (the CAD library's editor) while the CAD library runs.
    void RegisterRecentFiles();
    void UnregisterRecentFiles();

    std::unique_ptr<CTqProfileImpl> m_fixed;
    std::vector<std::unique_ptr<CTqProfileImpl>> m_profiles;
    CTqProfileImpl* m_current = nullptr;
    std::vector<CTqProfileManagerReactor*> m_reactors;
    CTqString m_userVersion{L""};
    CTqString m_previousUserVersion{L""};
    QSet<QString> m_reportedFiles;
    CTqDocumentManager* m_recentFilesManager = nullptr;
    bool m_recentFilesOnEditor = false;
};

// True when version a is newer than b, comparing the dot-separated parts both have.
bool CompareVersion(const CTqString& a, const CTqString& b);
