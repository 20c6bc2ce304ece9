// Run-time members of the graphics classes. The drawing interfaces register at
// odInitialize (before the database library, whose objects are drawables); the
// graphics-system classes (with the stand-in's Qt device) register at
// odgsInitialize.

#include <OdGi/OdGi.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdInitHooks.h>
#include <OdRoot/OdRxClass.h>

#include <StandIn/Reset.h>

#include <iterator>

void OdGiGeometry::polypolygon(OdUInt32 numLoops, const OdInt32* numVertices,
                               const OdGePoint3d* vertexList)
{
    for (OdUInt32 i = 0; i < numLoops; ++i)
    {
        polygon(numVertices[i], vertexList);
        vertexList += numVertices[i];
    }
}

ODRX_NO_CONS_DEFINE_MEMBERS(OdGiDrawable, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiDrawableTraits, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSubEntityTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiGeometry, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiWorldGeometry, OdGiGeometry)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewportGeometry, OdGiGeometry)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiCommonDraw, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiWorldDraw, OdGiCommonDraw)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewportDraw, OdGiCommonDraw)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewport, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiContext, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiFastExtCalc, OdRxObject)
ODRX_CONS_DEFINE_MEMBERS(OdGiRasterImage, OdRxObject, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGsCache, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGsModel, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGsView, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGsDevice, OdRxObject)
ODRX_CONS_DEFINE_MEMBERS(OdGsQtDevice, OdGsDevice, RXIMPL_CONSTR)

namespace
{
struct GiClass
{
    void (*init)();
    void (*uninit)();
};

// Parents first.
constexpr GiClass kGiClasses[] = {
    {&OdGiDrawable::rxInit, &OdGiDrawable::rxUninit},
    {&OdGiDrawableTraits::rxInit, &OdGiDrawableTraits::rxUninit},
    {&OdGiSubEntityTraits::rxInit, &OdGiSubEntityTraits::rxUninit},
    {&OdGiGeometry::rxInit, &OdGiGeometry::rxUninit},
    {&OdGiWorldGeometry::rxInit, &OdGiWorldGeometry::rxUninit},
    {&OdGiViewportGeometry::rxInit, &OdGiViewportGeometry::rxUninit},
    {&OdGiCommonDraw::rxInit, &OdGiCommonDraw::rxUninit},
    {&OdGiWorldDraw::rxInit, &OdGiWorldDraw::rxUninit},
    {&OdGiViewportDraw::rxInit, &OdGiViewportDraw::rxUninit},
    {&OdGiViewport::rxInit, &OdGiViewport::rxUninit},
    {&OdGiContext::rxInit, &OdGiContext::rxUninit},
    {&OdGiFastExtCalc::rxInit, &OdGiFastExtCalc::rxUninit},
    {&OdGiRasterImage::rxInit, &OdGiRasterImage::rxUninit},
};

constexpr GiClass kGsClasses[] = {
    {&OdGsCache::rxInit, &OdGsCache::rxUninit},       {&OdGsModel::rxInit, &OdGsModel::rxUninit},
    {&OdGsView::rxInit, &OdGsView::rxUninit},         {&OdGsDevice::rxInit, &OdGsDevice::rxUninit},
    {&OdGsQtDevice::rxInit, &OdGsQtDevice::rxUninit},
};

bool& gsStarted()
{
    static bool s_started = false;
    return s_started;
}

template <size_t N> void initAll(const GiClass (&classes)[N])
{
    for (const GiClass& cls : classes)
        cls.init();
}

template <size_t N> void uninitAll(const GiClass (&classes)[N])
{
    for (auto it = std::rbegin(classes); it != std::rend(classes); ++it)
        it->uninit();
}

void startGraphicsLibrary()
{
    initAll(kGiClasses);
}

void stopGraphicsLibrary()
{
    odgsUninitialize();
    uninitAll(kGiClasses);
}

const bool s_hooked = []
{
    odrxAddInitHook(&startGraphicsLibrary, &stopGraphicsLibrary);
    return true;
}();

// The root's reset (registered first) stops the library and with it the graphics
// system; this only covers a graphics system started without the library.
void resetGraphics()
{
    try
    {
        odgsUninitialize();
    }
    catch (...)
    {
        gsStarted() = false;
    }
}

const bool s_resetRegistered = standin::registerReset(&resetGraphics);
} // namespace

void odgsInitialize()
{
    if (gsStarted())
        return;
    initAll(kGsClasses);
    gsStarted() = true;
}

void odgsUninitialize()
{
    if (!gsStarted())
        return;
    uninitAll(kGsClasses);
    gsStarted() = false;
}
