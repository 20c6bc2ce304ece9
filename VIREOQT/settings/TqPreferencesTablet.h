#pragma once
// Digitiser-tablet areas of a profile: a left and a right value ("x,y") for the screen
// window and each of eight sections, kept for the outside tablet module.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesTabletImpl; reached through CTqPreferences::Tablet().

#include <Tq/CTqString.h>

class CTqPreferencesTablet
{
public:
    virtual ~CTqPreferencesTablet() = default;

    virtual CTqString GetWindowLeft() const = 0;
    virtual void SetWindowLeft(CTqString const& value) = 0;
    virtual CTqString GetWindowRight() const = 0;
    virtual void SetWindowRight(CTqString const& value) = 0;
    virtual CTqString GetSectOneLeft() const = 0;
    virtual void SetSectOneLeft(CTqString const& value) = 0;
    virtual CTqString GetSectOneRight() const = 0;
    virtual void SetSectOneRight(CTqString const& value) = 0;
    virtual CTqString GetSectTwoLeft() const = 0;
    virtual void SetSectTwoLeft(CTqString const& value) = 0;
    virtual CTqString GetSectTwoRight() const = 0;
    virtual void SetSectTwoRight(CTqString const& value) = 0;
    virtual CTqString GetSectThreeLeft() const = 0;
    virtual void SetSectThreeLeft(CTqString const& value) = 0;
    virtual CTqString GetSectThreeRight() const = 0;
    virtual void SetSectThreeRight(CTqString const& value) = 0;
    virtual CTqString GetSectFourLeft() const = 0;
    virtual void SetSectFourLeft(CTqString const& value) = 0;
    virtual CTqString GetSectFourRight() const = 0;
    virtual void SetSectFourRight(CTqString const& value) = 0;
    virtual CTqString GetSectFifthLeft() const = 0;
    virtual void SetSectFifthLeft(CTqString const& value) = 0;
    virtual CTqString GetSectFifthRight() const = 0;
    virtual void SetSectFifthRight(CTqString const& value) = 0;
    virtual CTqString GetSectSixthLeft() const = 0;
    virtual void SetSectSixthLeft(CTqString const& value) = 0;
    virtual CTqString GetSectSixthRight() const = 0;
    virtual void SetSectSixthRight(CTqString const& value) = 0;
    virtual CTqString GetSectSeventhLeft() const = 0;
    virtual void SetSectSeventhLeft(CTqString const& value) = 0;
    virtual CTqString GetSectSeventhRight() const = 0;
    virtual void SetSectSeventhRight(CTqString const& value) = 0;
    virtual CTqString GetSectEighthLeft() const = 0;
    virtual void SetSectEighthLeft(CTqString const& value) = 0;
    virtual CTqString GetSectEighthRight() const = 0;
    virtual void SetSectEighthRight(CTqString const& value) = 0;
};
