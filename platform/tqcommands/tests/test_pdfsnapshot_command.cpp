// PDFSNAPSHOT: a rendered page handed to the host's snapshot conversion as padded
// blue-green-red rows with the underlay settings asked for, the converted picture
// written beside the page, and pages or conversions that are missing refused.

#include "CommandTestSupport.h"

#include "TqPdfSnapshotCommand.h"

#include <OdDb/OdDbPdfSnapshotPE.h>
#include <OdDb/OdDbUnderlayDefinition.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QImage>
#include <QTemporaryDir>

#include <vector>

using namespace commandtest;

namespace
{
// Records what it is handed and makes every pixel opaque blue.
class PdfSnapshotRecorder : public OdDbPdfSnapshotPE
{
public:
    void addRef() override {}
    void release() override {}
    int ConvertPdfSnapshot(OdArray<OdUInt8>& pixels, int width, int height, unsigned int,
                           OdSmartPtr<OdGiRasterImage>& image,
                           const OdDbUnderlayDrawContext& context) override
    {
        received.assign(pixels.begin(), pixels.end());
        receivedWidth = width;
        receivedHeight = height;
        adjusted = context.adjustColorForBackground;
        monochrome = context.monochrome;
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(qRgba(0, 0, 255, 255));
        image = OdRxObjectImpl<OdGiRasterImage>::createObject();
        image->setImage(picture);
        return 0;
    }
    std::vector<OdUInt8> received;
    int receivedWidth = 0;
    int receivedHeight = 0;
    bool adjusted = false;
    bool monochrome = false;
};

class PdfSnapshotCommandTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        page = folder.filePath(QStringLiteral("page-1.png"));
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(10, 20, 30));
        image.setPixel(1, 0, qRgb(40, 50, 60));
        ASSERT_TRUE(image.save(page));
    }
    void TearDown() override
    {
        OdDbUnderlayDefinition::desc()->delX(OdDbPdfSnapshotPE::desc());
        CommandTest::TearDown();
    }
    void Register() { OdDbUnderlayDefinition::desc()->addX(OdDbPdfSnapshotPE::desc(), &recorder); }

    QTemporaryDir folder;
    QString page;
    PdfSnapshotRecorder recorder;
    OdStaticRxObject<CTqPdfSnapshotCommand> command;
};

TEST_F(PdfSnapshotCommandTest, ThePageGoesToTheConversionAsPaddedRowsAndTheResultIsWritten)
{
    Register();
    Queue({Text(page.toStdWString().c_str()), Keyword(L"_No"), Keyword(L"_Yes")});
    command.execute(&document);
    EXPECT_EQ(recorder.receivedWidth, 2);
    EXPECT_EQ(recorder.receivedHeight, 1);
    EXPECT_EQ(recorder.received, (std::vector<OdUInt8>{30, 20, 10, 60, 50, 40, 0, 0}));
    EXPECT_FALSE(recorder.adjusted);
    EXPECT_TRUE(recorder.monochrome);
    const QImage written(folder.filePath(QStringLiteral("page-1-snapshot.png")));
    ASSERT_EQ(written.size(), QSize(2, 1));
    EXPECT_EQ(written.pixel(1, 0), qRgba(0, 0, 255, 255));
    EXPECT_TRUE(Wrote("Converted page written to"));
}

TEST_F(PdfSnapshotCommandTest, MissingPagesAndAMissingConversionAreReported)
{
    Queue({Text(folder.filePath(QStringLiteral("none.png")).toStdWString().c_str())});
    command.execute(&document);
    EXPECT_TRUE(Wrote("Unable to read the page image"));

    Fresh();
    Queue({Text(page.toStdWString().c_str()), Enter(), Enter()});
    command.execute(&document);
    EXPECT_TRUE(Wrote("No PDF snapshot conversion is registered."));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("page-1-snapshot.png"))));
}
} // namespace
