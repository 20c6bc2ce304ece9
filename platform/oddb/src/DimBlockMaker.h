#pragma once
// Makes the anonymous block that draws a dimension, as the library computes it: from the
// dimension's kind, its definition points and its style's variables come the extension
// lines, the dimension line or arc, the arrows or ticks, and the measured value or the
// dimension's own text. The DXF reader asks for it for each dimension that comes without
// a block of its own, so that the dimension is drawn, picked and written like any other.

#include <OdDb/OdDbObjectId.h>

class OdDbDatabase;
class OdDbDimension;

class DimBlockMaker
{
public:
    explicit DimBlockMaker(OdDbDatabase* pDb);

    // Makes the block of a dimension of the database, open for writing, and names it as
    // the dimension's block; everything else the dimension holds stays as it is. False,
    // and nothing made, when its points give nothing to draw.
    bool make(OdDbDimension* pDimension);

    // The value the dimension measures (a length, or an angle in radians) as its block
    // shows it; false when its points give nothing to measure.
    static bool measure(const OdDbDimension& dimension, double& value);

    // A new empty dimension block (*D and the next free number), for a picture drawn
    // elsewhere; null when the drawing has no block table.
    OdDbObjectId newBlock();

private:
    OdDbDatabase* m_pDb;
    int m_lastNumber = -1;
};
