// LIST: each chosen object's kind, layer and, for curves, length; a whole ellipse is
// measured by the geometry hook when one is installed.

#include "CommandTestSupport.h"

#include "TqListCommand.h"

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbLine.h>
#include <OdGe/CTqGeExtension.h>

using namespace commandtest;

namespace
{

// Answers a fixed perimeter for whole ellipses.
class ListCommandPerimeter : public CTqGeExtension
{
public:
    double ellipsePerimeter(const OdGeEllipArc3d&) override { return 42.0; }
};

class ListCommand : public CommandTest
{
protected:
    OdDbObjectId append(OdDbEntity* entity)
    {
        return AddToModelSpace(document.drawing, entity);
    }
};

TEST_F(ListCommand, KindLayerAndLengthOfEachObject)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(3, 4, 0));
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
    io().selected.push_back(append(line.get()));
    io().selected.push_back(append(ellipse.get()));

    ListCommandPerimeter hook;
    SetTqGeExtension(&hook);
    OdStaticRxObject<CTqListCommand>().execute(&document);
    SetTqGeExtension(nullptr);

    ASSERT_EQ(io().written.size(), 2u);
    EXPECT_EQ(io().written[0].toQString(),
              QStringLiteral("\nLINE  Layer: \"0\"\n    Length = 5.0000"));
    EXPECT_EQ(io().written[1].toQString(),
              QStringLiteral("\nELLIPSE  Layer: \"0\"\n    Length = 42.0000"));
}

// Lengths are written as the drawing's units say; an insert names its block.
TEST_F(ListCommand, LengthsFollowTheDrawingsUnitsAndInsertsNameTheirBlock)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(18, 0, 0));
    const OdDbObjectId lineId = append(line.get());
    io().GetUnitsFormatter()->SetDatabase(document.drawing.get());
    struct Case
    {
        short lunits;
        short luprec;
        const char* length;
    };
    for (const Case& c : {Case{2, 4, "18.0000"}, Case{2, 1, "18.0"}, Case{1, 2, "1.80E+01"},
                          Case{4, 2, "1'-6\""}, Case{3, 2, "1'-6.00\""}})
    {
        document.drawing->setLUNITS(c.lunits);
        document.drawing->setLUPREC(c.luprec);
        io().written.clear();
        io().selected.clear();
        io().selected.push_back(lineId);
        OdStaticRxObject<CTqListCommand>().execute(&document);
        ASSERT_EQ(io().written.size(), 1u);
        EXPECT_EQ(io().written[0].toQString().toStdString(),
                  (QStringLiteral("\nLINE  Layer: \"0\"\n    Length = ") + QLatin1String(c.length))
                      .toStdString())
            << c.lunits << "/" << c.luprec;
    }

    const OdDbBlockTablePtr blocks = OdDbBlockTable::cast(
        document.drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    const OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
    door->setName(OdString(L"DOOR"));
    const OdDbObjectId doorId = blocks->add(door.get());
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(doorId);
    io().written.clear();
    io().selected.clear();
    io().selected.push_back(append(insert.get()));
    OdStaticRxObject<CTqListCommand>().execute(&document);
    ASSERT_EQ(io().written.size(), 1u);
    EXPECT_TRUE(io().written[0].toQString().contains(QStringLiteral("Block name: \"DOOR\"")))
        << io().written[0].toQString().toStdString();
}

} // namespace
