#include "settings/TqSettingsImpl.h"

#include "settings/TqSettingsXmlFormat.h"

#include <Tq/CTqUtils.h>

#include <OdRoot/OdDxfCode.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <map>

QSettings::Format CTqSettingsImpl::s_XmlFormat = QSettings::NativeFormat;
CTqSettingsImpl::FileNameResolver CTqSettingsImpl::s_fileNameResolver = nullptr;

namespace
{
// Files moved aside by the reader and not yet reported to a store, by absolute path.
std::map<QString, QString>& SetAsideFiles()
{
    static std::map<QString, QString> files;
    return files;
}

QString AbsolutePath(const QString& fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// "<file>.corrupt-<date>-<time>", with a counter when that name is taken.
QString SetAsideName(const QString& fileName)
{
    const QString base = fileName + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

bool IsIntegerType(int typeId)
{
    switch (typeId)
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Any stored value as a 64-bit integer, the way the typed integer reads see it: a text
// holding a number reads as that number, an unsigned value above 2^63 keeps its bits.
qlonglong ToInteger(const QVariant& value)
{
    const int id = value.typeId();
    if (id == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (id == QMetaType::ULongLong)
        return static_cast<qlonglong>(value.toULongLong());
    if (IsIntegerType(id))
        return value.toLongLong();
    if (id == QMetaType::Double || id == QMetaType::Float)
    {
        const double d = value.toDouble();
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? qRound64(d) : 0;
    }
    if (id == QMetaType::QString || id == QMetaType::QByteArray)
    {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            return number;
        const qulonglong unsignedNumber = text.toULongLong(&ok);
        return ok ? static_cast<qlonglong>(unsignedNumber) : 0;
    }
    return 0;
}

CTqSettings::ValueType ValueTypeOf(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::Int:
        return CTqSettings::kTypeInt32;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return CTqSettings::kTypeInt64;
    case QMetaType::Double:
        return CTqSettings::kTypeReal;
    case QMetaType::QString:
        return CTqSettings::kTypeText;
    case QMetaType::QByteArray:
        return CTqSettings::kTypeBytes;
    default:
        return CTqSettings::kTypeNone;
    }
}

OdResBufPtr DefaultBuffer(CTqSettings::ValueType requested)
{
    switch (requested)
    {
    case CTqSettings::kTypeInt32:
        return OdResBuf::newRb(OdResBuf::kRtLong, 0);
    case CTqSettings::kTypeInt64:
        return OdResBuf::newRb(160, OdInt64(0));
    case CTqSettings::kTypeReal:
        return OdResBuf::newRb(OdResBuf::kRtDouble, 0.0);
    case CTqSettings::kTypeText:
        return OdResBuf::newRb(OdResBuf::kRtString, OdString());
    case CTqSettings::kTypeBytes:
        return OdResBuf::newRb(310);
    default:
        return OdResBuf::newRb(OdResBuf::kRtNone);
    }
}

// The value a result buffer stores, by the class of its type code; invalid when the
// class has no stored form.
QVariant BufferValue(const OdResBuf& buffer)
{
    switch (OdDxfCode::_getType(buffer.restype()))
    {
    case OdDxfCode::String:
        return CTqString(buffer.getString()).toQString();
    case OdDxfCode::Bool:
        return buffer.getBool() ? 1 : 0;
    case OdDxfCode::Integer8:
        return int(buffer.getInt8());
    case OdDxfCode::Integer16:
        return int(buffer.getInt16());
    case OdDxfCode::Integer32:
        return int(buffer.getInt32());
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        return buffer.getDouble();
    case OdDxfCode::BinaryChunk:
        return CTqUtils::ConvertToByteArray(buffer.getBinaryChunk());
    case OdDxfCode::Integer64:
        return qlonglong(buffer.getInt64());
    default:
        return QVariant();
    }
}

// QSettings on Linux keeps the letter case of a custom format's keys whatever the
// format asks for, so the store folds every name itself: lookups ignore case and the
// file holds lower-case names.
QString SettingsImplFolded(const CTqString& name)
{
    return name.toQString().toLower();
}

// Appends a name in lower case. Every read and write of a value folds its group and key,
// and the names are ASCII nearly always: those are folded here as they are copied.
void SettingsImplAppendFolded(QString& path, const CTqString& name)
{
    const std::wstring& text = name.std_wstr();
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; });
    if (!ascii)
    {
        path += SettingsImplFolded(name);
        return;
    }
    for (const wchar_t c : text)
        path += QLatin1Char(char(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c));
}

std::vector<CTqString> SortedNames(QStringList names)
{
    names.sort();
    std::vector<CTqString> result;
    result.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        result.emplace_back(name);
    return result;
}
} // namespace

CTqSettingsImpl::CTqSettingsImpl(QSettings::Scope scope, const CTqString& profileFileName,
                                 bool backupCopy)
    : m_scope(scope), m_profileFileName(profileFileName), m_backupCopy(backupCopy)
{
    Begin();
}

CTqSettingsImpl::~CTqSettingsImpl()
{
    End();
}

void CTqSettingsImpl::OnCreate()
{
    s_XmlFormat = QSettings::registerFormat(QStringLiteral("xml"), &ReadSettingsFile, &WriteXmlFile,
                                            Qt::CaseInsensitive);
}

void CTqSettingsImpl::OnDestroy() {}

void CTqSettingsImpl::SetFileNameResolver(FileNameResolver resolver)
{
    s_fileNameResolver = resolver;
}

bool CTqSettingsImpl::ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map)
{
    return CTqSettingsXmlFormat::Read(device, map);
}

