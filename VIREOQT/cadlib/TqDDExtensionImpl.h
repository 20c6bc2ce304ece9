#pragma once
// Installs the program's four hook objects into the CAD library when it starts and
// removes them when it stops. Called first in the program's part of the start and last
// in its part of the stop (services object); the hooks live in class-wide pointers.

class CTqDbExtensionImpl;
class CTqGeExtensionImpl;
class CTqDbRootExtensionImpl;
class CTqRootExtensionImpl;

class CTqDDExtensionImpl
{
public:
    static void OnDWGDirectInitialized();
    static void OnDWGDirectUninitialized();

    static CTqDbExtensionImpl* s_pDbExtension;
    static CTqGeExtensionImpl* s_pGeExtension;
    static CTqDbRootExtensionImpl* s_pDbRootExtension;
    static CTqRootExtensionImpl* s_pRootExtension;
};
