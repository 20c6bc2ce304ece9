#pragma once
// The registry of add-on applications: the entries the profile, the start-up files
// and the C-level interface asked for, which documents they were loaded into, their
// storage in the profile and each drawing's start-up sequence. A member of the
// services object, which registers it with the profile and document managers.

#include "app/App2DocMapping.h"
#include "app/TqCIPPluginRecorder.h"
#include "settings/TqProfileManagerReactor.h"

#include <Tq/CTqApplications.h>
#include <Tq/CTqDocumentManagerReactor.h>

#include <QStringList>

#include <vector>

class CTqAppInfoImpl;
class CTqSettings;
class OdDbDatabase;

class CTqApplicationsImpl : public CTqApplications,
                            public CTqProfileManagerReactor,
                            public CTqDocumentManagerReactor
{
public:
    CTqApplicationsImpl() = default;
    ~CTqApplicationsImpl() override;

    CTqApplicationsImpl(const CTqApplicationsImpl&) = delete;
    CTqApplicationsImpl& operator=(const CTqApplicationsImpl&) = delete;

    // Lives exactly as long as the services object: counting does nothing.
    void addRef() override {}
    void release() override {}

    // CTqApplications
    void GetStartupSuite(std::vector<CTqAppInfo*>& list) override;
    void GetApplicationsByDocument(CTqDocument* document, std::vector<CTqAppInfo*>& list) override;
    void GetExtendedApiModules(std::vector<CTqAppInfo*>& list) override;
    CTqAppInfo* LoadApplication(CTqDocument* document, const CTqString& name) override;
    bool UnloadApplication(CTqDocument* document, const CTqString& name) override;
    CTqAppInfo* FindApplication(const CTqString& name) override;
    int GetAppCount() const override;
    CTqAppInfo* GetAppInfo(int index) const override;
    CTqString FormatsFilterString() const override;
    CTqString DefaultFormat() const override;
    CTqString FileDescription(const CTqString& fileName) const override;

    // Profile events.
    void currentProfileWillChange(const CTqString& name) override;
    void currentProfileChanged(const CTqString& name) override;
    void currentProfileWillBeReset(const CTqString& name) override;
    void currentProfileReset(const CTqString& name) override;
    void currentProfileWillBeSaved(const CTqString& name, CTqSettings* settings) override;
    void currentProfileWillBeLoaded(const CTqString& name, CTqSettings* settings) override;

    // Document events.
    void DocumentToBeDestroyed(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;

    // Module loading and unloading act only between Initialize and Uninitialize.
    void Initialize() { m_initialized = true; }
    void Uninitialize();
    bool IsInitialized() const { return m_initialized; }

    CTqAppInfoImpl* Add(const CTqString& name, CTqDocument* document);
    void Remove(CTqAppInfo* entry, CTqDocument* document);
    // Every entry whose reasons share a bit with mask.
    void RemoveAll(int mask);
    void Clear();
    void LoadModules(CTqDocument* document, int typeMask, int reasonMask);
    void UnloadModules(CTqDocument* document, int typeMask, int reasonMask);
    void OnDocumentCreated(CTqDocument*) {}
    void OnDocumentToBeDestroyed(CTqDocument* document);

    // The list in the profile under key: sub-groups Item1, Item2, ...
    bool Load(CTqSettings* settings, const CTqString& key);
    bool Save(CTqSettings* settings, const CTqString& key);
    static CTqString GetKeyName() { return CTqString(L"/Applications"); }

    // Register the TX modules of "startup.rx" / the extended-API modules of "acad.rx";
    // missing files are reported only when a database is given.
    void LoadStartupRx(OdDbDatabase* database);
    void LoadAcadRx(OdDbDatabase* database);

    // A drawing's start-up: LISP start-up, start-up suite, "startup.rx", LOAD modules,
    // LSPALOAD, the start-up script (first document only), menu LISP files.
    void ExecuteDocumentStartup(CTqDocument* document);
    // The menu LISP files beside the UI manager's customisation groups.
    void LoadMNL(CTqDocument* document);
    // The same for the given customisation files.
    void LoadMNL(CTqDocument* document, const QStringList& groupFiles);

    // Registered with the usage service on first use; null without a service.
    CTqCIPPluginRecorder* GetPluginRecorder();

    void updateMapping(CTqDocument* document, CTqAppInfo* entry);
    void removeFromMapping(CTqAppInfo* entry) { m_mapping.removeApp(entry); }
    void removeFromMapping(CTqDocument* document) { m_mapping.removeDoc(document); }
    const App2DocMapping& GetMapping() const { return m_mapping; }

    // The text evaluated for a drawing's LSPALOAD value: the value inside a LISP
    // string, its quotation marks and backslashes escaped.
    static CTqString LspaloadExpression(const CTqString& file);

private:
    void LoadModuleList(OdDbDatabase* database, const wchar_t* listName, const wchar_t* suffix,
                        int type);
    void ForEachOpenDocument(void (CTqApplicationsImpl::*action)(CTqDocument*, int, int),
                             int typeMask, int reasonMask);
    // The LISP entry of the user's list that a drawing's LSPALOAD names; null when
    // the user's add-on settings do not allow loading it.
    CTqAppInfo* AllowedLspaload(const CTqString& value) const;

    std::vector<CTqAppInfoImpl*> m_entries;
    App2DocMapping m_mapping;
    bool m_initialized = false;
    CTqCIPPluginRecorder m_pluginRecorder;
    bool m_recorderRegistered = false;
};
