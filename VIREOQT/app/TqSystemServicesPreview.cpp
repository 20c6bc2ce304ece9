// The services object's drawable preview: a set of drawables of a drawing drawn into
// a raster image of a given size, fitted to their extents.

#include "app/TqSystemServicesImpl.h"

#include "cadlib/TqPictureFit.h"

#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesImpl.h"
#include "settings/TqProfileImpl.h"

#include <Tq/CTqRasterImage.h>
#include <Tq/CTqViewDrawInfo.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/TqDbExtension.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdGi/OdGsView.h>
#include <OdRoot/OdError.h>

#include <QImage>

#include <algorithm>

namespace
{
// Room around the drawables in the picture.
constexpr double kExtentsMargin = 1.2;
// How the picture was made, as the raster image keeps it.
constexpr int kDrawnPicture = 4;

// Keeps the attribute definitions drawn while the extents are taken.
class AttDefsDrawn
{
public:
    // Construction switches the drawing of attribute definitions on and destruction switches it
    // off, so every way out of drawablesExtents, a thrown error included, ends with it off.
    AttDefsDrawn()
    {
        if (CTqDbExtension* extension = GetTqDbExtension())
            extension->EnableDrawAttDefs(true);
    }
    ~AttDefsDrawn()
    {
        if (CTqDbExtension* extension = GetTqDbExtension())
            extension->EnableDrawAttDefs(false);
    }
    // A copy would switch the flag off at its own end while the first object still needs it on.
    AttDefsDrawn(const AttDefsDrawn&) = delete;
    AttDefsDrawn& operator=(const AttDefsDrawn&) = delete;
};

// The extents of the drawables that have one; invalid when none has.
OdGeExtents3d drawablesExtents(const OdArray<const OdGiDrawable*>& drawables)
{
    AttDefsDrawn attDefs;
    OdGeExtents3d collected;
    for (const OdGiDrawable* drawable : drawables)
    {
        // A drawable that is no entity comes out of the cast as null and is skipped here, as is an
        // entity whose extents fail or are invalid; it is still drawn later, but has no part in
        // the fit.
        const auto* entity = dynamic_cast<const OdDbEntity*>(drawable);
        OdGeExtents3d extents;
        if (!entity || entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
            continue;
        // The first usable box replaces the invalid starting one, and later boxes only enlarge it.
        if (!collected.isValidExtents())
            collected = extents;
        else
            collected.addExt(extents);
    }
    return collected;
}

QColor toColor(ODCOLORREF colour)
{
    // Red sits in the lowest byte, then green, then blue: 0x0000FF gives QColor(255, 0, 0). The
    // top byte is dropped, so the colour is opaque.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
} // namespace

ODCOLORREF CTqSystemServicesImpl::PreviewBackground(OdDbDatabase* database) const
{
    CTqProfileImpl* profile = m_profileManager.GetCurrentProfile();
    if (!profile)
        return ODRGB(0, 0, 0);
    CTqPreferencesDisplay* display = profile->GetPreferencesImpl()->Display();
    // Without a database the model background is taken; with one, the active layout's block
    // decides.
    const bool model = !database || database->getActiveLayoutBTRId() == database->getModelSpaceId();
    return model ? display->GetGraphicsWinModelBackgrndColor()
                 : display->GetGraphicsWinLayoutBackgrndColor();
}

QImage CTqSystemServicesImpl::DrawPreview(unsigned int width, unsigned int height,
                                          OdDbDatabase* database,
                                          const OdArray<const OdGiDrawable*>& drawables,
                                          const CTqViewDrawInfo* drawInfo) const
{
    QImage picture(int(width), int(height), QImage::Format_ARGB32);
    const ODCOLORREF background =
        drawInfo != nullptr ? drawInfo->GetBackgroundColor() : PreviewBackground(database);
    // Filled before anything can fail, so the early return and the catch below both hand back at
    // least the background.
    picture.fill(toColor(background));
    try
    {
        // A copy, since PreviewDeviceMatrix writes the output size, options and matrix into it and
        // the caller's drawInfo is const.
        CTqViewDrawInfo info = drawInfo != nullptr ? *drawInfo
                                                   : PreviewDrawInfo(database, drawables);
        // An empty set, a picture without pixels or drawables without size give the
        // background alone: their field would divide by zero.
        if (!PreviewDeviceMatrix(info, width, height))
            return picture;
        const double aspect = double(width) / double(height);
        // The field is widened to the picture's proportions, never cut. A 10 by 10 field in a 200
        // by 100 picture has aspect 2, so fw is 20 and fh is 10.
        const double fw = std::max(info.GetFieldWidth(), info.GetFieldHeight() * aspect);
        const double fh = fw / aspect;
        const ODCOLORREF* palette =
            info.GetPalette() != nullptr ? info.GetPalette() : odcmAcadPalette(background);
        OdGsQtDevicePtr device = OdGsQtDevice::createObject();
        device->setPaintDevice(&picture);
        device->setLogicalPalette(palette, 256);
        device->setBackgroundColor(background);
        OdGsDCRect rect;
        rect.right = long(width);
        rect.bottom = long(height);
        device->onSize(rect);
        OdGsViewPtr view = device->createView();
        const OdGePoint3d& centre = info.GetViewCenter();
        // The eye stands one unit above the centre on Z with Y up, which makes this a plan view;
        // only the field size sets the scale.
        view->setView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, fw, fh);
        for (const OdGiDrawable* drawable : drawables)
            view->add(const_cast<OdGiDrawable*>(drawable), nullptr);
        device->addView(view);
        device->update();
        // The device was given the address of a local image, so it lets go of it once update has
        // drawn.
        device->setPaintDevice(nullptr);
    }
    catch (const OdError&)
    {
        // The picture keeps what was drawn before the library refused.
    }
    return picture;
}

CTqViewDrawInfo
CTqSystemServicesImpl::PreviewDrawInfo(OdDbDatabase* database,
                                       const OdArray<const OdGiDrawable*>& drawables) const
{
    CTqViewDrawInfo info;
    info.InitializeDatabase(database);
    const OdGeExtents3d extents = drawablesExtents(drawables);
    if (extents.isValidExtents())
    {
        // The margin is applied about the centre: a side from 0 to 10 has centre 5 and half size 5
        // * 1.2 = 6, giving -1 to 11.
        const OdGePoint3d centre =
            extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
        const OdGeVector3d half = (extents.maxPoint() - extents.minPoint()) / 2.0 * kExtentsMargin;
        info.InitializeViewByExtents(OdGeExtents3d(centre - half, centre + half));
    }
    const ODCOLORREF background = PreviewBackground(database);
    info.InitializePalette(odcmAcadPalette(background), background);
    return info;
}

bool CTqSystemServicesImpl::PreviewDeviceMatrix(CTqViewDrawInfo& info, unsigned int width,
                                               unsigned int height)
{
    // Size and options are set even when false is returned. The flag is added with OR, so options
    // the caller chose stay.
    info.InitializeOutputSize(width, height);
    info.SetOptions(info.GetOptions() | CTqViewDrawInfo::kDrawOnBackground);
    // This must come before a true result, because DrawPreview then divides by height and by the
    // aspect.
    if (width == 0 || height == 0)
        return false;
    OdGeMatrix3d matrix;
    if (!TqFitFieldToPicture(info.GetFieldWidth(), info.GetFieldHeight(), width, height, matrix))
        return false;
    info.SetDeviceMatrix(matrix);
    return true;
}

OdSmartPtr<CTqRasterImage>
CTqSystemServicesImpl::CreateDrawablePreview(unsigned int width, unsigned int height,
                                             OdDbDatabase* database,
                                             const OdArray<const OdGiDrawable*>& drawables,
                                             const CTqViewDrawInfo* drawInfo)
{
    const QImage picture = DrawPreview(width, height, database, drawables, drawInfo);
    const OdSmartPtr<OdGiRasterImage> raster = CreateRasterImage();
    // The result is a null pointer when the created raster image is of another class, so callers
    // must check it.
    auto* image = dynamic_cast<CTqRasterImage*>(raster.get());
    if (!image)
        return OdSmartPtr<CTqRasterImage>();
    image->SetImage(picture, kDrawnPicture);
    // The image pointer owns nothing itself; raster keeps the object alive until the returned
    // smart pointer is made.
    return OdSmartPtr<CTqRasterImage>(image);
}
