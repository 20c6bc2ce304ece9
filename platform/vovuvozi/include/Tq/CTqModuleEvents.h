#pragma once
// The kernel's list of modules that listen to program events. A module adds itself
// when it loads and removes itself before it unloads; the document events fire.

#include <Tq/CTqModule.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqModuleEvents
{
public:
    // Event kinds the program sends.
    enum
    {
        kDatabaseAttached = 3,
        kDatabaseDetached = 4
    };

    // A module is listed once; removing an unlisted one changes nothing.
    static void AddModule(CTqModule* module);
    static void RemoveModule(CTqModule* module);
    // Tells every listed module, in the order added; a module removed by an earlier
    // one during the same firing is not told.
    static void Fire_Event(int kind, const CTqModule::CTqEventData& data);
};
