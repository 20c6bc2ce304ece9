// Raster image definitions: the image dictionary, names suggested for files, and an
// attached image that keeps its picture file and size through a DXF write and read.
#include "CoreTestSupport.h"
#include "DxfTestData.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

class RasterImageDef : public coretest::CoreTest
{
protected:
    OdDbObjectId AddDefinition(const wchar_t* path)
    {
        const OdDbObjectId dictionaryId = OdDbRasterImageDef::createImageDictionary(db.get());
        OdDbDictionaryPtr images =
            OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite).get());
        OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        definition->setSourceFileName(OdString(path));
        return images->setAt(OdDbRasterImageDef::suggestName(dictionaryId, OdString(path)),
                             definition.get());
    }
};

TEST_F(RasterImageDef, TheDictionaryIsMadeOnceAndNamesStayUnique)
{
    EXPECT_TRUE(OdDbRasterImageDef::imageDictionary(db.get()).isNull());
    EXPECT_TRUE(OdDbRasterImageDef::imageDictionary(nullptr).isNull());
    const OdDbObjectId dictionary = OdDbRasterImageDef::createImageDictionary(db.get());
    ASSERT_FALSE(dictionary.isNull());
    EXPECT_EQ(OdDbRasterImageDef::createImageDictionary(db.get()), dictionary);
    EXPECT_EQ(OdDbRasterImageDef::imageDictionary(db.get()), dictionary);

    AddDefinition(L"/pictures/site plan.png");
    AddDefinition(L"/other/site plan.jpg");
    const struct
    {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"/pictures/site plan.png", L"site plan_2"},
        {L"C:\\scans\\north.tif", L"north"},
        {L"relative.bmp", L"relative"},
        {L"/dots/.hidden", L".hidden"},
        {L"/folder/", L"image"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdDbRasterImageDef::suggestName(dictionary, OdString(c.path)), OdString(c.name))
            << OdAnsiString(OdString(c.path)).c_str();
}

TEST_F(RasterImageDef, AnAttachedImageReadsBackWithItsDefinition)
{
    const OdDbObjectId definitionId = AddDefinition(L"/pictures/photo.png");
    {
        OdDbRasterImageDefPtr definition =
            OdDbRasterImageDef::cast(definitionId.openObject(OdDb::kForWrite).get());
        definition->setSize({640, 480});
    }
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(definitionId);
    image->setImageSize({640, 480});
    ASSERT_TRUE(image->setOrientation({2, 3, 0}, {64, 0, 0}, {0, 48, 0}));
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    space->appendOdDbEntity(image.get());
    image.release();
    space.release();

    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    db->writeFile(out.get(), OdDb::kDxf, OdDb::DwgVersion(31), false, 16);
    const std::string bytes = dxftest::streamBytes(out.get());
    EXPECT_NE(bytes.find("IMAGEDEF"), std::string::npos);

    OdDbDatabasePtr back(new OdDbDatabase, kOdRxObjAttach);
    oddbReadDxf(back.get(), dxftest::streamOf(bytes).get(), nullptr);
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(back->getModelSpaceId().openObject().get());
    OdDbRasterImagePtr read;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
        if (OdDbRasterImagePtr found = OdDbRasterImage::cast(it->entity().get()); !found.isNull())
            read = found;
    ASSERT_FALSE(read.isNull());
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    read->getOrientation(origin, u, v);
    EXPECT_EQ(origin, OdGePoint3d(2, 3, 0));
    EXPECT_EQ(u, OdGeVector3d(64, 0, 0));
    EXPECT_EQ(v, OdGeVector3d(0, 48, 0));

    OdDbRasterImageDefPtr definition =
        OdDbRasterImageDef::cast(read->imageDefId().openObject().get());
    ASSERT_FALSE(definition.isNull()) << "the image's definition reads back as one";
    EXPECT_EQ(definition->sourceFileName(), OdString(L"/pictures/photo.png"));
    EXPECT_EQ(definition->size(), OdGeVector2d(640, 480));
    OdDbDictionaryPtr images =
        OdDbDictionary::cast(OdDbRasterImageDef::imageDictionary(back.get()).openObject().get());
    ASSERT_FALSE(images.isNull());
    EXPECT_EQ(images->getAt(OdString(L"photo")), read->imageDefId());
}

