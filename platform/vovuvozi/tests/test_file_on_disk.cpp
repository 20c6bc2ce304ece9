// A file record notices another program's write to its file since the record read or
// wrote it, and that file's going (deleted, its folder removed or unmounted); a lock
// that names its holder is told by whom it is held.

#include <Tq/CTqFileData.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace
{
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Sets the file's modification time to the given second.
void setTime(const QString& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}
} // namespace

TEST(FileOnDisk, AnotherProgramsWriteIsNoticedAndNothingElse)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString& file, const QString& folder)> meanwhile;
        bool changed;
        bool gone = false;
    };
    const Case cases[] = {
        {"nothing happens", [](const QString&, const QString&) {}, false},
        {"read again by someone",
         [](const QString& file, const QString&)
         {
             QFile reader(file);
             ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
             reader.readAll();
         },
         false},
        {"rewritten in place, other size",
         [](const QString& file, const QString&) { writeFile(file, "longer content"); }, true},
        {"rewritten in place, same size, later time",
         [](const QString& file, const QString&)
         {
             writeFile(file, "other");
             setTime(file, 2000000000);
         },
         true},
        {"replaced by another file of the same size and time",
         [](const QString& file, const QString& folder)
         {
             const QString other = folder + QStringLiteral("/other.dxf");
             writeFile(other, "first");
             setTime(other, 1000000000);
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                                QFile::encodeName(file).constData()),
                       0);
         },
         true},
        {"removed: nothing there to lose",
         [](const QString& file, const QString&) { ASSERT_TRUE(QFile::remove(file)); }, false,
         true},
        {"its folder removed",
         [](const QString&, const QString& folder)
         { ASSERT_TRUE(QDir(folder + QStringLiteral("/share")).removeRecursively()); },
         false, true},
        {"its folder removed and made again empty (a share's mount point)",
         [](const QString&, const QString& folder)
         {
             ASSERT_TRUE(QDir(folder + QStringLiteral("/share")).removeRecursively());
             ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("share")));
         },
         false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("share")));
        const QString file = folder.filePath(QStringLiteral("share/plan.dxf"));
        writeFile(file, "first");
        setTime(file, 1000000000);
        CTqFileDataPtr record = CTqFileData::Create(CTqString(file));
        record->NoteFileOnDisk();
        EXPECT_FALSE(record->IsChangedOnDisk());
        EXPECT_FALSE(record->IsGoneFromDisk());
        c.meanwhile(file, folder.path());
        EXPECT_EQ(record->IsChangedOnDisk(), c.changed);
        EXPECT_EQ(record->IsGoneFromDisk(), c.gone);
        // A copy of the record knows the same state.
        CTqFileDataPtr copy = CTqFileData::Create(CTqString(L""));
        copy->copyFrom(record.get());
        EXPECT_EQ(copy->IsChangedOnDisk(), c.changed);
        EXPECT_EQ(copy->IsGoneFromDisk(), c.gone);
    }
}

TEST(FileOnDisk, NothingNotedOrANewNameIsNeverChanged)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.dxf"));
    const QString other = folder.filePath(QStringLiteral("other.dxf"));
    writeFile(file, "first");
    writeFile(other, "other");
    CTqFileDataPtr record = CTqFileData::Create(CTqString(file));
    writeFile(file, "written before anything was noted");
    EXPECT_FALSE(record->IsChangedOnDisk());
    // A drawing never read from its file has no file to lose.
    CTqFileDataPtr unread =
        CTqFileData::Create(CTqString(folder.filePath(QStringLiteral("new.dxf"))));
    EXPECT_FALSE(unread->IsGoneFromDisk());

    record->NoteFileOnDisk();
    record->SetFileName(CTqString(other));
    writeFile(other, "another program's");
    EXPECT_FALSE(record->IsChangedOnDisk());
}

// The state is taken from the descriptor the record's owner wrote through, not from
// whatever the name shows at that moment.
TEST(FileOnDisk, NotedFromTheDescriptorWritten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.dxf"));
    writeFile(file, "first");
    const int written = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(written, 0);
    writeFile(folder.filePath(QStringLiteral("other.dxf")), "other");
    ASSERT_EQ(::rename(QFile::encodeName(folder.filePath(QStringLiteral("other.dxf"))).constData(),
                       QFile::encodeName(file).constData()),
              0);
    CTqFileDataPtr record = CTqFileData::Create(CTqString(file));
    record->NoteFileOnDisk(written);
    ::close(written);
    EXPECT_TRUE(record->IsChangedOnDisk());
}

// A record lock of another owner names its process; a record's own kind of lock names
// nobody.
TEST(FileOnDisk, ALockThatNamesItsHolderIsToldByWhom)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.dxf"));
    writeFile(file, "x");
    CTqFileDataPtr probe = CTqFileData::Create(CTqString(file));

    CTqFileDataPtr holder = CTqFileData::Create(CTqString(file));
    ASSERT_TRUE(holder->Lock(true));
    long who = -5;
    EXPECT_TRUE(probe->IsLockedByOther(&who));
    EXPECT_EQ(who, 0);
    holder->Lock(false);

    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    struct flock region = {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(descriptor, F_SETLK, &region), 0);
    EXPECT_TRUE(probe->IsLockedByOther(&who));
    EXPECT_EQ(who, long(::getpid()));
    ::close(descriptor);
    EXPECT_FALSE(probe->IsLockedByOther(&who));
    EXPECT_EQ(who, 0);
}
