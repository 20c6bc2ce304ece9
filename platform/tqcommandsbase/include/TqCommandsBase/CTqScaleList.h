#pragma once
// A list of drawing scales (name, paper units, drawing units). The default object
// holds the library's factory list; the application writes it to the user's
// "scalelist.xml" when that file does not exist yet.

#include <Tq/CTqString.h>

#include <vector>

class CTqScaleList
{
public:
    struct Scale
    {
        CTqString name;
        double paperUnits;
        double drawingUnits;
    };

    // The factory list.
    CTqScaleList();

    const std::vector<Scale>& GetScales() const { return m_scales; }

    // Writes the list as XML to path, creating missing folders; the file is
    // replaced only once it is completely written. False when it cannot be written.
    bool SaveScaleList(const CTqString& path) const;

private:
    std::vector<Scale> m_scales;
};