TEST_F(RasterImageDef, ThePictureIsReadOnceFromItsFileAndTheImageDrawsItsFrame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("red.png"));
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));

    const OdDbObjectId definitionId = AddDefinition(file.toStdWString().c_str());
    OdDbRasterImageDefPtr definition =
        OdDbRasterImageDef::cast(definitionId.openObject(OdDb::kForWrite).get());
    const OdGiRasterImagePtr picture = definition->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture->pixelWidth(), 8u);
    EXPECT_EQ(picture->image().pixelColor(3, 2), QColor(Qt::red));
    QFile::remove(file);
    EXPECT_EQ(definition->image().get(), picture.get()) << "kept while the name stays";
    definition->setSourceFileName(OdString(L"/no/such/picture.png"));
    EXPECT_TRUE(definition->image().isNull());
    definition.release();

    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(definitionId);
    image->setImageSize({8, 4});
    ASSERT_TRUE(image->setOrientation({1, 2, 0}, {8, 0, 0}, {0, 4, 0}));
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    space->appendOdDbEntity(image.get());
    const OdGeExtents3d drawn = drawnExtents(image.get());
    EXPECT_EQ(drawn.minPoint(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(drawn.maxPoint(), OdGePoint3d(9, 6, 0));
}

// A picture named relative to the drawing is found beside it (Windows separators too);
// one that cannot be found or read says why, and an address is never fetched.
TEST_F(RasterImageDef, PicturesAreFoundFromTheDrawingsFolderOrSayWhyNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("work/pics")));
    const QString work = folder.filePath(QStringLiteral("work"));
    db->setFilename(OdString((work + QStringLiteral("/drawing.dxf")).toStdWString().c_str()));
    OdStaticRxObject<OdDbHostAppServices> host;
    db->setAppServices(&host);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(work + QStringLiteral("/site.png")));
    ASSERT_TRUE(blue.save(work + QStringLiteral("/pics/plan.png")));
    QFile notes(work + QStringLiteral("/notes.png"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    notes.close();
    // A PNG of 10,000 x 10,000 pixels without its pixels: more than a picture may hold.
    QFile huge(work + QStringLiteral("/huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000027100000271008060000"
                                   "00ba4e62270000000849444154789c030000000001480689d2000000"
                                   "0049454e44ae426082"));
    huge.close();

    struct Case
    {
        QString source;
        QString found; // empty: none
        const char* reason; // nullptr: readable
    };
    const Case cases[] = {
        {QStringLiteral("site.png"), work + QStringLiteral("/site.png"), nullptr},
        {QStringLiteral("pics\\plan.png"), work + QStringLiteral("/pics/plan.png"), nullptr},
        {QStringLiteral("pics/plan.png"), work + QStringLiteral("/pics/plan.png"), nullptr},
        {work + QStringLiteral("/site.png"), work + QStringLiteral("/site.png"), nullptr},
        {QStringLiteral("/gone/elsewhere/site.png"), work + QStringLiteral("/site.png"), nullptr},
        {QStringLiteral("gone.png"), QString(), "not found"},
        {QStringLiteral("http://example.invalid/site.png"), QString(), "not found"},
        {QStringLiteral("notes.png"), work + QStringLiteral("/notes.png"), "not an image"},
        {QStringLiteral("huge.png"), work + QStringLiteral("/huge.png"), "too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source.toStdString());
        const OdDbObjectId id = AddDefinition(c.source.toStdWString().c_str());
        OdDbRasterImageDefPtr definition = OdDbRasterImageDef::cast(id.openObject().get());
        EXPECT_EQ(QString::fromWCharArray(definition->resolvedFileName().c_str()), c.found)
            << c.source.toStdString();
        const QString reason = QString::fromWCharArray(definition->unreadableReason().c_str());
        if (c.reason == nullptr)
        {
            EXPECT_TRUE(reason.isEmpty()) << c.source.toStdString() << ": " << reason.toStdString();
            EXPECT_FALSE(definition->image().isNull()) << c.source.toStdString();
        }
        else
        {
            EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
            EXPECT_TRUE(definition->image().isNull()) << c.source.toStdString();
        }
    }
    db->setAppServices(nullptr);
}

} // namespace
