#pragma once
// A customisation group (one loaded menu file) as its readers see it: its name and its
// tool bars in order. CTqUIGroupImpl implements it; the UI manager owns the groups.

#include <Tq/CTqString.h>

#include <vector>

class CTqUIToolbarItem;

class CTqUIGroup
{
public:
    virtual ~CTqUIGroup() = default;

    virtual CTqString GetName() const = 0;
    virtual CTqString GetID() const = 0;
    virtual std::vector<CTqUIToolbarItem*> GetToolbars() const = 0;
};
