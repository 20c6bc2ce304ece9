#pragma once
// File-search results of one drawing: clean file name (upper case, no folder) to
// the resolved path. Held by the drawing's "FINDFILEDATA" history stack.

#include <Tq/CTqHistoryItem.h>
#include <Tq/CTqString.h>

#include <map>

class CTqFindFileDatabaseData : public CTqHistoryItem
{
public:
    std::map<CTqString, CTqString>& GetData() { return m_data; }
    const std::map<CTqString, CTqString>& GetData() const { return m_data; }

private:
    std::map<CTqString, CTqString> m_data;
};
