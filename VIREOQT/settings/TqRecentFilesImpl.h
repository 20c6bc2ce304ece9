#pragma once
// The recent drawings, newest first, at most 10 existing files. Every profile holds one
// as a member, but only the fixed profile's list is used: it is loaded from and saved to
// the fixed profile's group "Recent Files", read by the recent-files menu, and kept up to
// date as a reactor of the document manager (openings) and of the editor (saves), which
// the profile manager registers for as long as the CAD library runs.

#include "settings/TqRecentFiles.h"

#include <Tq/CTqDocumentManagerReactor.h>

#include <OdDb/OdEditorReactor.h>

#include <QStringList>

class CTqSettingsImpl;

class CTqRecentFilesImpl : public CTqRecentFiles,
                           public CTqDocumentManagerReactor,
                           public OdEditorReactor
{
public:
    static constexpr int kMaxFiles = 10;

    // A member of its profile: nothing counts references.
    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    // An opened drawing, or a new one that has a file of its own, goes first.
    void DocumentCreated(CTqDocument* document) override;
    // A drawing of an open document was saved under path.
    void saveComplete(OdDbDatabase* database, const OdString& path) override;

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
