// The side-format reader: no reader for the older format and SHP; DWF goes through the
// stand-in DWF library, which reads and writes nothing (its loading is tested with the
// documents).

#include "documents/TqIOImpl.h"

#include <OdDb/OdDbDatabase.h>

#include <gtest/gtest.h>

TEST(SideFormats, ReadersWithoutALibraryGiveNoDatabase)
{
    CTqIOImpl io;
    CTqFileData::QvxVersion version = CTqFileData::kQvxVersion14;
    EXPECT_TRUE(io.ReadQVXFile(CTqString(L"/x/a.qvx"), version).isNull());
    EXPECT_EQ(version, CTqFileData::kQvxVersion14);
    EXPECT_TRUE(io.ReadSHPFile(CTqString(L"/x/a.shp")).isNull());
    EXPECT_TRUE(io.ReadDWFFile(CTqString(L"/x/a.dwf")).isNull());
    EXPECT_FALSE(io.WriteDWFFile(OdSmartPtr<OdDbDatabase>(), CTqString(L"/x/a.dwf")));
    io.Unload();
    EXPECT_TRUE(io.ReadDWFFile(CTqString(L"/x/a.dwf")).isNull());
}
