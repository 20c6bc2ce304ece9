#pragma once
// The variable part of the application's host services: one value holder per
// application-wide and registry variable, and their getters and setters, expanded
// from the variable table. A setter refuses a value that fails the variable's rule
// with OdError_InvalidSysvarValue naming it; a registry setter also updates the CAD
// library's own field. It also gives the own variables their defaults, loads and
// saves the variables in a profile's "variables" group (the profile manager calls
// LoadVariables and SaveVariables) and keeps the variable-name aliases.
// CTqHostAppServicesImpl derives from it and overrides the accessors that the table
// marks computed or whose setters do more.

#include "TqSysVariable.h"

#include <OdRoot/OdStaticRxObject.h>

#include <QString>

#include <map>
#include <set>
#include <vector>

class CTqSettings;
class CTqSettingsImpl;

class CTqHostAppVariables : public CTqHostAppServices
{
public:
    CTqHostAppVariables();
    ~CTqHostAppVariables() override = default;

    // The host services that the services object hands out; null when there are none
    // (before the CAD library starts, or in a program without them).
    static CTqHostAppVariables* FromServices();

#define TQ_HOSTVAR_App(name, type)                                                                 \
    type get##name() const override;                                                               \
    void set##name(type value) override;
#define TQ_HOSTVAR_Registry(name, type)                                                            \
    type get##name() const override;                                                               \
    void set##name(OdRegVarArg<type> value) override;
#define TQ_HOSTVAR_Drawing(name, type)
#define TQ_HOSTVAR_TakenOver(name, type)
#define TQ_HOSTVAR_MenuName(name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_HOSTVAR_##kind(name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_HOSTVAR_App
#undef TQ_HOSTVAR_Registry

    // The name itself: this program maps no variable name.
    CTqString getRawName(const CTqString& name) override;
    CTqString getJwName(const CTqString& name) override;
    CTqString translateAlias(const CTqString& name) override;

    // Stores every own variable's default straight into its member: no rule, no
    // event, no undo record. The constructor's last step.
    void SetVariablesDefault();
    // Reads every variable from the group "variables" of settings (a CTqSettingsImpl;
    // anything else is left alone): own variables straight into their members,
    // registry variables through their setters; then the first-run step. A stored
    // value that does not read as the variable's type, or that its rule refuses,
    // leaves that variable at its default; the other variables still load, and one
    // message names them all (each value once while the program runs).
    void LoadVariables(CTqSettings* settings);
    // Writes every saved variable into the group "variables"; removes nothing.
    void SaveVariables(CTqSettings* settings);

    // Whether the group "variables" holds the one-shot key "firstrun"; removes it.
    bool firstRun(CTqSettingsImpl* settings);
    // ZVTEMPLATE from the locale's measurement system and the profile's preferred
    // template names.
    void ChooseZVTEMPLATE(CTqSettingsImpl* settings);
    // This platform has no thumbnail cache to reset.
    void resetThumbnailDiskCache();

    void addSysVarAlias(const CTqString& name, const CTqString& mappedName);
    // Reads the signed alias file beside the program; false when it is missing, its
    // signature or cipher fails, or its XML is malformed (which empties the alias
    // dictionary).
    bool loadSysVarAliases();

protected:
    using AliasMap = std::map<CTqString, CTqString>;

    // Profile reads and writes of one variable (group "variables", the key from
    // getJwName, else the name).
    template <class T>
    void Load(bool useDefault, T& member, const CTqString& name, CTqSettingsImpl& settings,
              const T& defaultValue);
    template <class T, class Setter>
    void LoadODA(const CTqString& name, CTqSettingsImpl& settings, T (*convert)(const CTqString&),
                 Setter setter, const T& defaultValue);
    template <class T> void Save(const CTqString& name, CTqSettingsImpl& settings, const T& value);
    template <class T>
    void SaveODA(const CTqString& name, CTqSettingsImpl& settings,
                 T (OdDbHostAppServices::*getter)() const);

    // An own variable's getter and setter steps: the stored value and the common
    // setter, unless the variable is explicitly specialised (TEXTED, OSNAPHATCH,
    // SELECTBOX and UOSNAP work through the variables they stand for; the others are
    // listed in TqHostAppComputedVariables.h). Set answers false for a refused value.
    template <int ID, class T> T Get(const CTqSysVariable<ID, T>& var) const
    {
        return var.m_value;
    }
    template <int ID, class T>
    bool Set(CTqSysVariable<ID, T>& var, T value, const CTqString& name, bool valid);

    AliasMap m_reverseAliases;
    AliasMap m_forwardAliases;
    AliasMap m_aliasDictionary;

private:
    // A profile value a load did not take: the variable and the text it found.
    struct Refusal
    {
        CTqString name;
        QString text;
    };
    template <int ID, class T>
    void LoadOwn(CTqSysVariable<ID, T>& var, const CTqString& name, CTqSettingsImpl& settings,
                 std::vector<Refusal>& refused);
    template <int ID, class T, class Setter>
    void LoadRegistry(const CTqString& name, CTqSettingsImpl& settings, Setter setter,
                      std::vector<Refusal>& refused);
    void ReportRefused(const std::vector<Refusal>& refused);
    std::set<QString> m_reportedRefusals;
    // The key a load reads: getJwName's answer, else the name; null when the group
    // holds neither.
    CTqString LoadKey(const CTqString& name, CTqSettingsImpl& settings);
    // The key a save writes: getJwName's answer, the name when that is "NoOp".
    CTqString SaveKey(const CTqString& name);

protected:
#undef TQ_HOSTVAR_Drawing
#undef TQ_HOSTVAR_TakenOver
#undef TQ_HOSTVAR_MenuName
#define TQ_HOSTVAR_App(id, name, type) OdStaticRxObject<CTqSysVariable<id, type>> m_##name;
#define TQ_HOSTVAR_Registry(id, name, type) TQ_HOSTVAR_App(id, name, type)
#define TQ_HOSTVAR_Drawing(id, name, type)
#define TQ_HOSTVAR_TakenOver(id, name, type)
#define TQ_HOSTVAR_MenuName(id, name, type)
#include "sysvars/TqHostVarRows.h"
};
