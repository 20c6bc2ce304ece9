#pragma once
// A profile's support-file locations (group "files" of its settings file), the building
// of their defaults and the per-user folders with their factory copies. Each profile
// owns one as a member, loads and saves it with itself; the profile manager builds the
// defaults on profile events.

#include <Tq/CTqString.h>
#include <Tq/CTqSystemFiles.h>

#include <QString>

#include <map>

class CTqSettingsImpl;

class CTqSystemFilesImpl : public CTqSystemFiles
{
public:
    enum _PathType
    {
        kUserDataPath = 0
    };

    // Relative folder names of each kind of support folder.
    struct Paths
    {
        const wchar_t* support;
        const wchar_t* userInterface;
        const wchar_t* fonts;
        const wchar_t* plotStyles;
        const wchar_t* multilineStyles;
        const wchar_t* linetypes;
        const wchar_t* helpResources;
        const wchar_t* aliases;
        const wchar_t* workspaces;
        const wchar_t* templates;
        const wchar_t* printSettings;
    };
    struct Defaults
    {
        const wchar_t* textEditor;
        const wchar_t* mainDictionary;
        const wchar_t* customDictionary;
        const wchar_t* altFontFile;
        const wchar_t* fontMapFile;
    };
    using LanguageDefaults = std::map<int, CTqString>;

    static const wchar_t* const s_GroupName;
    static const Paths s_UserPaths;    // below the per-user version folder
    static const Paths s_DefaultPaths; // factory copies, below the application folder
    static const Defaults s_DefaultValues;

    CTqSystemFilesImpl() = default;
    ~CTqSystemFilesImpl() override = default;

#define TQ_FILES_DECL_List(Name)                                                                   \
    PathList Get##Name() const override;                                                           \
    void Set##Name(const PathList& paths) override;
#define TQ_FILES_DECL_Value(Name)                                                                  \
    CTqString Get##Name() const override;                                                          \
    void Set##Name(const CTqString& value) override;
#define TQ_FILES_DECL_Folder(Name) TQ_FILES_DECL_Value(Name)
#define TQ_FILES_DECL_Plain(Name) TQ_FILES_DECL_Value(Name)
#define TQ_FILES_DECL_PrintSettings(Name) TQ_FILES_DECL_Value(Name)
#define TQ_FILES_DECL_LogFile(Name) TQ_FILES_DECL_Value(Name)
#define TQ_FILES_DECL_LangFile(Name)                                                               \
    TQ_FILES_DECL_Value(Name) const LanguageDefaults& Get##Name##Defaults() const                  \
    {                                                                                              \
        return m_##Name.defaults;                                                                  \
    }
#define TQ_FILES_DECL_LangFolder(Name) TQ_FILES_DECL_LangFile(Name)
#define TQ_FILES_DECL_ReadOnly(Name) CTqString Get##Name() const override;
#define TQ_FILES_KEY(key, kind, Name) TQ_FILES_DECL_##kind(Name)
#include "app/TqSystemFilesKeys.def"
#undef TQ_FILES_KEY

    CTqString GetAutosavePath() const override;
    void SetAutosavePath(const CTqString& value) override;
    CTqString GetTempXRefPath() const override;
    void SetTempXRefPath(const CTqString& value) override;
    CTqString GetProjectFilePath(const CTqString& name) const override;
    void SetProjectFilePath(const CTqString& name, const CTqString& path) override;
    CTqString GetApplicationPath() const override;
    CTqString GetUserDataPath() const override;

    // The additional support paths of the system preferences; the overload without an
    // argument answers them.
    void SetAdditioinalSupportPaths(const CTqString& paths)
    {
        m_additionalSupportPaths = paths;
    }
    CTqString SetAdditioinalSupportPaths() const
    {
        return m_additionalSupportPaths;
    }

    void Load(const CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;

    // One value of the group "files"; empty when the group or key is missing.
    static CTqString ReadString(const CTqSettingsImpl* settings, const CTqString& key);
    static void WriteString(CTqSettingsImpl* settings, const CTqString& key,
                            const CTqString& value);
    // A ";"-separated list of any group: empty parts and case-blind repeats dropped.
    static void ReadStringArray(const CTqSettingsImpl* settings, const CTqString& group,
                                const CTqString& key, PathList& list);
    static void WriteStringArray(CTqSettingsImpl* settings, const CTqString& group,
                                 const CTqString& key, const PathList& list);

    // Fills every location that is empty or names a missing folder with its default,
    // creating and seeding the per-user folders. Does nothing without a user version
    // (no per-user folder can be formed then).
    void BuildPaths();
    // The two defaults that need the running CAD library (start-up template, font map).
    void PostBuildPaths();
    void OnDWGDirectInitialized() {}
    void OnDWGDirectUninitialized() {}

    // The per-user data folder: the user's configuration folder plus the product folder,
    // with the user version (or the previous one when asked and known) below it. Native
    // separators, no trailing separator; empty when it cannot be formed or, for the
    // version folder, does not exist and may not or cannot be created.
    static CTqString GetPath(_PathType type, bool withVersion, bool create, bool previousVersion);
    // A folder of the per-user version folder, created and (when asked and it holds no
    // file) seeded from the factory folder; native separators, trailing separator kept.
    CTqString BuildPath(const CTqString& userRelative, const CTqString& factoryRelative,
                        bool copyFactoryFiles, bool previousVersion) const;
    // The language's (else language 2's) sub-folder of a per-user folder, the folder
    // itself when it has neither, empty when the folder is missing.
    static CTqString BuildLanguagePath(const CTqString& userRelative, int languageId,
                                       bool previousVersion);
    // The first "*.qhc" file of the help folder (-1) or its language sub-folder; or empty.
    static CTqString BuildHelpFilePath(const CTqString& helpFolder, int languageId);
    void ResolveRelativePath(const CTqString& path, CTqString& result) const;
    static bool CheckPathsExist(const PathList& list);
    // Copies a factory tree without replacing any file already there.
    static void CopyFiles(const QString& source, const QString& destination);

    // The folder of a language (0: the system's) with one trailing "/".
    static QString LanguageFolderName(int languageId);

private:
    struct LanguageLocation
    {
        CTqString value;
        LanguageDefaults defaults;
    };
    struct NoValue
    {
    };
    using Storage_List = PathList;
    using Storage_Folder = CTqString;
    using Storage_Plain = CTqString;
    using Storage_PrintSettings = CTqString;
    using Storage_ReadOnly = CTqString;
    using Storage_LangFile = LanguageLocation;
    using Storage_LangFolder = LanguageLocation;
    using Storage_LogFile = NoValue;

    // Stages of BuildPaths that share a shape.
    void BuildLanguageDefaults(LanguageLocation& location, CTqString current,
                               const wchar_t* userRelative, const wchar_t* factoryRelative,
                               bool previousVersion);
    void BuildTemporaryFolder();
    void BuildHelpFile();
    void BuildAutosaveFolder();
    void BuildMenuFile();
    void BuildTemplateFolder();
    void FillEmptyWithUserFolder();
    CTqString ResolveLanguage(const LanguageLocation& location) const;
    QString ApplicationFolder() const;

#define TQ_FILES_KEY(key, kind, Name) Storage_##kind m_##Name;
#include "app/TqSystemFilesKeys.def"
#undef TQ_FILES_KEY
    CTqString m_additionalSupportPaths;
};
