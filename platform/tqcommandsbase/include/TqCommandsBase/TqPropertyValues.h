#pragma once
// The values the property controls and the property-changing commands offer for an
// object's lineweight and plot style.

#include <OdDb/OdDbEnums.h>

// The standard lineweights in hundredths of a millimetre, thinnest first; ByLayer (-1),
// ByBlock (-2) and Default (-3) come besides.
inline constexpr int kTqStandardLineWeights[] = {0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40,  50,
                                                 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The plot-style names an object may take without plot-style tables.
struct TqPlotStyleKind
{
    const char* name;
    OdDb::PlotStyleNameType type;
};
inline constexpr TqPlotStyleKind kTqPlotStyleKinds[] = {
    {"ByLayer", OdDb::kPlotStyleNameByLayer},
    {"ByBlock", OdDb::kPlotStyleNameByBlock},
    {"Normal", OdDb::kPlotStyleNameIsDictDefault},
};
