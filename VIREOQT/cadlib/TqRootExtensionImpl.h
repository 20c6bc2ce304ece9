#pragma once
// The program's hook into the CAD library's root: the command stack's veto window is
// opened and closed on the application editor reactors among its reactors; caught
// errors keep the library's answers.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdRoot/TqRootExtension.h>

class CTqRootExtensionImpl : public CTqRootExtension
{
public:
    CTqRootExtensionImpl() = default;
    ~CTqRootExtensionImpl() override = default;

    // Lets every application editor reactor in the list veto the coming command;
    // always true.
    bool AllowVeto(const OdEdCommandStackReactorArray& reactors) override;
    // Whether an application editor reactor in the list vetoed; every one of them
    // leaves the window with its veto marks cleared.
    bool IsVeto(const OdEdCommandStackReactorArray& reactors) override;
};
