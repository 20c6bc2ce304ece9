#include <OdDb/OdDbClassRegistry.h>

#include <vector>

namespace
{
struct Entry
{
    OdDbClassRegistration::InitFn init;
    OdDbClassRegistration::InitFn uninit;
    OdDbClassRegistration::DescFn parent;
    OdDbClassRegistration::DescFn own;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> s_entries;
    return s_entries;
}

std::vector<const Entry*>& initOrder()
{
    static std::vector<const Entry*> s_order;
    return s_order;
}
} // namespace

OdDbClassRegistration::OdDbClassRegistration(InitFn init, InitFn uninit, DescFn parentDesc,
                                             DescFn ownDesc)
{
    entries().push_back({init, uninit, parentDesc, ownDesc});
}

void OdDbClassRegistration::initAll()
{
    // Repeated passes: a class registers once its parent has.
    bool progress = true;
    while (progress)
    {
        progress = false;
        for (const Entry& e : entries())
        {
            if (e.own() == nullptr && e.parent() != nullptr)
            {
                e.init();
                initOrder().push_back(&e);
                progress = true;
            }
        }
    }
}

void OdDbClassRegistration::uninitAll()
{
    auto& order = initOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        if ((*it)->own())
            (*it)->uninit();
    }
    order.clear();
}
