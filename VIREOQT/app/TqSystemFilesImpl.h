#pragma once
// A profile's support-file locations (group "files" of its settings file) and the
// per-user data folder. Each profile owns one as a member and loads and saves it with
// itself; the profile manager builds its folder layout on GetPath. So far it holds the
// locations the profile reads (main customisation file, alias folder); the other keys of
// the group stay in the file as they are.

#include <Tq/CTqString.h>

class CTqSettingsImpl;

class CTqSystemFilesImpl
{
public:
    enum _PathType
    {
        kUserDataPath = 0
    };

    static const wchar_t* const s_GroupName;

    // Stored values as set; empty when not set.
    CTqString GetMenuFile() const { return m_menuFile; }
    void SetMenuFile(const CTqString& file) { m_menuFile = file; }
    CTqString GetAliasPath() const { return m_aliasPath; }
    void SetAliasPath(const CTqString& folder) { m_aliasPath = folder; }

    // The additional support paths of the system preferences; the overload without an
    // argument answers them.
    void SetAdditioinalSupportPaths(const CTqString& paths) { m_additionalSupportPaths = paths; }
    CTqString SetAdditioinalSupportPaths() const { return m_additionalSupportPaths; }

    void Load(const CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;

    // One value of the group "files"; empty when the group or key is missing.
    static CTqString ReadString(const CTqSettingsImpl* settings, const CTqString& key);
    static void WriteString(CTqSettingsImpl* settings, const CTqString& key,
                            const CTqString& value);

    // The per-user data folder: the user's configuration folder plus the product folder,
    // with the user version (or the previous one when asked and known) below it. Native
    // separators, no trailing separator; empty when it cannot be formed or, for the
    // version folder, does not exist and may not or cannot be created.
    static CTqString GetPath(_PathType type, bool withVersion, bool create, bool previousVersion);

private:
    CTqString m_menuFile;
    CTqString m_aliasPath;
    CTqString m_additionalSupportPaths;
};
