// Image libraries in memory: images added from readable files under a type, found
// again without regard to case, removed, and the refusals.

#include <TqImages/CTqImages.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace
{
TEST(TqImagesTest, AddedImagesAreFoundAndRemoved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::wstring file = (folder.path() + "/door.png").toStdWString();
    std::ofstream(folder.filePath("door.png").toStdString()) << "png";
    CTqImages images;
    EXPECT_EQ(images.ZVLB_GetImageType(L"parts", L"door"), 0);
    EXPECT_EQ(images.ZVLB_AddImageLib(L"parts", L"door", file.c_str(), 3), 5100);
    EXPECT_EQ(images.ZVLB_GetImageType(L"PARTS", L"Door"), 3);
    EXPECT_EQ(images.ZVLB_GetImageType(L"other", L"door"), 0);
    EXPECT_EQ(images.ZVLB_AddImageLib(L"parts", L"DOOR", file.c_str(), 5), 5100) << "replaces";
    EXPECT_EQ(images.ZVLB_GetImageType(L"parts", L"door"), 5);
    EXPECT_EQ(images.ZVLB_DelImageLib(L"Parts", L"door"), 5100);
    EXPECT_EQ(images.ZVLB_GetImageType(L"parts", L"door"), 0);
    EXPECT_EQ(images.ZVLB_DelImageLib(L"parts", L"door"), -5001);
}

TEST(TqImagesTest, RefusedAdditions)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ofstream(folder.filePath("a.bmp").toStdString()) << "bmp";
    const std::wstring file = folder.filePath("a.bmp").toStdWString();
    const std::wstring missing = folder.filePath("missing.bmp").toStdWString();
    const std::wstring dir = folder.path().toStdWString();
    const struct
    {
        const char* what;
        const wchar_t* library;
        const wchar_t* image;
        const wchar_t* file;
        unsigned short type;
    } cases[] = {
        {"no library", nullptr, L"a", file.c_str(), 1}, {"empty library", L"", L"a", file.c_str(), 1},
        {"no image", L"lib", nullptr, file.c_str(), 1}, {"no file", L"lib", L"a", nullptr, 1},
        {"missing file", L"lib", L"a", missing.c_str(), 1}, {"a folder", L"lib", L"a", dir.c_str(), 1},
        {"type 0", L"lib", L"a", file.c_str(), 0},
    };
    CTqImages images;
    for (const auto& c : cases)
        EXPECT_EQ(images.ZVLB_AddImageLib(c.library, c.image, c.file, c.type), -5001) << c.what;
    EXPECT_EQ(images.ZVLB_GetImageType(L"lib", L"a"), 0);
    EXPECT_EQ(images.ZVLB_DelImageLib(nullptr, nullptr), -5001);
}
} // namespace
