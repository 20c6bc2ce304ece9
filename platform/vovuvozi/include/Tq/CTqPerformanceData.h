#pragma once
// Figures measured while a drawing opens (phase names to milliseconds), for the
// performance report; a new document's creation starts them afresh.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <map>

class VOVUVOZI_EXPORT CTqPerformanceData
{
public:
    void Set(const CTqString& name, double milliseconds) { m_values[name] = milliseconds; }
    const std::map<CTqString, double>& GetValues() const { return m_values; }
    void Clear() { m_values.clear(); }

private:
    std::map<CTqString, double> m_values;
};

// The one performance record of the process.
VOVUVOZI_EXPORT CTqPerformanceData* GetPerformanceData();
