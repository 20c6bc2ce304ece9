#pragma once
// A layout of a drawing as plotting sees it: the layout object and its plot
// settings, and the paper those settings describe. The drawing database reads the
// paper limits (PLIMMIN, PLIMMAX) of its paper-space layout through it.

#include <Tq/TqExport.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>

#include <vector>

class VOVUVOZI_EXPORT CTqLayout
{
public:
    // Opens the layout for reading; not valid when the id does not open as one.
    explicit CTqLayout(const OdDbObjectId& layoutId);

    bool isValid() const { return !m_layout.isNull(); }
    // The layout's plot settings (the layout itself); null when not valid.
    const OdDbPlotSettings* getPlotSettings() const { return m_layout.get(); }

private:
    OdSmartPtr<OdDbLayout> m_layout;
};

// The paper of plot settings in paper-space units, with the printable area's lower
// left corner at the origin: outline gets the paper's four corners (shifted by the
// left and bottom margins), printable the printable area's. Both stay empty for
// settings without a paper size (width or height not above zero) or without
// settings.
VOVUVOZI_EXPORT void GetPaperProperties(const OdDbPlotSettings* settings,
                                        std::vector<OdGePoint2d>& outline,
                                        std::vector<OdGePoint2d>& printable);
