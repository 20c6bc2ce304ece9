#pragma once
// Matrix tool-bar preferences of a profile, read and written back by the main window.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesMatrixToolbarImpl; reached through CTqPreferences::MatrixToolbar().

#include <Tq/CTqString.h>

class CTqPreferencesMatrixToolbar
{
public:
    virtual ~CTqPreferencesMatrixToolbar() = default;

    virtual bool GetExtendedView() const = 0;
    virtual void SetExtendedView(bool const& value) = 0;
    virtual unsigned int GetPreferredColumnCount() const = 0;
    virtual void SetPreferredColumnCount(unsigned int const& value) = 0;
};
