#pragma once
// One add-on application of the registry: made from a file name, it knows its kind,
// load reasons, status and the names handed to it, reads and writes itself in a
// profile's settings and loads LISP files into a document. CTqApplicationsImpl owns
// every entry; entries are not reference counted.

#include <Tq/CTqAppInfo.h>

class CTqAppInfoImpl : public CTqAppInfo
{
public:
    explicit CTqAppInfoImpl(const CTqString& fileName);

    CTqAppInfoImpl(const CTqAppInfoImpl&) = delete;
    CTqAppInfoImpl& operator=(const CTqAppInfoImpl&) = delete;

    // The registry deletes entries; counting does nothing.
    void addRef() override {}
    void release() override {}

    int GetType() const override { return m_type; }
    void SetType(int type) override { m_type = type; }
    int GetLoadReasons() const override { return m_reasons; }
    void SetLoadReasons(int reasons) override { m_reasons = reasons; }
    CTqString GetFileName() const override { return m_fileName; }
    void SetFileName(const CTqString& fileName) override { m_fileName = fileName; }
    CTqString GetAppName() const override { return m_appName; }
    void SetAppName(const CTqString& name) override { m_appName = name; }
    CTqString GetAppDesc() const override { return m_description; }
    void SetAppDesc(const CTqString& description) override { m_description = description; }
    void SetManaged(bool managed) override { m_managed = managed; }
    bool IsManaged() const override { return m_managed; }
    // Sets each field from its stored text; an absent key reads as an empty text.
    bool Load(CTqSettings* settings, const CTqString& key) override;
    bool Save(CTqSettings* settings, const CTqString& key) override;
    void SetGlobalCommandNames(const std::vector<CTqString>& names) override;
    void GetGlobalCommandNames(std::vector<CTqString>& names) const override;
    void SetLocalCommandNames(const std::vector<CTqString>& names) override;
    void GetLocalCommandNames(std::vector<CTqString>& names) const override;
    void SetGroupNames(const std::vector<CTqString>& names) override;
    void GetGroupNames(std::vector<CTqString>& names) const override;
    int GetStatus() const override { return m_status; }
    void SetStatus(int status) override { m_status = status; }
    // Only LISP files load, through the document's C-level interface object.
    bool Load(CTqDocument* document) override;
    bool Unload(CTqDocument* document) override;

    static CTqString GetTypeKey() { return CTqString(L"Type"); }
    static CTqString GetReasonsKey() { return CTqString(L"Reasons"); }
    static CTqString GetFileNameKey() { return CTqString(L"File"); }
    static CTqString GetAppNameKey() { return CTqString(L"Name"); }
    static CTqString GetAppDescKey() { return CTqString(L"Description"); }
    static CTqString GetGroupNameKey() { return CTqString(L"Group"); }
    static CTqString GetLocalNameKey() { return CTqString(L"LocalName"); }
    static CTqString GetGlobalNameKey() { return CTqString(L"GlobalName"); }
    // A stored text of the registry, empty when the key holds none or another kind.
    static CTqString ReadText(CTqSettings* settings, const CTqString& group, const CTqString& key);

    // Stored texts. Reasons that combine bits are written as the single texts joined
    // by "|" and read back the same way; an unknown text reads as DISABLE, an
    // unknown type text as 0.
    static int ConvertLoadReasons(const CTqString& text);
    static CTqString ConvertLoadReasons(int reasons);
    static int ConvertApplicationType(const CTqString& text);
    static CTqString ConvertApplicationType(int type);

    // The upper-case base name with its suffix, and the kind the suffix names.
    static CTqString MakeAppName(const CTqString& fileName);
    static int TypeFromFileName(const CTqString& fileName);

private:
    int m_type = kTypeUnknown;
    int m_reasons = kReasonLoad;
    CTqString m_appName;
    CTqString m_fileName;
    CTqString m_description{L""};
    std::vector<CTqString> m_groupNames;
    std::vector<CTqString> m_globalCommandNames;
    std::vector<CTqString> m_localCommandNames;
    int m_status = kStatusNotLoaded;
    bool m_managed = false;
};
