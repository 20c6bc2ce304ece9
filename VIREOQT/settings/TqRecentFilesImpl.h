#pragma once
// The recent drawings, newest first, at most 10 existing files. Every profile holds one
// as a member, but only the fixed profile's list is used: it is loaded from and saved to
// the fixed profile's group "Recent Files" and read by the recent-files menu.

#include "settings/TqRecentFiles.h"

#include <QStringList>

class CTqSettingsImpl;

class CTqRecentFilesImpl : public CTqRecentFiles
{
public:
    static constexpr int kMaxFiles = 10;

    void Clear() override;
    void Add(const CTqString& path) override;
    std::vector<CTqString> GetFileNames() const override;

    // Replaces the list with the stored one; stops at the first missing entry.
    void Load(const CTqSettingsImpl* settings);
    // Replaces the stored list with this one.
    void Save(CTqSettingsImpl* settings) const;

    static CTqString RecentFilesGroupName();
    // "File <position>", positions from 1 (newest).
    static CTqString RecentFileName(int position);

private:
    QStringList m_files;
};
