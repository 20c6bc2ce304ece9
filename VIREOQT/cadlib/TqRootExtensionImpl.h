#pragma once
// The program's hook into the CAD library's root (command veto, caught errors); for now
// the library's answers.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdRoot/TqRootExtension.h>

class CTqRootExtensionImpl : public CTqRootExtension
{
public:
    CTqRootExtensionImpl() = default;
    ~CTqRootExtensionImpl() override = default;
};
