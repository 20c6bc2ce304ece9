// The services object's start registers the raster-image explode overrule and the
// layout-paper extension with the CAD library, and its stop removes them again before
// the library itself goes.

#include "app/TqSystemServicesImpl.h"
#include "cadlib/TqLayoutPaper.h"

#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutPaperPE.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdRoot/OdRxOverrule.h>

#include <gtest/gtest.h>

namespace
{

struct Registered
{
    bool paperExtension = false;
    bool overruled = false;
    int lines = 0;
};

// What the CAD library holds of the two objects: the layout extension, and whether a
// raster image explodes into lines (only the overrule makes it).
Registered registeredNow()
{
    Registered now;
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::createObject();
    const OdDbLayoutPaperPEPtr extension = OdDbLayoutPaperPE::cast(layout.get());
    now.paperExtension = dynamic_cast<CTqLayoutPaper*>(extension.get()) != nullptr;
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageSize(OdGeVector2d(10.0, 10.0));
    OdRxObjectPtrArray parts;
    now.overruled = image->explode(parts) == eOk;
    for (const OdRxObjectPtr& part : parts)
        now.lines += OdDbLine::cast(part.get()).isNull() ? 0 : 1;
    return now;
}

// Looks at the library right after the program's part of the stop, while it still runs.
class ObservedServices : public CTqSystemServicesImpl
{
public:
    Registered afterStop;
    bool overrulingAfterStop = false;
    void OnDWGDirectUninitialized() override
    {
        CTqSystemServicesImpl::OnDWGDirectUninitialized();
        afterStop = registeredNow();
        overrulingAfterStop = OdRxOverrule::isOverruling();
    }
};

TEST(ServicesOverruleStartStop, RegisteredWhileRunningAndRemovedByTheStop)
{
    ObservedServices services;
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_EQ(services.GetStartCount(), 1);
    EXPECT_TRUE(OdRxOverrule::isOverruling());
    const Registered running = registeredNow();
    EXPECT_TRUE(running.paperExtension);
    EXPECT_TRUE(running.overruled);
    EXPECT_EQ(running.lines, 4) << "the image's frame";

    // A nested start and its stop leave both in place.
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    services.UninitializeDWGDirect();
    EXPECT_TRUE(registeredNow().paperExtension);
    EXPECT_TRUE(registeredNow().overruled);

    services.UninitializeDWGDirect();
    EXPECT_EQ(services.GetStartCount(), 0);
    EXPECT_FALSE(services.afterStop.paperExtension);
    EXPECT_FALSE(services.afterStop.overruled);
    EXPECT_EQ(services.afterStop.lines, 0);
    // Overruling itself stays on: the program only switches it on.
    EXPECT_TRUE(services.overrulingAfterStop);
}

} // namespace
