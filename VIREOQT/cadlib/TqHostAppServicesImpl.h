#pragma once
// The program's host services for the CAD library: the application-wide variables
// (CTqHostAppVariables) and the program's identity. Created by the services object at
// the CAD-library start and destroyed at its stop.

#include "sysvars/TqHostAppVariables.h"

class CTqHostAppServicesImpl : public CTqHostAppVariables
{
public:
    CTqHostAppServicesImpl() = default;
    ~CTqHostAppServicesImpl() override = default;

    // The program's display name from the kernel's resources object.
    const OdString program() override;
};
