/*
 * Finds hatch patterns by name in pattern files, parsing a file on first use and keeping its
 * patterns in m_files under its path. Later calls for that path are answered from memory, so edits
 * to the file are not seen while the entry is held. A file that cannot be opened is not kept and
 * is tried again on the next call.
 */
#include <OdDb/OdHatchPatternManager.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <numbers>

namespace
{
// The patterns of one file by upper-case name; false when it cannot be read.
bool readPatternFile(const QString& path, std::map<std::wstring, OdHatchPattern>& patterns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    OdHatchPattern* current = nullptr;
    while (!in.atEnd())
    {
        QString line = in.readLine();
        const qsizetype comment = line.indexOf(QLatin1Char(';'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('*')))
        {
            // A header such as "*brick, wall" gives the key BRICK; the text after the comma is
            // dropped.
            const QString name = line.mid(1).section(QLatin1Char(','), 0, 0).trimmed().toUpper();
            // A repeated name finds its earlier entry, so the new lines are added to it. Map
            // elements do not move, so the pointer stays good as more are inserted.
            current = &patterns[name.toStdWString()];
            continue;
        }
        if (current == nullptr)
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // Angle, base point x and y, and offset x and y are required; a shorter line is skipped.
        if (fields.size() < 5)
            continue;
        std::vector<double> values;
        bool ok = true;
        for (const QString& field : fields)
        {
            values.push_back(field.trimmed().toDouble(&ok));
            if (!ok)
                break;
        }
        if (!ok)
            continue;
        OdHatchPatternLine family;
        // The file gives degrees and the pattern holds radians, so 45 becomes about 0.785.
        family.m_dLineAngle = values[0] * std::numbers::pi / 180.0;
        family.m_basePoint.set(values[1], values[2]);
        family.m_patternOffset.set(values[3], values[4]);
        // Fields from the sixth on are dashes: "45, 0,0, 0,3, 6,-2" yields 6 and -2.
        for (size_t i = 5; i < values.size(); ++i)
            family.m_dashes.append(values[i]);
        current->append(family);
    }
    return true;
}
} // namespace

OdResult OdHatchPatternManager::retrievePattern(const OdString& patternFile, const OdString& name,
                                                OdHatchPattern& pattern)
{
    const std::wstring key(patternFile.c_str(), size_t(patternFile.getLength()));
    auto file = m_files.find(key);
    if (file == m_files.end())
    {
        std::map<std::wstring, OdHatchPattern> patterns;
        if (!readPatternFile(QString::fromStdWString(key), patterns))
            return eCantOpenFile;
        file = m_files.emplace(key, std::move(patterns)).first;
    }
    const QString upper =
        QString::fromWCharArray(name.c_str(), name.getLength()).trimmed().toUpper();
    const auto found = file->second.find(upper.toStdWString());
    if (found == file->second.end())
        return eKeyNotFound;
    pattern = found->second;
    return eOk;
}
