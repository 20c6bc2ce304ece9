// "_EDITIMAGE _Attach": a picture file attached as a raster image at the point, scale
// and rotation given, one definition per file in the image dictionary, and files that
// are no pictures refused before anything is asked or added.

#include "CommandTestSupport.h"

#include "TqEditImageCommand.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdDb/OdEdCancel.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <numbers>

using namespace commandtest;

namespace
{

class EditImage : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        picture = folder.filePath(QStringLiteral("plan.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture));
    }
    static Answer File(const QString& path) { return Text(path.toStdWString().c_str()); }
    std::vector<OdDbRasterImagePtr> Images()
    {
        std::vector<OdDbRasterImagePtr> images;
        for (const OdDbEntityPtr& entity : Entities())
            if (OdDbRasterImagePtr image = OdDbRasterImage::cast(entity.get()); !image.isNull())
                images.push_back(image);
        return images;
    }
    std::vector<std::pair<OdString, OdDbObjectId>> Definitions()
    {
        OdDbDictionaryPtr images = OdDbDictionary::cast(
            OdDbRasterImageDef::imageDictionary(document.drawing.get()).openObject().get());
        return images.isNull() ? std::vector<std::pair<OdString, OdDbObjectId>>()
                               : images->entries();
    }

    QTemporaryDir folder;
    QString picture;
    OdStaticRxObject<CTqEditImageCommand> command;
};

TEST_F(EditImage, AttachPlacesThePictureOneUnitWideTimesTheScale)
{
    const double quarter = std::numbers::pi / 2;
    const struct
    {
        const char* name;
        Answer option;
        double scale;
        double rotation;
        OdGeVector3d u;
        OdGeVector3d v;
    } cases[] = {
        {"keyword", Keyword(L"_Attach"), 10, 0, {10, 0, 0}, {0, 5, 0}},
        {"Enter takes Attach", Text(L""), 1, 0, {1, 0, 0}, {0, 0.5, 0}},
        {"turned a quarter", Keyword(L"_Attach"), 4, quarter, {0, 4, 0}, {-2, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Queue({c.option, File(picture), At(2, 3), Number(c.scale), Number(c.rotation)});
        command.execute(&document);
        const std::vector<OdDbRasterImagePtr> images = Images();
        ASSERT_EQ(images.size(), 1u);
        OdGePoint3d origin;
        OdGeVector3d u;
        OdGeVector3d v;
        images[0]->getOrientation(origin, u, v);
        EXPECT_EQ(origin, OdGePoint3d(2, 3, 0));
        EXPECT_TRUE(u.isEqualTo(c.u, OdGeTol(1e-9))) << u.x << "," << u.y;
        EXPECT_TRUE(v.isEqualTo(c.v, OdGeTol(1e-9))) << v.x << "," << v.y;
        EXPECT_EQ(images[0]->imageSize(), OdGeVector2d(40, 20));
        OdDbRasterImageDefPtr definition =
            OdDbRasterImageDef::cast(images[0]->imageDefId().openObject().get());
        ASSERT_FALSE(definition.isNull());
        EXPECT_EQ(definition->sourceFileName(), OdString(picture.toStdWString().c_str()));
        EXPECT_EQ(definition->size(), OdGeVector2d(40, 20));
        EXPECT_EQ(io().prompts[1], CTqString(L"Enter image file name"));
    }
}

TEST_F(EditImage, TheSameFileSharesOneDefinition)
{
    Queue({Keyword(L"_Attach"), File(picture), At(0, 0), Number(1), Number(0)});
    command.execute(&document);
    // A relative name of the same file finds the same definition.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    Queue({Keyword(L"_Attach"), Text(L"plan.png"), At(5, 0), Number(2), Number(0)});
    command.execute(&document);
    QDir::setCurrent(before);
    const std::vector<OdDbRasterImagePtr> images = Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->imageDefId(), images[1]->imageDefId());
    ASSERT_EQ(Definitions().size(), 1u);
    EXPECT_EQ(Definitions()[0].first, OdString(L"plan"));
}

TEST_F(EditImage, FilesThatAreNoPicturesAttachNothing)
{
    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    for (const QString& path : {text, missing, QString()})
    {
        SCOPED_TRACE(path.toStdString());
        Fresh();
        Queue({Keyword(L"_Attach"), File(path)});
        command.execute(&document);
        EXPECT_TRUE(Images().empty());
        EXPECT_TRUE(Definitions().empty());
        EXPECT_TRUE(Wrote("Cannot read the image file"));
        EXPECT_EQ(io().prompts.size(), 2u) << "no point, scale or rotation asked";
    }
}

TEST_F(EditImage, ACancelledPromptLeavesTheDrawingAsItWas)
{
    Queue({Keyword(L"_Attach"), File(picture), At(0, 0), Cancel()});
    EXPECT_THROW(command.execute(&document), OdEdCancel);
    EXPECT_TRUE(Images().empty());
    EXPECT_TRUE(Definitions().empty());
}

} // namespace
