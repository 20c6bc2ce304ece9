#pragma once
// Which add-on entries were loaded, or tried, for which document: an ordered list of
// (document, entry) pairs, each pair at most once when added through the registry.
// A member of CTqApplicationsImpl.

#include <utility>
#include <vector>

class CTqAppInfo;
class CTqDocument;

class App2DocMapping
{
public:
    void add(CTqDocument* document, CTqAppInfo* entry) { m_pairs.emplace_back(document, entry); }
    void remove(CTqDocument* document, CTqAppInfo* entry);
    bool contains(CTqDocument* document, CTqAppInfo* entry) const;
    void clear() { m_pairs.clear(); }
    // In list order.
    std::vector<CTqDocument*> findDocsByApp(const CTqAppInfo* entry) const;
    std::vector<CTqAppInfo*> findAppsByDoc(const CTqDocument* document) const;
    // Every pair of the entry / of the document.
    void removeApp(const CTqAppInfo* entry);
    void removeDoc(const CTqDocument* document);
    std::size_t size() const { return m_pairs.size(); }

private:
    std::vector<std::pair<CTqDocument*, CTqAppInfo*>> m_pairs;
};
