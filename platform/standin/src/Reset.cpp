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
    // A reset may touch a state for the first time, which registers it: index, and call a copy.
    for (std::size_t i = 0; i < resetters().size(); ++i)
    {
        const std::function<void()> fn = resetters()[i];
        fn();
    }
    CallLog::clear();
}

} // namespace standin
