#pragma once
// Switched the desktop composition off on another platform while the program ran.
// Kept so that code written for that platform compiles; does nothing here.

class CTqWindowsAeroDisabler
{
public:
    CTqWindowsAeroDisabler() {}
    ~CTqWindowsAeroDisabler() {}
};
