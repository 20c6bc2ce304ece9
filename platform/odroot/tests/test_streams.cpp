/*
 * Runs the stream classes through writing, seeking and reading back, over growing memory, a
 * caller's fixed block and files. It then checks the file functions, GUIDs and messages of the
 * default system services. Errors arrive as OdError exceptions, which errorOf turns into result
 * codes so they can be compared in one line. File tests work in a temporary directory, and a
 * writer is closed by leaving its scope before the file is read or measured.
 */
#include <OdRoot/OdError.h>
#include <OdRoot/OdFlatMemStream.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRdFileBuf.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/OdWrFileBuf.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
OdString pathIn(const QTemporaryDir& dir, const char* name)
{
    // A named variable, because the pointer from c_str is valid only while the wide string lives.
    const std::wstring wide = dir.filePath(QString::fromLatin1(name)).toStdWString();
    return OdString(wide.c_str());
}

// Gives eOk if f returns normally. Exceptions other than OdError pass through and fail the test.
template <class F> OdResult errorOf(F f)
{
    try
    {
        f();
    }
    catch (const OdError& e)
    {
        return e.code();
    }
    return eOk;
}

TEST(Streams, MemoryStreamGrowsAndReadsBack)
{
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes("abcdef", 6);
    stream->putByte('g');
    EXPECT_EQ(stream->length(), 7u);
    EXPECT_TRUE(stream->isEof());
    // With 7 bytes, three back from the end is position 4, which holds 'e'.
    stream->seek(-3, OdDb::kSeekFromEnd);
    EXPECT_EQ(stream->getByte(), 'e');
    stream->rewind();
    // Eight zeroed bytes for seven characters leave the last one as terminator for the string
    // comparison.
    char buffer[8] = {};
    stream->getBytes(buffer, 7);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(errorOf([&] { stream->getByte(); }), eEndOfFile);
    EXPECT_EQ(errorOf([&] { stream->seek(1, OdDb::kSeekFromEnd); }), eInvalidInput);
}

TEST(Streams, FlatStreamStaysOnTheCallersBlock)
{
    unsigned char block[4] = {9, 9, 9, 9};
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(block, sizeof block);
    stream->putByte(1);
    stream->putBytes("\x02\x03", 2);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[2], 3);
    // Three of the four bytes are used, so a write of two cannot fit. It must fail as a whole: the
    // last byte still being 9 shows that nothing was written in part.
    EXPECT_EQ(errorOf([&] { stream->putBytes("\x04\x05", 2); }), eEndOfFile)
        << "the block never grows";
    EXPECT_EQ(block[3], 9);
    stream->rewind();
    EXPECT_EQ(stream->getByte(), 1);
}

TEST(Streams, FilesWriteAndReadBack)
{
    // Declared before the streams, so it is destroyed after them and the directory is removed once
    // the files are closed.
    QTemporaryDir dir;
    const OdString path = pathIn(dir, "data.bin");
    {
        OdWrFileBufPtr out = OdWrFileBuf::createObject(path);
        out->putBytes("hello", 5);
        EXPECT_EQ(out->fileName(), path);
    }
    OdRdFileBufPtr in = OdRdFileBuf::createObject(path);
    EXPECT_EQ(in->length(), 5u);
    char buffer[6] = {};
    in->getBytes(buffer, 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_TRUE(in->isEof());
    EXPECT_EQ(errorOf([&] { in->getByte(); }), eEndOfFile);

    OdMemoryStreamPtr copy = OdMemoryStream::createNew();
    // The end position is exclusive: 1 to 4 of "hello" copies "ell", three bytes.
    in->copyDataTo(copy, 1, 4);
    EXPECT_EQ(copy->length(), 3u);
    copy->rewind();
    EXPECT_EQ(copy->getByte(), 'e');

    EXPECT_EQ(errorOf(
                  [&] {
                      OdWrFileBuf::createObject(path, Oda::kShareDenyNo, Oda::kFileWrite,
                                                Oda::kCreateNew);
                  }),
              eCantOpenFile)
        << "create-new on an existing file";
    EXPECT_EQ(errorOf(
                  [&]
                  {
                      // Open-existing must not create the file, the opposite of the create-new
                      // case above.
                      OdWrFileBuf::createObject(pathIn(dir, "none.bin"), Oda::kShareDenyNo,
                                                Oda::kFileWrite, Oda::kOpenExisting);
                  }),
              eCantOpenFile);
}

TEST(Streams, MissingFileRaisesCantOpenFileWithItsPath)
{
    QTemporaryDir dir;
    const OdString missing = pathIn(dir, "missing.dxf");
    try
    {
        OdRdFileBuf::createObject(missing);
        FAIL() << "opened a missing file";
    }
    catch (const OdError_CantOpenFile& e)
    {
        EXPECT_EQ(e.code(), eCantOpenFile);
        EXPECT_EQ(e.fileName(), missing);
    }
}

TEST(Streams, ServiceDefaultsForFiles)
{
    QTemporaryDir dir;
    OdStaticRxObject<OdRxSystemServices> services;
    const OdString path = pathIn(dir, "f.txt");
    // Before the file exists, size and time are reported as -1 and access as false, without an
    // exception.
    EXPECT_EQ(services.getFileSize(path), -1);
    EXPECT_EQ(services.getFileMTime(path), -1);
    EXPECT_FALSE(services.accessFile(path, 0));
    {
        OdStreamBufPtr out =
            services.createFile(path, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
        out->putBytes("abc", 3);
    }
    EXPECT_EQ(services.getFileSize(path), 3);
    EXPECT_GT(services.getFileMTime(path), 0);
    EXPECT_TRUE(services.accessFile(path, int(Oda::kFileRead)));
    EXPECT_EQ(services.createFile(path)->length(), 3u);
    EXPECT_EQ(errorOf([&] { services.createFile(OdString()); }), eNoFileName);
    EXPECT_EQ(services.initModelerLibrary(), eNotImplementedYet);

    const OdString guid = services.createGuid();
    // 32 hex digits, 4 hyphens and 2 braces make 38. The version digit opens the third group, at
    // index 1 + 8 + 1 + 4 + 1 = 15.
    EXPECT_EQ(guid.getLength(), 38);
    EXPECT_EQ(guid[0], L'{');
    EXPECT_EQ(guid[15], L'4') << "version-4 GUID";
    EXPECT_NE(services.createGuid(), guid);
    EXPECT_EQ(services.formatMsg(478, L"ANGBASE"), OdString(L"System Variable \"ANGBASE\""));
}
} // namespace
