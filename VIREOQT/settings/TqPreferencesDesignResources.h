#pragma once
// Design-resources browser preferences of a profile, kept for the outside browser.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesDesignResourcesImpl; reached through
// CTqPreferences::DesignResources().

#include <Tq/CTqString.h>

class CTqPreferencesDesignResources
{
public:
    virtual ~CTqPreferencesDesignResources() = default;

    virtual unsigned int GetContentViewType() const = 0;
    virtual void SetContentViewType(unsigned int const& value) = 0;
    virtual CTqString GetLastAccessedLocation() const = 0;
    virtual void SetLastAccessedLocation(CTqString const& value) = 0;
    virtual CTqString GetHomeLocation() const = 0;
    virtual void SetHomeLocation(CTqString const& value) = 0;
    virtual CTqString GetFavorites() const = 0;
    virtual void SetFavorites(CTqString const& value) = 0;
    virtual bool GetTreeVisibilty() const = 0;
    virtual void SetTreeVisibilty(bool const& value) = 0;
    virtual bool GetPreviewVisibilty() const = 0;
    virtual void SetPreviewVisibilty(bool const& value) = 0;
};
