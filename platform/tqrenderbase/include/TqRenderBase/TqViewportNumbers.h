#pragma once
// The floating viewports of a sheet are numbered in drawing order, the sheet's own
// (overall) viewport first, unless a viewport stores a number of its own. Every look-up
// of a viewport by its number walks them here.

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

// Calls visit(viewport, id, number) for each viewport of the block in drawing order
// until it answers true; answers whether one did.
template <class Visit>
bool TqForEachNumberedViewport(const OdDbBlockTableRecord& block, Visit visit)
{
    int position = 0;
    for (OdDbObjectIteratorPtr it = block.newIterator(); !it->done(); it->step())
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(it->entity().get());
        if (viewport.isNull())
            continue;
        ++position;
        const int number = viewport->number() != 0 ? viewport->number() : position;
        if (visit(*viewport, it->objectId(), number))
            return true;
    }
    return false;
}
