#pragma once
// A user's profile as the kernel library and add-ons see it: its names, settings store,
// node storage, support-file locations, recent files, aliases and preferences. Outside
// modules call it by virtual slot, so the order is fixed. CTqProfileImpl implements it.

#include <Tq/CTqString.h>

class CTqSettings;
class CTqProfileStorage;
class CTqSystemFiles;
class CTqRecentFiles;
class CTqPreferences;

class CTqProfile
{
public:
    virtual ~CTqProfile() = default;

    virtual CTqString GetName() const = 0;
    virtual CTqString GetDescription() const = 0;
    virtual CTqSettings* GetSettings() = 0;
    virtual CTqProfileStorage* GetStorage(bool create) = 0;
    virtual CTqSystemFiles* GetSystemFiles() = 0;
    // The recent drawings; only the fixed profile has them.
    virtual CTqRecentFiles* GetRecentFiles() = 0;
    // The command a typed name stands for, or the name itself.
    virtual CTqString ResolveAlias(const CTqString& name) const = 0;
    virtual void LoadAliases() = 0;
    virtual CTqPreferences* GetPreferences() = 0;
};
