#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <vector>

namespace standin
{
namespace
{

std::vector<std::function<void()>>& resetters()
{
    static std::vector<std::function<void()>> r;
    return r;
}

} // namespace

bool registerReset(std::function<void()> fn)
{
    resetters().push_back(std::move(fn));
    return true;
}

void resetAll()
{
    for (const auto& fn : resetters())
        fn();
    CallLog::clear();
}

} // namespace standin
