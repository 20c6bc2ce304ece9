// The drawing-file lock of file records: one holder at a time, seen by every other
// record, given up on release and on destruction, never copied.

#include <Tq/CTqFileData.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QString makeFile(const QTemporaryDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return file.fileName();
}
} // namespace

TEST(FileLock, OneHolderAtATimeAndEveryOtherRecordSeesIt)
{
    QTemporaryDir folder;
    const CTqString name(makeFile(folder, QStringLiteral("a.dxf")));
    CTqFileDataPtr first = CTqFileData::Create(name);
    CTqFileDataPtr second = CTqFileData::Create(name);

    EXPECT_FALSE(second->IsLockedByOther());
    ASSERT_TRUE(first->Lock(true));
    EXPECT_TRUE(first->Lock(true)); // already held
    EXPECT_TRUE(first->IsLockedByThis());
    EXPECT_FALSE(first->IsLockedByOther());
    EXPECT_TRUE(second->IsLockedByOther());
    EXPECT_FALSE(second->Lock(true));
    EXPECT_FALSE(second->IsLockedByThis());

    first->Lock(false);
    EXPECT_FALSE(first->IsLockedByThis());
    EXPECT_FALSE(second->IsLockedByOther());
    EXPECT_TRUE(second->Lock(true));
}

TEST(FileLock, DestructionReleasesAndCopiesHoldNoLock)
{
    QTemporaryDir folder;
    const CTqString name(makeFile(folder, QStringLiteral("a.dxf")));
    CTqFileDataPtr probe = CTqFileData::Create(name);
    {
        CTqFileDataPtr holder = CTqFileData::Create(name);
        ASSERT_TRUE(holder->Lock(true));
        CTqFileDataPtr copy = CTqFileData::Create(CTqString(L""));
        copy->copyFrom(holder.get());
        EXPECT_FALSE(copy->IsLockedByThis());
        EXPECT_TRUE(copy->IsLockedByOther());
    }
    EXPECT_FALSE(probe->IsLockedByOther());
}

TEST(FileLock, MissingOrUnnamedFilesCannotBeLocked)
{
    QTemporaryDir folder;
    CTqFileDataPtr missing = CTqFileData::Create(CTqString(folder.filePath("none.dxf")));
    EXPECT_FALSE(missing->Lock(true));
    EXPECT_FALSE(missing->IsLockedByOther());
    CTqFileDataPtr unnamed = CTqFileData::Create(CTqString(L""));
    EXPECT_FALSE(unnamed->Lock(true));
    EXPECT_TRUE(unnamed->Lock(false));
}
