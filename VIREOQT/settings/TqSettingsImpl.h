#pragma once
// One settings store per XML settings file: values under a group path and a key, kept
// by a QSettings object in the "xml" format and written to the file by it. A profile
// owns its stores; the program uses the typed Read<T>/Write<T>, add-ons the buffers.

#include "settings/TqSettings.h"

#include <OdRoot/OdString.h>

#include <QSettings>
#include <QString>
#include <QVariant>

#include <concepts>
#include <map>
#include <memory>
#include <type_traits>

class QIODevice;

// Types Write<T> accepts: each is stored as the variant type of the same name, except
// signed char and enumerations (stored as int) and OdString (stored as QString).
template <class T>
concept TqSettingsWritable = std::is_enum_v<T> || std::same_as<T, int> ||
    std::same_as<T, unsigned int> || std::same_as<T, unsigned long> || std::same_as<T, short> ||
    std::same_as<T, bool> || std::same_as<T, double> || std::same_as<T, signed char> ||
    std::same_as<T, QString> || std::same_as<T, QByteArray> || std::same_as<T, OdString>;

class CTqSettingsImpl : public CTqSettings
{
public:
    // Resolves a bare profile name to its settings file (profile manager); an empty
    // answer opens the name unchanged.
    using FileNameResolver = CTqString (*)(QSettings::Scope scope, const CTqString& name,
                                           bool backupCopy);

    CTqSettingsImpl(QSettings::Scope scope, const CTqString& profileFileName, bool backupCopy);
    ~CTqSettingsImpl() override;

    CTqSettingsImpl(const CTqSettingsImpl&) = delete;
    CTqSettingsImpl& operator=(const CTqSettingsImpl&) = delete;

    bool HasGroup(const CTqString& path) const override;
    bool HasKey(const CTqString& group, const CTqString& key) const override;
    std::vector<CTqString> GetGroups(const CTqString& group) const override;
    std::vector<CTqString> GetKeys(const CTqString& group) const override;
    ValueType GetType(const CTqString& group, const CTqString& key) const override;
    OdResBufPtr Read(const CTqString& group, const CTqString& key,
                     ValueType requested) const override;
    void Write(const CTqString& group, const CTqString& key, const OdResBuf* value) override;
    void RemoveKey(const CTqString& group, const CTqString& key) override;
    void RemoveGroup(const CTqString& group) override;

    // Whether the store holds no value; a closed store opens its file to count.
    virtual bool IsEmpty();
    // Whether group parent has a direct sub-group child (any letter case).
    virtual bool HasGroup(const CTqString& parent, const CTqString& child) const;

    // The stored value converted as the variant converts; a missing key or a value
    // that does not convert gives T's empty value. Integers wrap to T's width (a text
    // "70000" reads as short 4464). Instances: QString, OdString, double, short, int,
    // bool, long long, QByteArray.
    template <class T> T Read(const CTqString& group, const CTqString& key) const;

    template <class T>
    requires TqSettingsWritable<T>
    void Write(const CTqString& group, const CTqString& key, const T& value)
    {
        if constexpr (std::is_enum_v<T> || std::same_as<T, signed char>)
            WriteValue(group, key, QVariant(static_cast<int>(value)));
        else if constexpr (std::same_as<T, OdString>)
            WriteValue(group, key, QVariant(CTqString(value).toQString()));
        else
            WriteValue(group, key, QVariant::fromValue(value));
    }

    // Open (reads the file), close (writes pending changes), close and reopen.
    void Begin();
    void End();
    void Flush();
    bool IsOpen() const { return m_settings != nullptr; }

    QSettings::Scope GetScope() const { return m_scope; }
    CTqString GetProfileFileName() const { return m_profileFileName; }
    bool IsBackupCopy() const { return m_backupCopy; }

    // The path an unreadable settings file was moved to when this store opened it,
    // so that the caller can tell the user; empty when nothing was moved.
    CTqString GetSetAsideFileName() const { return m_setAsideFileName; }

    // Registers the "xml" format; called once before the first store opens.
    static void OnCreate();
    static void OnDestroy();
    static void SetFileNameResolver(FileNameResolver resolver);

    // The file format, also used directly for a profile's patch files.
    static bool ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map);
    static bool WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map);

private:
    bool HasKeysBelow(const QString& storedPath) const;
    QString KeyPath(const CTqString& group, const CTqString& key) const;
    QVariant ReadValue(const CTqString& group, const CTqString& key) const;
    void WriteValue(const CTqString& group, const CTqString& key, const QVariant& value);
    QString ResolveFileName() const;

    // Reader registered with QSettings: moves a non-empty file that does not parse
    // aside before QSettings can replace it by an empty store.
    static bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map);

    std::unique_ptr<QSettings> m_settings;
    // Values set again that the file already gives back, though as another type (a short
    // reads back as its text): held back, and set only when the file is written anyway,
    // so that it keeps their types.
    std::map<QString, QVariant> m_heldBack;
    bool m_changed = false;
    QSettings::Scope m_scope;
    CTqString m_profileFileName;
    bool m_backupCopy;
    CTqString m_setAsideFileName;

    static QSettings::Format s_XmlFormat;
    static FileNameResolver s_fileNameResolver;
};

template <> QString CTqSettingsImpl::Read<QString>(const CTqString&, const CTqString&) const;
template <> OdString CTqSettingsImpl::Read<OdString>(const CTqString&, const CTqString&) const;
template <> double CTqSettingsImpl::Read<double>(const CTqString&, const CTqString&) const;
template <> short CTqSettingsImpl::Read<short>(const CTqString&, const CTqString&) const;
template <> int CTqSettingsImpl::Read<int>(const CTqString&, const CTqString&) const;
template <> bool CTqSettingsImpl::Read<bool>(const CTqString&, const CTqString&) const;
template <> long long CTqSettingsImpl::Read<long long>(const CTqString&, const CTqString&) const;
template <> QByteArray CTqSettingsImpl::Read<QByteArray>(const CTqString&, const CTqString&) const;

// Preference loading: value = Read<T>(group, key) when the store has the group and the
// key, else the default.
template <class T>
void tqPreferenceImplLoad(const CTqString& key, const T& defaultValue, T& value,
                          const CTqString& group, const CTqSettingsImpl* store);
template <>
void tqPreferenceImplLoad<QString>(const CTqString& key, const QString& defaultValue,
                                   QString& value, const CTqString& group,
                                   const CTqSettingsImpl* store);
