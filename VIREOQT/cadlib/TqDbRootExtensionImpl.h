#pragma once
// The program's hook into the database root (fonts, text); for now the library's answers.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdDb/TqDbRootExtension.h>

class CTqDbRootExtensionImpl : public CTqDbRootExtension
{
public:
    CTqDbRootExtensionImpl() = default;
    ~CTqDbRootExtensionImpl() override = default;
};
