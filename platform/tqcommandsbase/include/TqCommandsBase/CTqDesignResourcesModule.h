#pragma once
// The design-resources module as the program reaches it: a drop of palette data on a
// drawing is handed to the module's Drop. The program loads the module "TqDesignResources"
// by name and uses it through this class when the loaded module is one.

#include <OdRoot/OdRxModule.h>

class QMimeData;

class CTqDesignResourcesModule : public OdRxModule
{
public:
    // Inserts what the dropped palette data names into the active drawing.
    virtual void Drop(const QMimeData* data) = 0;
};
