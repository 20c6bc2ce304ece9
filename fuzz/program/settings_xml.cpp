// The XML settings file: a file opened as a settings store and every group and value
// read back through the store, then the parsed values written out again.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "settings/TqSettingsImpl.h"

#include <QBuffer>
#include <QFile>

namespace
{
class SettingsXml : public TqFuzzTarget
{
public:
    SettingsXml() { CTqSettingsImpl::OnCreate(); }

    void Run(const std::uint8_t* data, std::size_t size) override
    {
        // A new name each time: QSettings caches files by name and would not see a
        // rewrite within the same second.
        const QString path = m_environment.WriteScratch(
            QStringLiteral("store%1.xml").arg(++m_count), data, size);
        {
            CTqSettingsImpl store(QSettings::UserScope, CTqString(path), false);
            walk(store, CTqString(L""), 0);
            if (!store.GetSetAsideFileName().empty())
                QFile::remove(store.GetSetAsideFileName().toQString());
        }
        QFile::remove(path);

        QBuffer in;
        in.setData(TqFuzzEnvironment::Bytes(data, size));
        in.open(QIODevice::ReadOnly);
        QSettings::SettingsMap map;
        if (!CTqSettingsImpl::ReadXmlFile(in, map))
            return;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CTqSettingsImpl::WriteXmlFile(out, map);
    }

private:
    void walk(const CTqSettingsImpl& store, const CTqString& group, int depth)
    {
        for (const CTqString& key : store.GetKeys(group))
        {
            const CTqSettings::ValueType type = store.GetType(group, key);
            store.Read(group, key, type);
            store.Read<QString>(group, key);
            store.Read<double>(group, key);
            store.Read<int>(group, key);
            store.Read<QByteArray>(group, key);
        }
        if (depth > 64)
            return;
        for (const CTqString& child : store.GetGroups(group))
            walk(store, group.empty() ? child : group + CTqString(L"/") + child, depth + 1);
    }

    TqFuzzEnvironment m_environment;
    int m_count = 0;
};
} // namespace

TQ_FUZZ_TARGET(settings_xml, SettingsXml);
