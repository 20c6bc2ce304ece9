#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <mutex>

namespace standin
{
namespace
{

struct Entry
{
    std::string lib;
    std::string line;
};

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

std::vector<Entry>& entries()
{
    static std::vector<Entry> e;
    return e;
}

std::vector<std::string> collect(const std::string& lib, bool remove)
{
    std::lock_guard<std::mutex> lock(logMutex());
    std::vector<std::string> out;
    std::vector<Entry> kept;
    for (Entry& e : entries())
    {
        if (lib.empty() || e.lib == lib)
            out.push_back(e.line);
        else if (remove)
            kept.push_back(std::move(e));
    }
    if (remove)
        entries().swap(kept);
    return out;
}

} // namespace

void CallLog::add(const std::string& lib, const std::string& line)
{
    std::lock_guard<std::mutex> lock(logMutex());
    entries().push_back({lib, line});
}

std::vector<std::string> CallLog::take(const std::string& lib)
{
    return collect(lib, true);
}

std::vector<std::string> CallLog::peek(const std::string& lib)
{
    return collect(lib, false);
}

void CallLog::clear()
{
    std::lock_guard<std::mutex> lock(logMutex());
    entries().clear();
}

} // namespace standin
