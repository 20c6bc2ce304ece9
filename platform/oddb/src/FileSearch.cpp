#include "FileSearch.h"
#include "FileStamps.h"

#include <OdDb/OdDbFileSearchGeneration.h>
#include <OdDb/OdFolderListingCache.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <map>
#include <unordered_map>
#include <vector>

namespace
{
QString toQt(const OdString& text)
{
    return QString::fromWCharArray(text.c_str(), text.getLength());
}

OdString fromQt(const QString& text)
{
    return OdString(text.toStdWString().c_str());
}

// Extension that a hint adds to a name without one.
const wchar_t* hintExtension(int hint)
{
    struct HintExtension
    {
        int hint;
        const wchar_t* extension;
    };
    static const HintExtension kTable[] = {
        {1, L".shx"}, {2, L".shx"}, {3, L".ttf"}, {6, L".pat"}, {8, L".fmp"}};
    for (const HintExtension& row : kTable)
    {
        if (row.hint == hint)
            return row.extension;
    }
    return nullptr;
}

// Plain files, hidden and system ones included, by case-folded name.
OdFolderListingCache& folderListings()
{
    static OdFolderListingCache s_listings(QDir::Files | QDir::Hidden | QDir::System);
    return s_listings;
}

// The entry of folder named like `name` ignoring case, or empty; the first in
// case-sensitive name order when several match.
QString caseInsensitiveMatch(const QDir& folder, const QString& name)
{
    return folderListings().Find(folder.absolutePath(), name);
}

OdUInt32& fileSearchGenerationCount()
{
    static OdUInt32 s_generation = 0;
    return s_generation;
}
} // namespace

void odDbFileSearchChanged()
{
    ++fileSearchGenerationCount();
    folderListings().Clear();
    oddb::internal::expireFileStamps();
}

OdUInt32 odDbFileSearchGeneration()
{
    return fileSearchGenerationCount();
}

namespace oddb::internal
{
OdString folderOf(const OdString& path)
{
    if (path.isEmpty())
        return OdString();
    const QString qpath = toQt(path);
    if (!qpath.contains(QLatin1Char('/')))
        return OdString();
    return fromQt(QFileInfo(qpath).absolutePath());
}

OdString findFile(const OdString& fileName, const OdString& drawingFolder, int hint)
{
    if (fileName.isEmpty())
        return OdString();
    const QString given = toQt(fileName);
    const QFileInfo givenInfo(given);

    std::vector<QString> names{givenInfo.fileName()};
    const wchar_t* extension = hintExtension(hint);
    if (extension && givenInfo.suffix().isEmpty())
        names.push_back(givenInfo.fileName() + QString::fromWCharArray(extension));

    // A bare name has no place of its own: it would otherwise be the current folder
    // and come before the drawing's folder.
    std::vector<QDir> folders;
    if (given.contains(QLatin1Char('/')))
        folders.emplace_back(givenInfo.absolutePath());
    if (!drawingFolder.isEmpty())
        folders.emplace_back(toQt(drawingFolder));
    folders.emplace_back(QDir::currentPath());

    for (const QDir& folder : folders)
    {
        for (const QString& name : names)
        {
            const QFileInfo exact(folder.absoluteFilePath(name));
            if (exact.isFile())
                return fromQt(exact.absoluteFilePath());
        }
        for (const QString& name : names)
        {
            const QString match = caseInsensitiveMatch(folder, name);
            if (!match.isEmpty())
                return fromQt(QDir::cleanPath(match));
        }
    }
    return OdString();
}
} // namespace oddb::internal
