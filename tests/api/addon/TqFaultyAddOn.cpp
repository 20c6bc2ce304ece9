// Add-ons that fail as add-ons built elsewhere do, each a library of its own:
// - TQ_FAULTY_UNBOUND: needs a function no library defines (built against another
//   version of a library);
// - TQ_FAULTY_THROWS: its entry throws when it is told of its load.

#include <Tq/CTqAPI.h>
#include <Tq/TqAddOnEntry.h>

#include <stdexcept>

#ifdef TQ_FAULTY_UNBOUND
extern "C" int tq_faulty_addon_missing_function();
#endif

TQ_ADDON_ENTRY(CTqAPI* api, int reason)
{
#ifdef TQ_FAULTY_UNBOUND
    if (reason == kTqAddOnLoad && api != nullptr)
        return tq_faulty_addon_missing_function();
#endif
#ifdef TQ_FAULTY_THROWS
    if (reason == kTqAddOnLoad)
        throw std::runtime_error("the add-on's load broke");
#endif
    return kTqAddOnAgree;
}
