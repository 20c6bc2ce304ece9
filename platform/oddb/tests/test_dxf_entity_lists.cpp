// The groups an entity's list (its DXF output to a bag filer) carries although the
// entity does not store them, as a drawing file has the entity write them: the widths
// and bulge of every light polyline vertex, a text's alignment point and vertical
// alignment, an attribute's field length and vertical alignment, a 2D vertex's widths,
// bulge and flags, a multi-line text's style, direction and actual size, a dimension's
// measurement. What the entity stores keeps its value and its place.
#include "CoreTestSupport.h"

#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbAlignedDimension.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGeMatrix3d.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using coretest::CoreTest;
using coretest::ListFiler;

namespace
{

class DxfEntityLists : public CoreTest
{
protected:
    // The items of the list after the marker's occurrence, up to the next marker.
    static std::vector<OdDbDxfItem> sectionOf(const OdDbObject& object, const OdChar* marker, int occurrence = 0)
    {
        // The list is taken afresh from the entity on each call, so a test that changes the entity
        // and calls again sees the new state.
        OdSmartPtr<ListFiler> out = ListFiler::create();
        object.dxfOutFields(out.get());
        std::vector<OdDbDxfItem> section;
        // Counting starts at -1 so that the first section with the marker is number 0. A text's
        // two AcDbText sections are then occurrences 0 and 1.
        int seen = -1;
        bool inside = false;
        for (const OdDbDxfItem& item : out->items)
        {
            if (item.code() == 100)
            {
                // The count goes up only when the text matches, because && stops before ++seen
                // otherwise. Any other marker, or a further one of the same text, sets the flag to
                // false and so ends the section.
                inside = item.text() == marker && ++seen == occurrence;
                continue;
            }
            if (inside)
                section.push_back(item);
        }
        // Empty when the marker does not occur often enough, so a wrong marker shows up as a
        // mismatch of codes.
        return section;
    }

    static std::vector<int> codesOf(const std::vector<OdDbDxfItem>& items)
    {
        std::vector<int> codes;
        for (const OdDbDxfItem& item : items)
            codes.push_back(item.code());
        return codes;
    }

    // Gives the first item with the code, or null when there is none. The pointer leads into the
    // vector passed in and is valid only as long as that vector lives.
    static const OdDbDxfItem* find(const std::vector<OdDbDxfItem>& items, int code)
    {
        for (const OdDbDxfItem& item : items)
            if (item.code() == code)
                return &item;
        return nullptr;
    }
};

OdDbObjectPtr lightPolyline(std::initializer_list<OdDbDxfItem> vertexItems)
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    OdDbDxfItems items = {OdDbDxfItem(100, OdString(L"AcDbEntity")), OdDbDxfItem(8, OdString(L"0")),
                          OdDbDxfItem(100, OdString(L"AcDbPolyline")), OdDbDxfItem(90, OdInt64(3)),
                          OdDbDxfItem(70, OdInt64(0))};
    for (const OdDbDxfItem& item : vertexItems)
        items.push_back(item);
    // Replaces the whole list, including what the constructor put there, so the entity stores just
    // these groups in just this order.
    polyline->itemsForUpdate() = items;
    return polyline;
}

