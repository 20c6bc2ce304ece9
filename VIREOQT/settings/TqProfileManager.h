#pragma once
// The profile manager as the kernel library declares it: lists, finds, copies, renames,
// deletes, resets, saves, imports and exports profiles and switches the current one.
// Reached through the services object; outside modules call it by virtual slot, so the
// order (destructor last) is fixed. CTqProfileManagerImpl implements it.

#include <Tq/CTqString.h>

#include <OdRoot/OdArray.h>

class CTqProfile;
class CTqProfileManagerReactor;

class CTqProfileManager
{
public:
    // Leaves key as it is: profiles are not kept in a registry.
    virtual void ProfileRegistryKey(CTqString& key, const CTqString& name) = 0;
    // Names of the listed profiles in list order (the fixed profile is not listed).
    virtual unsigned int ProfileListNames(OdArray<CTqString>& names) = 0;
    // The operations below answer 0 or a result code of the CAD library.
    virtual int ProfileExport(const CTqString& name, const CTqString& file) = 0;
    virtual int ProfileImport(const CTqString& name, const CTqString& file,
                              const CTqString& description, bool importPathInfo) = 0;
    virtual int ProfileDelete(const CTqString& name) = 0;
    virtual int ProfileReset(const CTqString& name) = 0;
    virtual int ProfileSetCurrent(const CTqString& name) = 0;
    virtual CTqProfile* ProfileGetCurrent() = 0;
    virtual CTqProfile* ProfileGetFixed() = 0;
    virtual CTqProfile* ProfileGet(const CTqString& name) = 0;
    virtual int ProfileCopy(const CTqString& newName, const CTqString& sourceName,
                            const CTqString& description) = 0;
    virtual int ProfileRename(const CTqString& newName, const CTqString& oldName,
                              const CTqString& description) = 0;
    virtual int ProfileSave(const CTqString& name) = 0;
    virtual void addReactor(CTqProfileManagerReactor* reactor) = 0;
    virtual void removeReactor(CTqProfileManagerReactor* reactor) = 0;
    virtual ~CTqProfileManager() = default;
};
