#pragma once
// Selection preferences of a profile.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesSelectionImpl; reached through CTqPreferences::Selection().

#include <Tq/CTqString.h>

class CTqPreferencesSelection
{
public:
    virtual ~CTqPreferencesSelection() = default;

    virtual bool GetPickGroup() const = 0;
    virtual void SetPickGroup(bool const& value) = 0;
};