bool CTqSettingsImpl::WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    return CTqSettingsXmlFormat::Write(device, map);
}

bool CTqSettingsImpl::ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map)
{
    QSettings::SettingsMap read;
    if (ReadXmlFile(device, read))
    {
        // Names are folded as the store folds them; of two spellings the later wins.
        for (auto it = read.constBegin(); it != read.constEnd(); ++it)
            map.insert(it.key().toLower(), it.value());
        return true;
    }
    auto* file = qobject_cast<QFile*>(&device);
    if (!file || !file->seek(0) || file->readAll().trimmed().isEmpty())
        return false;

    // QSettings would replace this file by an empty store on its next write; keep
    // the user's data beside it instead.
    const QString fileName = file->fileName();
    const QString aside = SetAsideName(fileName);
    if (QFile::rename(fileName, aside) || QFile::copy(fileName, aside))
    {
        qWarning("Settings file %s could not be read; it was moved to %s and the settings "
                 "start empty.",
                 qUtf8Printable(fileName), qUtf8Printable(aside));
        SetAsideFiles()[AbsolutePath(fileName)] = aside;
    }
    else
    {
        qWarning("Settings file %s could not be read, and no copy of it could be made.",
                 qUtf8Printable(fileName));
    }
    return false;
}

QString CTqSettingsImpl::ResolveFileName() const
{
    const QString name = m_profileFileName.toQString();
    if (QFile::exists(name))
        return name;
    if (s_fileNameResolver)
    {
        const CTqString resolved = s_fileNameResolver(m_scope, m_profileFileName, m_backupCopy);
        if (!resolved.empty())
            return resolved.toQString();
    }
    return name;
}

void CTqSettingsImpl::Begin()
{
    const QString fileName = ResolveFileName();
    m_settings = std::make_unique<QSettings>(fileName, s_XmlFormat);
    m_setAsideFileName = CTqString();
    auto& setAside = SetAsideFiles();
    const auto it = setAside.find(AbsolutePath(fileName));
    if (it != setAside.end())
    {
        m_setAsideFileName = CTqString(it->second);
        setAside.erase(it);
    }
}

void CTqSettingsImpl::End()
{
    if (!m_settings)
        return;
    if (m_changed)
    {
        for (const auto& [path, value] : m_heldBack)
        {
            if (m_settings->contains(path))
                m_settings->setValue(path, value);
        }
    }
    m_heldBack.clear();
    m_changed = false;
    m_settings->sync();
    // A store written at every flush would say the same again each time: once a file.
    static QSet<QString> s_unwritten;
    if (m_settings->status() == QSettings::AccessError &&
        !s_unwritten.contains(AbsolutePath(m_settings->fileName())))
    {
        const QString fileName = m_settings->fileName();
        s_unwritten.insert(AbsolutePath(fileName));
        if (QFileInfo(fileName).isFile())
            qWarning("Settings file %s could not be written; it keeps its previous content.",
                     qUtf8Printable(fileName));
        else
            qWarning("Settings file %s could not be written; the settings of this run are "
                     "not kept.",
                     qUtf8Printable(fileName));
    }
    m_settings.reset();
}

