// DWGPREFIX of a drawing without a folder of its own: the profile's first drawings
// folder, or nothing.

#include "DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "settings/TqProfileImpl.h"

#include <Tq/CTqSystemFiles.h>

#include <QDir>

using namespace documentstest;

// One drawing's DWGPREFIX is read again as its surroundings are built up: no profile, a new
// profile, two drawings folders, and finally a file name with the titled flag set. The order
// matters, because the later steps rely on what the earlier ones left in place.
TEST_F(DocumentsFixture, PrefixOfAnUntitledDrawingIsTheFirstDrawingsFolder)
{
    OdDbDatabasePtr database = host.createDatabase(true);
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get());
    ASSERT_NE(drawing, nullptr);
    drawing->SetTitled(false);
    EXPECT_EQ(CTqString(drawing->getDWGPREFIX()).toQString(), QString()) << "no profile";

    MemoryProfiles profiles;
    CTqProfileImpl* profile = profiles.UseNewProfile();
    services.profiles = &profiles;
    EXPECT_EQ(CTqString(drawing->getDWGPREFIX()).toQString(), QString()) << "no drawings folder";

    // The folder must exist on disk, since canonicalFilePath returns an empty string for a missing
    // path.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("work"))));
    profile->GetSystemFiles()->SetDrawingsPath(
        {CTqString(path(QStringLiteral("work"))), CTqString(path(QStringLiteral("other")))});
    EXPECT_EQ(CTqString(drawing->getDWGPREFIX()).toQString(),
              QFileInfo(path(QStringLiteral("work"))).canonicalFilePath() + QDir::separator());

    // A titled drawing whose file exists keeps its own folder.
    drawing->GetFileData()->SetFileName(CTqString(writeBytes(QStringLiteral("a.dxf"), "x")));
    drawing->SetTitled(true);
    EXPECT_EQ(CTqString(drawing->getDWGPREFIX()).toQString(),
              QFileInfo(path(QStringLiteral("a.dxf"))).canonicalPath() + QDir::separator());
    // The profiles object is local, so the shared services must drop their pointer before it goes.
    services.profiles = nullptr;
}
