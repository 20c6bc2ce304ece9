#pragma once
// Drafting-aid preferences of a profile (snap marker).
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesDraftingImpl; reached through CTqPreferences::Drafting().

#include <Tq/CTqString.h>

class CTqPreferencesDrafting
{
public:
    virtual ~CTqPreferencesDrafting() = default;

    virtual int GetDynaSnapMarkerColor() const = 0;
    virtual void SetDynaSnapMarkerColor(int const& value) = 0;
    virtual int GetDynaSnapMarkerSize() const = 0;
    virtual void SetDynaSnapMarkerSize(int const& value) = 0;
    virtual int GetAlignmentPointAcquisition() const = 0;
    virtual void SetAlignmentPointAcquisition(int const& value) = 0;
};