void CTqSettingsImpl::Flush()
{
    End();
    Begin();
}

QString CTqSettingsImpl::KeyPath(const CTqString& group, const CTqString& key) const
{
    QString path;
    path.reserve(group.length() + key.length() + 1);
    SettingsImplAppendFolded(path, group);
    if (!group.empty() && !key.empty())
        path += QLatin1Char('/');
    SettingsImplAppendFolded(path, key);
    return path;
}

QVariant CTqSettingsImpl::ReadValue(const CTqString& group, const CTqString& key) const
{
    return m_settings ? m_settings->value(KeyPath(group, key)) : QVariant();
}

void CTqSettingsImpl::WriteValue(const CTqString& group, const CTqString& key,
                                 const QVariant& value)
{
    if (!m_settings)
        return;
    const QString path = KeyPath(group, key);
    // A value set again as it stands, or as the file already gives it back, would
    // still have the whole file written anew: quitting sets every variable again.
    // Real numbers only as they are, since the file keeps fifteen digits.
    const QVariant current = m_settings->value(path);
    if (current.isValid())
    {
        if (current.metaType() == value.metaType() && current == value)
            return;
        if (value.typeId() != QMetaType::Double)
        {
            const QVariant back = CTqSettingsXmlFormat::ReadBack(value);
            if (current.metaType() == back.metaType() && current == back)
            {
                m_heldBack[path] = value;
                return;
            }
        }
    }
    m_heldBack.erase(path);
    m_changed = true;
    m_settings->setValue(path, value);
}

// Whether keys lie below the group path as stored: a look at that stretch of the
// sorted keys only, where listing a parent's groups goes through all its keys (the
// profile's top level holds every key of the profile).
bool CTqSettingsImpl::HasKeysBelow(const QString& storedPath) const
{
    if (storedPath.isEmpty())
        return false;
    m_settings->beginGroup(storedPath);
    const bool any = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return any;
}

bool CTqSettingsImpl::HasGroup(const CTqString& path) const
{
    if (!m_settings)
        return false;
    if (HasKeysBelow(SettingsImplFolded(path)))
        return true;
    const int slash = path.reverseFind(L'/');
    if (slash < 0)
        return m_settings->childGroups().contains(path.toQString(), Qt::CaseInsensitive);
    return HasGroup(path.left(slash), path.mid(slash + 1));
}

bool CTqSettingsImpl::HasGroup(const CTqString& parent, const CTqString& child) const
{
    if (!m_settings)
        return false;
    if (!parent.empty() && !child.empty() &&
        HasKeysBelow(SettingsImplFolded(parent) + QLatin1Char('/') + SettingsImplFolded(child)))
        return true;
    m_settings->beginGroup(SettingsImplFolded(parent));
    const QStringList groups = m_settings->childGroups();
    m_settings->endGroup();
    return groups.contains(child.toQString(), Qt::CaseInsensitive);
}

bool CTqSettingsImpl::HasKey(const CTqString& group, const CTqString& key) const
{
    return m_settings && m_settings->contains(KeyPath(group, key));
}

std::vector<CTqString> CTqSettingsImpl::GetGroups(const CTqString& group) const
{
    if (!m_settings)
        return {};
    m_settings->beginGroup(SettingsImplFolded(group));
    const QStringList groups = m_settings->childGroups();
    m_settings->endGroup();
    return SortedNames(groups);
}

std::vector<CTqString> CTqSettingsImpl::GetKeys(const CTqString& group) const
{
    if (!m_settings)
        return {};
    m_settings->beginGroup(SettingsImplFolded(group));
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return SortedNames(keys);
}

