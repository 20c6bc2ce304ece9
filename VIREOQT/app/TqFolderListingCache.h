#pragma once
// The file search's memory of folder contents for matching a file name without
// regard to letter case on a case-sensitive disk: each folder is listed once and
// kept as a map from case-folded name to the name on disk. Owned by the services
// object; its file search asks it, and changed support paths drop it.

#include <QDateTime>
#include <QString>

#include <map>
#include <unordered_map>

class CTqFolderListingCache
{
public:
    // The absolute path of the plain file (hidden ones included, symbolic links left
    // out) in folder whose name equals name ignoring case, or empty. Of several such
    // files the one first in case-sensitive order wins. A folder whose modification
    // time moved since it was listed is listed again.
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

    std::unordered_map<QString, Listing> m_listings;
    int m_listingCount = 0;
};
