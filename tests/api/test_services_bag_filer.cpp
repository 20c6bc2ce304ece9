// The services object hands out result-buffer filers while the CAD library runs: its
// start registers the filer classes and its stop removes them again.

#include "app/TqSystemServicesImpl.h"
#include "api/TqBagFilerImpl.h"

#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>

#include <gtest/gtest.h>

namespace
{

TEST(ServicesBagFiler, CreateBagFilerWhileTheLibraryRuns)
{
    CTqSystemServicesImpl services;
    services.InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_EQ(GetTqSystemServices(), &services);
    EXPECT_NE(CTqBagFiler::desc(), nullptr);
    ASSERT_NE(CTqBagFilerImpl::desc(), nullptr);
    EXPECT_EQ(CTqBagFilerImpl::desc()->myParent(), CTqBagFiler::desc());

    ksx_resbufW item{};
    item.restype = 8;
    OdSmartPtr<CTqBagFiler> filer =
        GetTqSystemServices()->CreateBagFiler(nullptr, OdDb::kDHL_1014, &item, true);
    ASSERT_FALSE(filer.isNull());
    EXPECT_EQ(filer->isA(), CTqBagFilerImpl::desc());
    EXPECT_EQ(filer->getResBuf(), &item);
    EXPECT_EQ(filer->dwgVersion(), OdDb::kDHL_1014);
    EXPECT_TRUE(filer->includesDefaultValues());
    EXPECT_EQ(filer->nextItem(), 8);
    filer.release();

    services.UninitializeDWGDirect();
    EXPECT_EQ(CTqBagFiler::desc(), nullptr);
    EXPECT_EQ(CTqBagFilerImpl::desc(), nullptr);
}

} // namespace
