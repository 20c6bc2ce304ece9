// The file search's per-drawing cache: file names of images and external references
// resolved once per drawing in its "FINDFILEDATA" stack, a full path that exists as
// written winning over the cached one, and stale entries not answered.

#include "DocumentsTestSupport.h"

#include "app/TqSystemServicesImpl.h"
#include "documents/TqDatabaseImpl.h"

#include <QDir>
#include <QFile>

namespace
{

class FindFileCache : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        db = CTqDatabaseImpl::cast(host.createDatabase(true).get());
        ASSERT_FALSE(db.isNull());
        QDir(folder.path()).mkpath(QStringLiteral("a"));
        QDir(folder.path()).mkpath(QStringLiteral("b"));
    }
    void TearDown() override
    {
        db.release();
        DocumentsFixture::TearDown();
    }

    QString touch(const QString& name)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    CTqSystemServicesImpl search;
    OdSmartPtr<CTqDatabaseImpl> db;
};

TEST_F(FindFileCache, DrawingKeepsOnePathPerFileName)
{
    const QString inA = touch(QStringLiteral("a/Logo.png"));
    const QString inB = touch(QStringLiteral("b/logo.PNG"));
    EXPECT_TRUE(search.LookInDatabaseCache(db.get(), CTqString(L"logo.png")).empty());
    search.AddToDatabaseCache(db.get(), CTqString(L"/elsewhere/LOGO.png"), CTqString(inA));
    // The key is the upper-cased file name without its folder.
    EXPECT_EQ(search.LookInDatabaseCache(db.get(), CTqString(L"logo.png")).toQString(), inA);
    EXPECT_EQ(search.LookInDatabaseCache(db.get(), CTqString(L"x/y/LOGO.PNG")).toQString(), inA);

    // A full path that exists as written replaces the cached one.
    EXPECT_EQ(search.LookInDatabaseCache(db.get(), CTqString(inB)).toQString(), inB);
    EXPECT_EQ(search.LookInDatabaseCache(db.get(), CTqString(L"logo.png")).toQString(), inB);

    // A cached file that is gone is not answered.
    ASSERT_TRUE(QFile::remove(inB));
    EXPECT_TRUE(search.LookInDatabaseCache(db.get(), CTqString(L"logo.png")).empty());

    // Another drawing, or none, has its own cache or none.
    OdSmartPtr<CTqDatabaseImpl> other = CTqDatabaseImpl::cast(host.createDatabase(true).get());
    EXPECT_TRUE(search.LookInDatabaseCache(other.get(), CTqString(L"logo.png")).empty());
    search.AddToDatabaseCache(nullptr, CTqString(L"logo.png"), CTqString(inA));
    EXPECT_TRUE(search.LookInDatabaseCache(nullptr, CTqString(L"logo.png")).empty());
}

TEST_F(FindFileCache, ImagesAndReferencesOfADrawingAreAnsweredFromItsCache)
{
    const QString image = touch(QStringLiteral("a/site.png"));
    search.AddToDatabaseCache(db.get(), CTqString(L"site.png"), CTqString(image));
    for (const int hint : {4, 5})
        EXPECT_EQ(
            search.FindFile(CTqString(L"old/folder/SITE.png"), false, db.get(), hint).toQString(),
            image)
            << hint;
    // Other hints, and the switch off, do not read the drawing's cache.
    EXPECT_TRUE(search.FindFile(CTqString(L"old/folder/SITE.png"), false, db.get(), 0).empty());
    search.SetFileNameCacheEnabled(false);
    EXPECT_TRUE(search.FindFile(CTqString(L"old/folder/SITE.png"), false, db.get(), 4).empty());
    search.SetFileNameCacheEnabled(true);

    // A hint object that is no drawing turns the drawing's cache off for the call.
    EXPECT_TRUE(search.FindFile(CTqString(L"site.png"), false, &host, 4).empty());

    // Found by the program's own search in database mode, a file is cached nowhere.
    SetWorkingDirPath(CTqString(folder.path()));
    const QString own = touch(QStringLiteral("own.png"));
    EXPECT_EQ(search.FindFile(CTqString(L"own.png"), false, db.get(), 4).toQString(), own);
    EXPECT_EQ(search.GetFileData(CTqString(L"own.png")), nullptr);
    EXPECT_TRUE(search.LookInDatabaseCache(db.get(), CTqString(L"own.png")).empty());
    SetWorkingDirPath(CTqString(L""));
}

} // namespace
