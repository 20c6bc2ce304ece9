#pragma once
// How one preference value kind is held, handed out and persisted: the member type, the
// accessor type and the store's read and write types. The preference groups expand their key
// tables (TqPreferences<Group>.def) with the TQ_PREFERENCE_* macros below.

#include "settings/TqSettingsImpl.h"

#include <Tq/CTqString.h>

#include <QString>

enum ETqPreferenceKind
{
    kPreferenceFlag,     // int member, bool accessors; the stored integer is kept as it is
    kPreferenceByteFlag, // bool member, persisted as a boolean
    kPreferenceInt,
    kPreferenceUInt,  // unsigned accessors, persisted with the same bits as a signed integer
    kPreferenceShort, // int member; the getter answers its low 16 bits
    kPreferenceReal,
    kPreferenceHandle, // 64-bit unsigned handle
    kPreferenceText,
};

enum ETqPreferenceSaving
{
    kPreferenceSaved,
    kPreferenceNeverSaved, // read on load, never written: the store keeps what it holds
};

template <ETqPreferenceKind Kind> struct CTqPreferenceKind;

// The common shape: the member is handed out as it is held, and the store reads and
// writes it as Stored. The kinds below change only what differs.
template <class MemberType, class Stored = MemberType> struct CTqPlainPreferenceKind
{
    using Member = MemberType;
    using Value = MemberType;
    static Value Get(const Member& member) { return member; }
    static Member Set(const Value& value) { return value; }
    static Member Read(CTqSettingsImpl& s, const CTqString& group, const CTqString& key)
    {
        return static_cast<Member>(s.Read<Stored>(group, key));
    }
    static void Write(CTqSettingsImpl& s, const CTqString& group, const CTqString& key,
                      const Member& m)
    {
        s.Write<Stored>(group, key, static_cast<Stored>(m));
    }
};

template <> struct CTqPreferenceKind<kPreferenceFlag> : CTqPlainPreferenceKind<int>
{
    using Value = bool;
    static Value Get(Member member) { return member != 0; }
    static Member Set(Value value) { return value ? 1 : 0; }
};

template <> struct CTqPreferenceKind<kPreferenceByteFlag> : CTqPlainPreferenceKind<bool>
{
};

template <> struct CTqPreferenceKind<kPreferenceInt> : CTqPlainPreferenceKind<int>
{
};

// A stored -1 comes back as 4294967295: the bits are kept, only the reading changes.
template <>
struct CTqPreferenceKind<kPreferenceUInt> : CTqPlainPreferenceKind<unsigned int, int>
{
};

template <> struct CTqPreferenceKind<kPreferenceShort> : CTqPlainPreferenceKind<int>
{
    using Value = unsigned short;
    static Value Get(Member member) { return static_cast<unsigned short>(member & 0xFFFF); }
    static Member Set(Value value) { return value; }
};

template <> struct CTqPreferenceKind<kPreferenceReal> : CTqPlainPreferenceKind<double>
{
};

template <> struct CTqPreferenceKind<kPreferenceHandle> : CTqPlainPreferenceKind<unsigned long>
{
    // Written as an unsigned long, which the store gives back as text; its 64-bit read parses
    // a text of 2^63 and above unsigned, so every handle keeps its bits.
    static Member Read(CTqSettingsImpl& s, const CTqString& group, const CTqString& key)
    {
        return static_cast<Member>(s.Read<long long>(group, key));
    }
};

template <> struct CTqPreferenceKind<kPreferenceText> : CTqPlainPreferenceKind<QString>
{
    using Value = CTqString;
    static Value Get(const Member& member) { return CTqString(member); }
    static Member Set(const Value& value) { return value.toQString(); }
};

// One key: the store's value when the group and the key are there, else the load default.
// The test is made for every key, so a group that lacks one key still loads the others;
// a key is there only inside its group, so the key's test answers for both.
template <ETqPreferenceKind Kind>
void tqLoadPreference(CTqSettingsImpl* settings, const CTqString& group, const char* key,
                      const typename CTqPreferenceKind<Kind>::Member& loadDefault,
                      typename CTqPreferenceKind<Kind>::Member& member)
{
    const CTqString keyName(key);
    if (settings == nullptr)
    {
        member = loadDefault;
    }
    else if constexpr (Kind == kPreferenceText)
    {
        tqPreferenceImplLoad<QString>(keyName, loadDefault, member, group, settings);
    }
    else if (!group.empty() && settings->HasKey(group, keyName))
    {
        member = CTqPreferenceKind<Kind>::Read(*settings, group, keyName);
    }
    else
    {
        member = loadDefault;
    }
}

template <ETqPreferenceKind Kind, ETqPreferenceSaving Saving>
void tqSavePreference(CTqSettingsImpl* settings, const CTqString& group, const char* key,
                      const typename CTqPreferenceKind<Kind>::Member& member)
{
    if (Saving == kPreferenceSaved && settings != nullptr)
    {
        CTqPreferenceKind<Kind>::Write(*settings, group, CTqString(key), member);
    }
}

// Expansions of a key table row TQ_PREFERENCE(Kind, Name, LoadDefault, Saving, Setter).
// The key is the accessor name; the Custom setters are written by hand in the group.
#define TQ_PREFERENCE_TYPE(Kind) CTqPreferenceKind<kPreference##Kind>

#define TQ_PREFERENCE_ACCESSORS(Kind, Name, LoadDefault, Saving, Setter)                           \
    TQ_PREFERENCE_TYPE(Kind)::Value Get##Name() const override                                     \
    {                                                                                              \
        return TQ_PREFERENCE_TYPE(Kind)::Get(m_##Name);                                            \
    }                                                                                              \
    TQ_PREFERENCE_SETTER_##Setter(Kind, Name)

#define TQ_PREFERENCE_SETTER_Store(Kind, Name)                                                     \
    void Set##Name(TQ_PREFERENCE_TYPE(Kind)::Value const& value) override                          \
    {                                                                                              \
        m_##Name = TQ_PREFERENCE_TYPE(Kind)::Set(value);                                           \
    }

#define TQ_PREFERENCE_SETTER_Custom(Kind, Name)                                                    \
    void Set##Name(TQ_PREFERENCE_TYPE(Kind)::Value const& value) override;

// Members start with their load defaults, so a group is usable before its first Load.
#define TQ_PREFERENCE_MEMBER(Kind, Name, LoadDefault, Saving, Setter)                              \
    TQ_PREFERENCE_TYPE(Kind)::Member m_##Name = TQ_PREFERENCE_TYPE(Kind)::Member(LoadDefault);

#define TQ_PREFERENCE_LOAD(Kind, Name, LoadDefault, Saving, Setter)                                \
    tqLoadPreference<kPreference##Kind>(settings, GroupName(), #Name,                              \
                                        TQ_PREFERENCE_TYPE(Kind)::Member(LoadDefault), m_##Name);

#define TQ_PREFERENCE_SAVE(Kind, Name, LoadDefault, Saving, Setter)                                \
    tqSavePreference<kPreference##Kind, kPreference##Saving>(settings, GroupName(), #Name,         \
                                                             m_##Name);
