#pragma once
// Hatch preferences of a profile.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesHatchImpl; reached through CTqPreferences::Hatch().

#include <Tq/CTqString.h>

class CTqPreferencesHatch
{
public:
    virtual ~CTqPreferencesHatch() = default;

    virtual unsigned short GetDefaultGradientColor() const = 0;
    virtual void SetDefaultGradientColor(unsigned short const& value) = 0;
};