TEST_F(DxfEntityLists, GroupsOfEachKindInFileOrder)
{
    // The entity is made by a function, so each is built only when the loop reaches its case. The
    // occurrence tells apart sections that share a marker.
    struct Case
    {
        const char* what;
        std::function<OdDbObjectPtr()> make;
        const OdChar* marker;
        int occurrence;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"light polyline, bare vertices",
         [] { return lightPolyline({OdDbDxfItem(10, 0.0, 0.0), OdDbDxfItem(10, 1.0, 0.0)}); },
         L"AcDbPolyline", 0, {90, 70, 43, 38, 39, 10, 40, 41, 42, 10, 40, 41, 42, 210}},
        {"light polyline, stored groups keep their place and identifier",
         [] {
             // The first vertex stores only 42, so 40 and 41 go in before it. The second stores 91
             // and 41: 91 stays first, 40 goes in ahead of 41 and 42 after it. The third has all
             // three widths and bulge groups and gains nothing, and its 91 stays last.
             return lightPolyline({OdDbDxfItem(10, 0.0, 0.0), OdDbDxfItem(42, 0.5), OdDbDxfItem(10, 1.0, 0.0),
                                   OdDbDxfItem(91, OdInt64(7)), OdDbDxfItem(41, 2.0), OdDbDxfItem(10, 1.0, 1.0),
                                   OdDbDxfItem(40, 1.0), OdDbDxfItem(41, 1.0), OdDbDxfItem(42, 0.0),
                                   OdDbDxfItem(91, OdInt64(8))});
         },
         L"AcDbPolyline", 0, {90, 70, 43, 38, 39, 10, 40, 41, 42, 10, 91, 40, 41, 42, 10, 40, 41, 42, 91, 210}},
        {"text, first section", [] { return OdDbObjectPtr(OdDbText::createObject()); }, L"AcDbText", 0,
         {10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210}},
        {"text, second section", [] { return OdDbObjectPtr(OdDbText::createObject()); }, L"AcDbText", 1, {73}},
        {"attribute",
         [] {
             OdDbAttributePtr attribute = OdDbAttribute::createObject();
             attribute->setTag(L"T");
             return OdDbObjectPtr(attribute);
         },
         L"AcDbAttribute", 0, {2, 70, 73, 74}},
        {"attribute's text", [] { return OdDbObjectPtr(OdDbAttribute::createObject()); }, L"AcDbText", 0,
         {10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210}},
        {"2D vertex",
         [] {
             // Only the position is set; the widths, the bulge and the flags (40, 41, 42, 70) must
             // come from the output itself.
             OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
             vertex->setPosition(OdGePoint3d(1.0, 2.0, 0.0));
             return OdDbObjectPtr(vertex);
         },
         L"AcDb2dVertex", 0, {10, 40, 41, 42, 70}},
    };
    for (const Case& c : cases)
    {
        const OdDbObjectPtr object = c.make();
        // Comparing whole vectors catches a missing, doubled or misplaced group alike.
        EXPECT_EQ(codesOf(sectionOf(*object, c.marker, c.occurrence)), c.codes) << c.what;
    }
}

TEST_F(DxfEntityLists, VertexGroupsKeepTheirValuesAndZerosFillTheRest)
{
    // The first vertex stores only a bulge and the second only a start width, so four of the six
    // values expected below have to be filled in.
    const OdDbObjectPtr polyline = lightPolyline(
        {OdDbDxfItem(10, 0.0, 0.0), OdDbDxfItem(42, 0.5), OdDbDxfItem(10, 1.0, 0.0), OdDbDxfItem(40, 1.0)});
    std::vector<double> values;
    for (const OdDbDxfItem& item : sectionOf(*polyline, L"AcDbPolyline"))
        if (item.code() >= 40 && item.code() <= 42)
            values.push_back(item.real());
    // Three values for each vertex in the order 40, 41, 42: (0, 0, 0.5), then (1, 0, 0). The range
    // in the loop leaves out the 43 that stands before the vertices.
    EXPECT_EQ(values, (std::vector<double>{0.0, 0.0, 0.5, 1.0, 0.0, 0.0}));
}

TEST_F(DxfEntityLists, TextAlignmentPointIsZeroOnlyForATextAlignedAtItsStart)
{
    OdDbTextPtr text = OdDbText::createObject();
    // A start away from the origin makes a zero alignment point distinguishable from a copy of the
    // position.
    text->setPosition(OdGePoint3d(3.0, 4.0, 0.0));
    EXPECT_TRUE(find(sectionOf(*text, L"AcDbText"), 11)->point().isEqualTo(OdGePoint3d(0.0, 0.0, 0.0)));
    // Centred without a point of its own, it is centred at its start.
    text->setHorizontalMode(OdDb::kTextCenter);
    EXPECT_TRUE(find(sectionOf(*text, L"AcDbText"), 11)->point().isEqualTo(OdGePoint3d(3.0, 4.0, 0.0)));
    // A point of its own takes precedence over the start, so the list now gives (5, 4, 0) and no
    // longer (3, 4, 0).
    text->setAlignmentPoint(OdGePoint3d(5.0, 4.0, 0.0));
    EXPECT_TRUE(find(sectionOf(*text, L"AcDbText"), 11)->point().isEqualTo(OdGePoint3d(5.0, 4.0, 0.0)));
}

