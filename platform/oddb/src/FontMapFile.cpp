#include "FontMapFile.h"

#include "FileStamps.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <mutex>

namespace
{
QString fontMapToQt(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

// Folder, letter case and the shape-font extension do not tell fonts apart: a drawing
// names "romans" where the map says "ROMANS.SHX".
QString fontMapKey(QString name)
{
    name = QFileInfo(name.trimmed()).fileName().toLower();
    if (name.endsWith(QLatin1String(".shx")))
        name.chop(4);
    return name;
}

struct KeptFontMap
{
    oddb::internal::FileStamp stamp;
    QHash<QString, QString> substitutes;
};

// Maps are small text files; a bad line is skipped, the rest still map.
QHash<QString, QString> readFontMap(const QString& path)
{
    QHash<QString, QString> substitutes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return substitutes;
    // A map is a short list; a huge file is not one.
    constexpr qint64 kLargestMap = 1 << 20;
    const QString text = QString::fromUtf8(file.read(kLargestMap));
    for (const QString& line : text.split(QLatin1Char('\n')))
    {
        const int separator = line.indexOf(QLatin1Char(';'));
        if (separator <= 0)
            continue;
        const QString font = fontMapKey(line.left(separator));
        const QString substitute = line.mid(separator + 1).trimmed();
        if (!font.isEmpty() && !substitute.isEmpty() && !substitutes.contains(font))
            substitutes.insert(font, substitute);
    }
    return substitutes;
}
} // namespace

namespace oddb::internal
{
OdString fontMapSubstitute(const OdString& mapPath, const OdString& fontName)
{
    if (mapPath.isEmpty() || fontName.isEmpty())
        return OdString();
    const FileStamp stamp = fileStamp(mapPath);
    if (!stamp.exists || !stamp.regular)
        return OdString();
    static std::mutex s_lock;
    static QHash<QString, KeptFontMap> s_maps;
    const std::lock_guard<std::mutex> guard(s_lock);
    const QString path = fontMapToQt(mapPath);
    KeptFontMap& kept = s_maps[path];
    if (!(kept.stamp == stamp))
    {
        kept.substitutes = readFontMap(path);
        kept.stamp = stamp;
    }
    const QString substitute = kept.substitutes.value(fontMapKey(fontMapToQt(fontName)));
    return substitute.isEmpty() ? OdString() : OdString(substitute.toStdWString().c_str());
}
} // namespace oddb::internal
