#pragma once
// The program's hook into the geometry library; for now it keeps the library's numerics.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdGe/CTqGeExtension.h>

class CTqGeExtensionImpl : public CTqGeExtension
{
public:
    CTqGeExtensionImpl() = default;
    ~CTqGeExtensionImpl() override = default;
};
