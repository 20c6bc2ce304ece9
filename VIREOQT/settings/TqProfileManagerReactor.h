#pragma once
// Receiver of the profile manager's fourteen profile events (loads, saves, resets and
// switches of the current profile and of the others). Every event does nothing unless
// overridden. Declared by the kernel library; the order of the slots is fixed.

#include <Tq/CTqString.h>

class CTqSettings;

class CTqProfileManagerReactor
{
public:
    virtual ~CTqProfileManagerReactor() = default;

    virtual void currentProfileWillChange(const CTqString& name) {}
    virtual void currentProfileChanged(const CTqString& name) {}
    virtual void currentProfileWillBeReset(const CTqString& name) {}
    virtual void currentProfileReset(const CTqString& name) {}
    virtual void currentProfileWillBeSaved(const CTqString& name, CTqSettings* settings) {}
    virtual void currentProfileWillBeLoaded(const CTqString& name, CTqSettings* settings) {}
    virtual void currentProfileSaved(const CTqString& name) {}
    virtual void currentProfileLoaded(const CTqString& name) {}
    virtual void profileWillReset(const CTqString& name) {}
    virtual void profileReset(const CTqString& name) {}
    virtual void profileWillBeSaved(const CTqString& name, CTqSettings* settings) {}
    virtual void profileWillBeLoaded(const CTqString& name, CTqSettings* settings) {}
    virtual void profileSaved(const CTqString& name) {}
    virtual void profileLoaded(const CTqString& name) {}
};
