// The input/output component: the DWF library opened once from the module folder,
// tried again after it was missing, reopened after Unload; no reader or writer for
// the older format and SHP.

#include "DocumentsTestSupport.h"

#include "documents/TqIOImpl.h"

#include <StandIn/CallLog.h>

#include <OdRoot/OdRxDynamicLinker.h>

#include <QDir>

using namespace documentstest;

namespace
{

// Exercises CTqIOImpl with a DWF library that the test can take away. The fixture copies the built
// library into a folder of its own and points TQ_MODULE_PATH there, so a test may delete or
// restore the copy between calls. Successful opens are counted from the linker's lines in the call
// log, and requests that reached the library from its own "dwfio" log. SetUp has to find the built
// library before it overrides the variable, and TearDown unloads before it restores it.
const char kLibrary[] = "libTQDWFIO.so";

// A module folder of the test's own holding a copy of the DWF library, so that the
// test can take the library away.
class IOTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        m_savedPath = qgetenv("TQ_MODULE_PATH");
        // The variable is a colon-separated list. Empty entries are skipped because QDir takes an
        // empty path as the current directory; with several matches the last one wins.
        for (const QString& dir : QString::fromLocal8Bit(m_savedPath).split(QLatin1Char(':')))
        {
            if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(kLibrary)))
                m_built = QDir(dir).filePath(kLibrary);
        }
        ASSERT_FALSE(m_built.isEmpty()) << "TQ_MODULE_PATH must name the build's module folder";
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("modules"))));
        qputenv("TQ_MODULE_PATH", QFile::encodeName(path(QStringLiteral("modules"))));
        install();
        // Cleared last, so that opens() starts from zero.
        standin::CallLog::clear();
    }
    void TearDown() override
    {
        io.Unload();
        qputenv("TQ_MODULE_PATH", m_savedPath);
        DocumentsFixture::TearDown();
    }

    // QFile::copy does not overwrite, so a second install() succeeds only after remove().
    void install() { ASSERT_TRUE(QFile::copy(m_built, library())); }
    void remove() { ASSERT_TRUE(QFile::remove(library())); }
    QString library() const { return path(QStringLiteral("modules/")) + kLibrary; }

    static int opens()
    {
        int count = 0;
        // A failed attempt has no "ok" line and is not counted; peek leaves the log in place for
        // later checks.
        for (const std::string& line : standin::CallLog::peek("odroot"))
            count += line == "linker: loadLibrary libTQDWFIO.so ok" ? 1 : 0;
        return count;
    }

    CTqIOImpl io;

private:
    QByteArray m_savedPath;
    QString m_built;
};

} // namespace

TEST_F(IOTest, TwoDwfReadsOpenTheLibraryOnceAndReportUnsupported)
{
    EXPECT_TRUE(io.ReadDWFFile(CTqString(path(QStringLiteral("a.dwf")))).isNull());
    EXPECT_TRUE(io.ReadDWFFile(CTqString(path(QStringLiteral("b.dwf")))).isNull());
    EXPECT_EQ(opens(), 1);
    // Both reads got as far as the library, although each returned null.
    EXPECT_EQ(standin::CallLog::peek("dwfio").size(), 2u);
    EXPECT_FALSE(io.WriteDWFFile(host.createDatabase(true), CTqString(path("c.dwf"))));
    EXPECT_EQ(opens(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("c.dwf"))));
}

TEST_F(IOTest, AMissingLibraryGivesNullAndALaterCallTriesAgain)
{
    remove();
    EXPECT_TRUE(io.ReadDWFFile(CTqString(path(QStringLiteral("a.dwf")))).isNull());
    EXPECT_FALSE(io.LoadDWF());
    EXPECT_FALSE(io.WriteDWFFile(host.createDatabase(true), CTqString(path("c.dwf"))));
    // Three calls needed the library, and none of them opened it.
    EXPECT_EQ(opens(), 0);
    EXPECT_TRUE(standin::CallLog::peek("dwfio").empty());

    install();
    EXPECT_TRUE(io.LoadDWF());
    EXPECT_EQ(opens(), 1);
}

TEST_F(IOTest, AfterUnloadTheNextReadOpensTheLibraryAgain)
{
    ASSERT_TRUE(io.LoadDWF());
    io.Unload();
    io.Unload(); // a second Unload closes nothing
    io.ReadDWFFile(CTqString(path(QStringLiteral("a.dwf"))));
    std::string log;
    for (const std::string& line : standin::CallLog::peek("odroot"))
        log += line + "\n";
    // One open comes from LoadDWF, the other from the read after Unload.
    EXPECT_EQ(opens(), 2) << log;
}

TEST_F(IOTest, TheOlderFormatAndShpHaveNoReaderOrWriter)
{
    CTqFileData::QvxVersion version = CTqFileData::kQvxVersion14;
    // The version is passed by reference; a read that gives null must leave the caller's value
    // alone.
    EXPECT_TRUE(io.ReadQVXFile(CTqString(path(QStringLiteral("a.qvx"))), version).isNull());
    EXPECT_EQ(version, CTqFileData::kQvxVersion14);
    EXPECT_TRUE(io.ReadSHPFile(CTqString(path(QStringLiteral("a.shp")))).isNull());
    EXPECT_TRUE(io.LoadQVX());
    EXPECT_TRUE(io.LoadSHP());
    EXPECT_FALSE(io.WriteQVXFile(host.createDatabase(true), CTqString(path("a.qvx")), version));
    EXPECT_FALSE(io.WriteSHPFile(host.createDatabase(true), CTqString(path("a.shp"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.qvx"))));
}
