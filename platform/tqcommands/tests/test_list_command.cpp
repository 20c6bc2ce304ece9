// LIST: each chosen object's kind, layer and, for curves, length; a whole ellipse is
// measured by the geometry hook when one is installed.

#include "CommandTestSupport.h"

#include "TqListCommand.h"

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

} // namespace
