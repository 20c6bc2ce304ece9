/*
 * Looks up names in a folder without regard to case, reusing a listing while the folder's time
 * stamp holds. Find returns the absolute path in the spelling on disk, or an empty string for no
 * match, and calls Refresh when the held listing is missing, outdated or unsettled.
 */
#include <OdDb/OdFolderListingCache.h>

#include <QDir>
#include <QFileInfo>

namespace
{
// A folder changed this recently may change again within the same time stamp.
constexpr qint64 kFolderListingSettleMs = 2000;
} // namespace

QString OdFolderListingCache::Find(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo info(folder);
    const QString key = QDir::cleanPath(info.absoluteFilePath());
    if (!info.isDir())
    {
        m_listings.erase(key);
        return QString();
    }
    const QDateTime modified = info.lastModified();
    auto held = m_listings.find(key);
    Listing& listing =
        (held != m_listings.end() && held->second.settled && held->second.modified == modified)
            ? held->second
            : Refresh(key, modified);
    const auto match = listing.names.find(name.toCaseFolded());
    return match == listing.names.end() ? QString() : QDir(key).absoluteFilePath(match->second);
}

void OdFolderListingCache::Clear()
{
    m_listings.clear();
}

OdFolderListingCache::Listing& OdFolderListingCache::Refresh(const QString& folder,
                                                               const QDateTime& modified)
{
    Listing& listing = m_listings[folder];
    listing.names.clear();
    listing.modified = modified;
    // A folder stamped 500 ms ago is unsettled, so the next Find reads it again; one stamped 5000
    // ms ago is reused until its stamp changes.
    listing.settled = modified.msecsTo(QDateTime::currentDateTimeUtc()) > kFolderListingSettleMs;
    const QStringList entries =
        QDir(folder).entryList(m_filters, QDir::NoSort);
    for (const QString& entry : entries)
    {
        auto [slot, added] = listing.names.try_emplace(entry.toCaseFolded(), entry);
        // Of names that differ only in case the smallest wins, whatever order the folder is read
        // in.
        if (!added && entry < slot->second)
            slot->second = entry;
    }
    ++m_listingCount;
    return listing;
}
