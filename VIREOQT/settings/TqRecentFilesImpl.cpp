#include "settings/TqRecentFilesImpl.h"

#include "app/TqAccess.h"
#include "settings/TqSettingsImpl.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFileInfo>

void CTqRecentFilesImpl::Clear()
{
    m_files.clear();
}

void CTqRecentFilesImpl::Add(const CTqString& path)
{
    const QString file = QDir::toNativeSeparators(path.toQString());
    if (!QFileInfo(file).isFile())
        return;
    m_files.removeAll(file);
    // A list loaded longer than the limit is cut back here too.
    while (m_files.size() >= kMaxFiles)
        m_files.removeLast();
    m_files.prepend(file);
}

void CTqRecentFilesImpl::DocumentCreated(CTqDocument* document)
{
    const auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    const auto* database = impl ? dynamic_cast<CTqDatabaseImpl*>(impl->GetDatabase()) : nullptr;
    const CTqFileData* fileData = database ? database->GetFileData() : nullptr;
    if (!fileData || fileData->IsUntitled())
        return;
    Add(fileData->GetFileName());
}

void CTqRecentFilesImpl::saveComplete(OdDbDatabase* database, const OdString& path)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (manager && database && manager->GetTqDocument(database))
        Add(CTqString(path));
}

std::vector<CTqString> CTqRecentFilesImpl::GetFileNames() const
{
    std::vector<CTqString> names;
    names.reserve(static_cast<std::size_t>(m_files.size()));
    for (const QString& file : m_files)
        names.emplace_back(file);
    return names;
}

void CTqRecentFilesImpl::Load(const CTqSettingsImpl* settings)
{
    m_files.clear();
    if (!settings)
        return;
    for (int position = 1; position <= kMaxFiles; ++position)
    {
        const QString file =
            settings->Read<QString>(RecentFilesGroupName(), RecentFileName(position));
        if (file.isEmpty())
            break;
        m_files.append(file);
    }
}

void CTqRecentFilesImpl::Save(CTqSettingsImpl* settings) const
{
    if (!settings)
        return;
    // A list the store already holds as it is stays untouched: taking the group out
    // and writing it again would have every quit write the file anew.
    const CTqString group = RecentFilesGroupName();
    const bool stored = settings->HasGroup(group);
    if (stored && settings->GetKeys(group).size() == std::size_t(m_files.size()))
    {
        bool same = true;
        // A missing key reads as empty, which no listed file is.
        for (int i = 0; same && i < m_files.size(); ++i)
            same = settings->Read<QString>(group, RecentFileName(i + 1)) == m_files.at(i);
        if (same)
            return;
    }
    if (!stored && m_files.isEmpty())
        return;
    // Removing the group first keeps the entries of an earlier, longer list from
    // coming back at the next load.
    if (stored)
        settings->RemoveGroup(group);
    for (int i = 0; i < m_files.size(); ++i)
        settings->Write<QString>(group, RecentFileName(i + 1), m_files.at(i));
}

CTqString CTqRecentFilesImpl::RecentFilesGroupName()
{
    return CTqString(L"Recent Files");
}

CTqString CTqRecentFilesImpl::RecentFileName(int position)
{
    return CTqString(QStringLiteral("File %1").arg(position));
}
