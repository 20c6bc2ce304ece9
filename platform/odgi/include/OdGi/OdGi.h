#pragma once
// Umbrella header of the graphics stand-in (Gi drawing interfaces, Gs devices).

#include <OdGi/OdColorRef.h>
#include <OdGi/OdGiCommonDraw.h>
#include <OdGi/OdGiContext.h>
#include <OdGi/OdGiConveyorGeometry.h>
#include <OdGi/OdGiDrawable.h>
#include <OdGi/OdGiDrawableImpl.h>
#include <OdGi/OdGiDrawableTraits.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGiGeometry.h>
#include <OdGi/OdGiRasterImage.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGiViewport.h>
#include <OdGi/OdGiViewportDraw.h>
#include <OdGi/OdGiViewportGeometry.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>
#include <OdGi/OdGs.h>
#include <OdGi/OdGsCache.h>
#include <OdGi/OdGsClientViewInfo.h>
#include <OdGi/OdGsDevice.h>
#include <OdGi/OdGsModel.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdGi/OdGsView.h>
