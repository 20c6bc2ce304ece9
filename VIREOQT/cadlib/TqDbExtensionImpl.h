#pragma once
// The program's hook into the drawing database; for now it keeps the library's answers.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdDb/TqDbExtension.h>

class CTqDbExtensionImpl : public CTqDbExtension
{
public:
    CTqDbExtensionImpl() = default;
    ~CTqDbExtensionImpl() override = default;
};
