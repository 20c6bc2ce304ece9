#include "app/App2DocMapping.h"

#include <algorithm>

void App2DocMapping::remove(CTqDocument* document, CTqAppInfo* entry)
{
    const auto found = std::find(m_pairs.begin(), m_pairs.end(), std::make_pair(document, entry));
    if (found != m_pairs.end())
        m_pairs.erase(found);
}

bool App2DocMapping::contains(CTqDocument* document, CTqAppInfo* entry) const
{
    return std::find(m_pairs.begin(), m_pairs.end(), std::make_pair(document, entry)) !=
           m_pairs.end();
}

std::vector<CTqDocument*> App2DocMapping::findDocsByApp(const CTqAppInfo* entry) const
{
    std::vector<CTqDocument*> documents;
    for (const auto& [document, app] : m_pairs)
    {
        if (app == entry)
            documents.push_back(document);
    }
    return documents;
}

std::vector<CTqAppInfo*> App2DocMapping::findAppsByDoc(const CTqDocument* document) const
{
    std::vector<CTqAppInfo*> entries;
    for (const auto& [doc, entry] : m_pairs)
    {
        if (doc == document)
            entries.push_back(entry);
    }
    return entries;
}

void App2DocMapping::removeApp(const CTqAppInfo* entry)
{
    std::erase_if(m_pairs, [entry](const auto& pair) { return pair.second == entry; });
}

void App2DocMapping::removeDoc(const CTqDocument* document)
{
    std::erase_if(m_pairs, [document](const auto& pair) { return pair.first == document; });
}
