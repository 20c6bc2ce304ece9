#pragma once
// What a graphics view knows about its client: the viewport object it shows, the
// viewport number (-1: none) and flags. Filled by OdGsView::clientViewInfo.

#include <OdRoot/OdPlatform.h>

class OdDbStub;

struct OdGsClientViewInfo
{
    enum ViewInfoFlags
    {
        kDependentViewportDraw = 1,
        kDependentGeometry = 2
    };

    OdInt32 viewportId = -1;
    OdDbStub* viewportObjectId = nullptr;
    OdUInt32 viewportFlags = 0;
};
