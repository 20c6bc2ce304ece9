#pragma once
// Memory of folder contents for matching a file name without regard to letter case on
// a case-sensitive disk: each folder is listed once and kept as a map from case-folded
// name to the name on disk. The CAD library's file search keeps one, and so does the
// program's services object; changed search paths drop them.

#include <QDateTime>
#include <QDir>
#include <QString>

#include <map>
#include <unordered_map>

class OdFolderListingCache
{
public:
    // filters: which entries of a folder count (plain files, hidden ones, links, ...).
    explicit OdFolderListingCache(QDir::Filters filters) : m_filters(filters) {}

    // The absolute path of the entry in folder whose name equals name ignoring case,
    // or empty. Of several such entries the one first in case-sensitive order wins. A
    // folder whose modification time moved since it was listed is listed again.
    QString Find(const QString& folder, const QString& name);
    // Forgets every listing.
    void Clear();
    // How many folder listings were read so far.
    int GetListingCount() const { return m_listingCount; }

private:
    struct Listing
    {
        QDateTime modified;
        // False while the folder's time is too close to the listing's to tell a
        // later change from the one listed: such a listing is read again next time.
        bool settled = false;
        std::map<QString, QString> names;
    };

    Listing& Refresh(const QString& folder, const QDateTime& modified);

    QDir::Filters m_filters;
    std::unordered_map<QString, Listing> m_listings;
    int m_listingCount = 0;
};