TEST_F(DxfEntityLists, MultiLineTextGivesItsStyleDirectionAndActualSize)
{
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setTextHeight(2.0);
    // \P breaks the paragraph, giving the lines "abc" and "de"; the longer one, with three
    // characters, sets the width.
    text->setContents(L"abc\\Pde");
    const std::vector<OdDbDxfItem> bare = sectionOf(*text, L"AcDbMText");
    // An assertion that ends the test is needed here, since the next line would follow a null
    // pointer if the group were absent.
    ASSERT_NE(find(bare, 7), nullptr);
    EXPECT_EQ(find(bare, 7)->text(), OdString(L"Standard"));
    ASSERT_NE(find(bare, 11), nullptr);
    EXPECT_TRUE(find(bare, 11)->point().isEqualTo(OdGePoint3d(1.0, 0.0, 0.0)));
    ASSERT_NE(find(bare, 42), nullptr);
    // Three characters at 0.8 of the height 2.0 each come to 4.8.
    EXPECT_DOUBLE_EQ(find(bare, 42)->real(), 3 * 0.8 * 2.0);
    ASSERT_NE(find(bare, 43), nullptr);
    // Two lines of height 2.0 fill 4.0 by themselves, so the space between them must push the
    // height beyond that.
    EXPECT_GT(find(bare, 43)->real(), 2.0 * 2.0) << "two lines";
    // The text was given only a height and contents, so these two groups, the 44 and the 50 below
    // are the values listed for unset ones.
    EXPECT_EQ(find(bare, 72)->integer(), 1);
    EXPECT_EQ(find(bare, 73)->integer(), 1);
    EXPECT_DOUBLE_EQ(find(bare, 44)->real(), 1.0);
    EXPECT_DOUBLE_EQ(find(bare, 50)->real(), 0.0);

    // Turned by its rotation alone, the list gives the direction; by its direction alone,
    // the rotation.
    text->setFieldReal(OdDbFieldDef(OdDbMText::kMarker, 50, 0.0), M_PI / 2);
    // A quarter turn gives the direction (cos 90°, sin 90°, 0), which is (0, 1, 0).
    const std::vector<OdDbDxfItem> turned = sectionOf(*text, L"AcDbMText");
    EXPECT_TRUE(find(turned, 11)->point().isEqualTo(OdGePoint3d(0.0, 1.0, 0.0)));
    // The rotation has to go first, otherwise the entity would store both and the next check would
    // not show that 50 is worked out from the direction.
    text->removeField(OdDbMText::kMarker, 50);
    text->setFieldVector(OdDbFieldDef(OdDbMText::kMarker, 11, 1.0, 0.0, 0.0), OdGeVector3d(-1.0, 0.0, 0.0));
    EXPECT_NEAR(find(sectionOf(*text, L"AcDbMText"), 50)->real(), M_PI, 1e-12);
}

TEST_F(DxfEntityLists, TurnedMultiLineTextListsOneDirection)
{
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"a");
    text->setFieldReal(OdDbFieldDef(OdDbMText::kMarker, 50, 0.0), M_PI / 2);
    // The stored quarter turn and this one add up to a half turn, so both the direction and the
    // angle must show 180 degrees.
    ASSERT_EQ(text->transformBy(OdGeMatrix3d().setToRotation(M_PI / 2, OdGeVector3d::kZAxis)), eOk);
    const std::vector<OdDbDxfItem> turned = sectionOf(*text, L"AcDbMText");
    EXPECT_TRUE(find(turned, 11)->point().isEqualTo(OdGePoint3d(-1.0, 0.0, 0.0), OdGeTol(1e-9)));
    EXPECT_NEAR(find(turned, 50)->real(), M_PI, 1e-9);

    // The heights of a text's columns are 50s after its 75: moving it keeps them.
    OdDbMTextPtr columns = OdDbMText::createObject();
    columns->setContents(L"a");
    columns->putField(OdDbMText::kMarker, OdDbDxfItem(75, OdInt64(2)));
    columns->putField(OdDbMText::kMarker, OdDbDxfItem(76, OdInt64(2)));
    // Appended at the end, these land after the 75 and 76. That place is what marks them as column
    // heights, since a rotation has the same code 50.
    columns->itemsForUpdate().push_back(OdDbDxfItem(50, 5.0));
    columns->itemsForUpdate().push_back(OdDbDxfItem(50, 6.0));
    ASSERT_EQ(columns->transformBy(OdGeMatrix3d().setToTranslation(OdGeVector3d(1.0, 0.0, 0.0))), eOk);
    std::vector<double> heights;
    // Looks at the stored items and not at the output list, to see what the move did to the entity
    // itself.
    for (const OdDbDxfItem& item : columns->items())
        if (item.code() == 50)
            heights.push_back(item.real());
    EXPECT_EQ(heights, (std::vector<double>{5.0, 6.0}));
}

TEST_F(DxfEntityLists, DimensionGivesWhatItMeasures)
{
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point(OdGePoint3d(0.0, 0.0, 0.0));
    // The two points lie 3 apart in x and 4 in y, so the aligned distance is the square root of 9
    // + 16, which is 5.
    dimension->setXLine2Point(OdGePoint3d(3.0, 4.0, 0.0));
    dimension->setFieldPoint(OdDbFieldDef(OdDbDimension::kMarker, 10, 0.0), OdGePoint3d(0.0, 5.0, 0.0));
    const OdDbDxfItem* measured = find(sectionOf(*dimension, L"AcDbDimension"), 42);
    ASSERT_NE(measured, nullptr);
    EXPECT_DOUBLE_EQ(measured->real(), 5.0);
}

} // namespace