CTqSettings::ValueType CTqSettingsImpl::GetType(const CTqString& group, const CTqString& key) const
{
    return ValueTypeOf(ReadValue(group, key));
}

OdResBufPtr CTqSettingsImpl::Read(const CTqString& group, const CTqString& key,
                                  ValueType requested) const
{
    const QVariant value = ReadValue(group, key);
    switch (ValueTypeOf(value))
    {
    case kTypeInt32:
        return OdResBuf::newRb(OdResBuf::kRtLong, value.toInt());
    case kTypeInt64:
        return OdResBuf::newRb(160, OdInt64(ToInteger(value)));
    case kTypeReal:
        return OdResBuf::newRb(OdResBuf::kRtDouble, value.toDouble());
    case kTypeText:
        return OdResBuf::newRb(OdResBuf::kRtString, OdString(CTqString(value.toString())));
    case kTypeBytes:
    {
        OdResBufPtr buffer = OdResBuf::newRb(310);
        buffer->setBinaryChunk(CTqUtils::ConvertToBinaryData(value.toByteArray()));
        return buffer;
    }
    default:
        return DefaultBuffer(requested);
    }
}

void CTqSettingsImpl::Write(const CTqString& group, const CTqString& key, const OdResBuf* value)
{
    if (!value)
        return;
    const QVariant stored = BufferValue(*value);
    if (stored.isValid())
        WriteValue(group, key, stored);
}

void CTqSettingsImpl::RemoveKey(const CTqString& group, const CTqString& key)
{
    if (!m_settings)
        return;
    const QString path = KeyPath(group, key);
    // Only a removal that takes something away has the file written.
    m_changed = m_changed || m_settings->contains(path);
    m_settings->remove(path);
}

void CTqSettingsImpl::RemoveGroup(const CTqString& group)
{
    if (!m_settings)
        return;
    m_changed = m_changed || (group.empty() ? !m_settings->allKeys().isEmpty()
                                            : HasKeysBelow(SettingsImplFolded(group)));
    m_settings->beginGroup(SettingsImplFolded(group));
    m_settings->remove(QString());
    m_settings->endGroup();
}

bool CTqSettingsImpl::IsEmpty()
{
    if (m_settings)
        return m_settings->allKeys().isEmpty();
    Begin();
    const bool empty = m_settings->allKeys().isEmpty();
    End();
    return empty;
}

template <>
QString CTqSettingsImpl::Read<QString>(const CTqString& group, const CTqString& key) const
{
    return ReadValue(group, key).toString();
}

template <>
OdString CTqSettingsImpl::Read<OdString>(const CTqString& group, const CTqString& key) const
{
    return OdString(CTqString(Read<QString>(group, key)));
}

template <> double CTqSettingsImpl::Read<double>(const CTqString& group, const CTqString& key) const
{
    return ReadValue(group, key).toDouble();
}

template <> short CTqSettingsImpl::Read<short>(const CTqString& group, const CTqString& key) const
{
    return static_cast<short>(static_cast<quint16>(ToInteger(ReadValue(group, key))));
}

template <> int CTqSettingsImpl::Read<int>(const CTqString& group, const CTqString& key) const
{
    return static_cast<int>(static_cast<quint32>(ToInteger(ReadValue(group, key))));
}

template <> bool CTqSettingsImpl::Read<bool>(const CTqString& group, const CTqString& key) const
{
    return ReadValue(group, key).toBool();
}

template <>
long long CTqSettingsImpl::Read<long long>(const CTqString& group, const CTqString& key) const
{
    return ToInteger(ReadValue(group, key));
}

template <>
QByteArray CTqSettingsImpl::Read<QByteArray>(const CTqString& group, const CTqString& key) const
{
    return ReadValue(group, key).toByteArray();
}

template <>
void tqPreferenceImplLoad<QString>(const CTqString& key, const QString& defaultValue,
                                   QString& value, const CTqString& group,
                                   const CTqSettingsImpl* store)
{
    // A key is there only inside its group: no listing of the groups is needed.
    if (store && !group.empty() && store->HasKey(group, key))
        value = store->Read<QString>(group, key);
    else
        value = defaultValue;
}
