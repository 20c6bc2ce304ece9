#pragma once
// A settings store as the C-level interface and add-ons see it: values under a group
// path ("/" nests groups) and a key, read and written as result buffers. Names are
// case-insensitive. CTqSettingsImpl implements it; a profile owns the stores.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>

#include <vector>

class CTqSettings
{
public:
    // Value classes of the result-buffer operations.
    enum ValueType
    {
        kTypeNone = 0,
        kTypeInt32 = 1,
        kTypeInt64 = 2,
        kTypeReal = 3,
        kTypeText = 4,
        kTypeBytes = 5
    };

    virtual ~CTqSettings() = default;

    virtual bool HasGroup(const CTqString& path) const = 0;
    virtual bool HasKey(const CTqString& group, const CTqString& key) const = 0;
    // Direct sub-groups, or keys holding values, of a group ("" is the top level),
    // sorted by name.
    virtual std::vector<CTqString> GetGroups(const CTqString& group) const = 0;
    virtual std::vector<CTqString> GetKeys(const CTqString& group) const = 0;
    virtual ValueType GetType(const CTqString& group, const CTqString& key) const = 0;
    // A new buffer chosen by the stored value; the requested class decides only for
    // a missing value or one without a buffer form.
    virtual OdResBufPtr Read(const CTqString& group, const CTqString& key,
                             ValueType requested) const = 0;
    // Stores the buffer's value by the class of its type code; a null buffer or an
    // unsupported class stores nothing.
    virtual void Write(const CTqString& group, const CTqString& key, const OdResBuf* value) = 0;
    // Removes group/key with everything below it; an empty key removes the group.
    virtual void RemoveKey(const CTqString& group, const CTqString& key) = 0;
    virtual void RemoveGroup(const CTqString& group) = 0;
};
