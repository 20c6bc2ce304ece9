/*
 * Keeps one table of the groups an entity's list carries even when the entity does not store them,
 * and serves it by subclass marker. A row gives a group, its default and the group it is placed
 * after; some rows add a function that works out the value from the object. oddbListedFieldsOf
 * splits the table by marker at its first call and keeps the row order, which matters because many
 * rows are placed after the group of an earlier row. oddbListedVertexOf answers separately for
 * groups that repeat with each vertex.
 */
#include "DxfListedFields.h"

#include "DimBlockMaker.h"
#include "GeoEntityUtil.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbAttributeDefinition.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbFace.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbLeader.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbMline.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTraceShape.h>

#include <cmath>
#include <map>
#include <string>

namespace
{
// kAfterMarker and kAtEnd share a column with real group codes. 100 is the code of the subclass
// marker itself, and no row uses 0 as a group to follow.
constexpr int kListedAfterMarker = OdDbListedField::kAfterMarker;
constexpr int kListedAtEnd = OdDbListedField::kAtEnd;
// Used for group 73 of a text, whose marker can occur twice. That row sits in the same list as the
// rows of the first section, and only this flag tells them apart.
constexpr bool kListedSecondSection = true;

// A text's alignment point: none (zeros) for a text aligned at its start; for another
// alignment the text aligns at its start point as long as it holds no point of its own.
bool listedTextAlignment(const OdDbObject& object, double value[3])
{
    // Rows are found by marker but the value needs the class, so an object of another class falls
    // back to the default. value stays untouched on each false return.
    const auto* text = dynamic_cast<const OdDbText*>(&object);
    const OdDbDxfItem* start = object.findField(OdDbText::kMarker, 10);
    if (text == nullptr || start == nullptr || text->isDefaultAlignment())
        return false;
    // A centred text starting at (5, 2, 0) without an alignment point of its own thus lists 11 as
    // (5, 2, 0), not as zeros.
    const OdGePoint3d point = start->point();
    value[0] = point.x;
    value[1] = point.y;
    value[2] = point.z;
    return true;
}

// A multi-line text's x axis in the world, and its angle in the text's own plane.
bool listedMTextDirection(const OdDbObject& object, double value[3])
{
    const auto* text = dynamic_cast<const OdDbMText*>(&object);
    if (text == nullptr)
        return false;
    // Group 50 is worked out from the same direction(), so the vector here and the angle there
    // agree.
    const OdGeVector3d direction = text->direction();
    value[0] = direction.x;
    value[1] = direction.y;
    value[2] = direction.z;
    return true;
}

// The result is in radians, and only value[0] is set, as in the other functions that yield a
// single number.
bool listedMTextRotation(const OdDbObject& object, double value[3])
{
    const auto* text = dynamic_cast<const OdDbMText*>(&object);
    if (text == nullptr)
        return false;
    const OdGeVector3d normal = text->normal();
    // The plane's x axis; its cross product with the normal below gives the y axis, and the two
    // dot products are the direction's coordinates along them.
    const OdGeVector3d x = oddbgeo::ocsXAxis(normal);
    const OdGeVector3d direction = text->direction();
    double angle = std::atan2(direction.dotProduct(normal.crossProduct(x)), direction.dotProduct(x));
    // atan2 answers from -pi to pi, while the list gets a positive angle: a direction along minus
    // y gives -1.571 and becomes 4.712.
    if (angle < 0.0)
        angle += 2.0 * M_PI;
    value[0] = angle;
    return true;
}

bool listedMTextWidth(const OdDbObject& object, double value[3])
{
    const auto* text = dynamic_cast<const OdDbMText*>(&object);
    if (text == nullptr)
        return false;
    // Goes out as group 42, apart from the width() that the text also has.
    value[0] = text->actualWidth();
    return true;
}

bool listedMTextHeight(const OdDbObject& object, double value[3])
{
    const auto* text = dynamic_cast<const OdDbMText*>(&object);
    if (text == nullptr)
        return false;
    // Its row names 42 as the group to follow, so the height comes right after the width.
    value[0] = text->actualHeight();
    return true;
}

bool listedMeasurement(const OdDbObject& object, double value[3])
{
    const auto* dimension = dynamic_cast<const OdDbDimension*>(&object);
    // The null test has to come first, as measure is given the dimension by reference. When
    // measure returns false, the default 0 of group 42 is listed.
    return dimension != nullptr && DimBlockMaker::measure(*dimension, value[0]);
}

// One table for every kind: marker, group, default, the group it follows.
const OdDbListedField kListedFields[] = {
    {{OdDbEntity::kMarker, 8, L"0"}, kListedAfterMarker},

    {{OdDbLine::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbLine::kMarker, 11, 0.0, 0.0, 0.0}, 10},
    {{OdDbLine::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},

    {{OdDbCircle::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbCircle::kMarker, 40, 0.0}, 10},
    {{OdDbCircle::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbArc::kMarker, 50, 0.0}, kListedAfterMarker},
    {{OdDbArc::kMarker, 51, 0.0}, 50},

    {{OdDbText::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbText::kMarker, 40, 0.2}, 10},
    {{OdDbText::kMarker, 1, L""}, 40},
    {{OdDbText::kMarker, 50, 0.0}, 1},
    {{OdDbText::kMarker, 41, 1.0}, 50},
    {{OdDbText::kMarker, 51, 0.0}, 41},
    {{OdDbText::kMarker, 7, L"Standard"}, 51},
    {{OdDbText::kMarker, 71, 0}, 7},
    {{OdDbText::kMarker, 72, 0}, 71},
    {{OdDbText::kMarker, 11, 0.0, 0.0, 0.0}, 72, &listedTextAlignment},
    {{OdDbText::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbText::kMarker, 73, 0}, kListedAfterMarker, nullptr, kListedSecondSection},
    {{OdDbAttribute::kMarker, 70, 0}, 2},
    {{OdDbAttribute::kMarker, 73, 0}, 70},
    {{OdDbAttribute::kMarker, 74, 0}, 73},
    {{OdDbAttributeDefinition::kMarker, 70, 0}, 2},
    {{OdDbAttributeDefinition::kMarker, 73, 0}, 70},
    {{OdDbAttributeDefinition::kMarker, 74, 0}, 73},

    {{OdDbBlockReference::kMarker, 41, 1.0}, 10},
    {{OdDbBlockReference::kMarker, 42, 1.0}, 41},
    {{OdDbBlockReference::kMarker, 43, 1.0}, 42},
    {{OdDbBlockReference::kMarker, 50, 0.0}, 43},
    {{OdDbBlockReference::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbMInsertBlock::kMarker, 41, 1.0}, 10},
    {{OdDbMInsertBlock::kMarker, 42, 1.0}, 41},
    {{OdDbMInsertBlock::kMarker, 43, 1.0}, 42},
    {{OdDbMInsertBlock::kMarker, 50, 0.0}, 43},
    {{OdDbMInsertBlock::kMarker, 70, 1}, 50},
    {{OdDbMInsertBlock::kMarker, 71, 1}, 70},
    {{OdDbMInsertBlock::kMarker, 44, 0.0}, 71},
    {{OdDbMInsertBlock::kMarker, 45, 0.0}, 44},
    {{OdDbMInsertBlock::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},

    {{OdDbPoint::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbPoint::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbPoint::kMarker, 50, 0.0}, 210},

    {{OdDbTraceShape::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbTraceShape::kMarker, 11, 0.0, 0.0, 0.0}, 10},
    {{OdDbTraceShape::kMarker, 12, 0.0, 0.0, 0.0}, 11},
    {{OdDbTraceShape::kMarker, 13, 0.0, 0.0, 0.0}, 12},
    {{OdDbTraceShape::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbFace::kMarker, 70, 0}, kListedAtEnd},

    {{OdDbPolyline::kMarker, 90, 0}, kListedAfterMarker},
    {{OdDbPolyline::kMarker, 70, 0}, 90},
    {{OdDbPolyline::kMarker, 43, 0.0}, 70},
    {{OdDbPolyline::kMarker, 38, 0.0}, 43},
    {{OdDbPolyline::kMarker, 39, 0.0}, 38},
    {{OdDbPolyline::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDb2dPolyline::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDb2dPolyline::kMarker, 70, 0}, 10},
    {{OdDb2dPolyline::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDb2dVertex::kMarker, 40, 0.0}, 10},
    {{OdDb2dVertex::kMarker, 41, 0.0}, 40},
    {{OdDb2dVertex::kMarker, 42, 0.0}, 41},
    {{OdDb2dVertex::kMarker, 70, 0}, 42},

    {{OdDbEllipse::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbEllipse::kMarker, 11, 1.0, 0.0, 0.0}, 10},
    {{OdDbEllipse::kMarker, 210, 0.0, 0.0, 1.0}, 11},
    {{OdDbEllipse::kMarker, 40, 1.0}, 210},
    {{OdDbEllipse::kMarker, 41, 0.0}, 40},
    {{OdDbEllipse::kMarker, 42, 6.283185307179586}, 41},

    {{OdDbMText::kMarker, 71, 1}, 41},
    {{OdDbMText::kMarker, 72, 1}, 71},
    {{OdDbMText::kMarker, 7, L"Standard"}, 1},
    {{OdDbMText::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbMText::kMarker, 11, 1.0, 0.0, 0.0}, 210, &listedMTextDirection},
    {{OdDbMText::kMarker, 42, 0.0}, 11, &listedMTextWidth},
    {{OdDbMText::kMarker, 43, 0.0}, 42, &listedMTextHeight},
    {{OdDbMText::kMarker, 50, 0.0}, 43, &listedMTextRotation},
    {{OdDbMText::kMarker, 73, 1}, 50},
    {{OdDbMText::kMarker, 44, 1.0}, 73},
    {{OdDbHatch::kMarker, 10, 0.0, 0.0, 0.0}, kListedAfterMarker},
    {{OdDbHatch::kMarker, 210, 0.0, 0.0, 1.0}, 10},
    {{OdDbDimension::kMarker, 42, 0.0}, 70, &listedMeasurement},
    {{OdDbDimension::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbLeader::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbMline::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
    {{OdDbShape::kMarker, 210, 0.0, 0.0, 1.0}, kListedAtEnd},
};
} // namespace

// Matches the marker in full and with regard to case. The reference is to static data, so a caller
// may keep it.
const std::vector<OdDbListedField>& oddbListedFieldsOf(const OdChar* marker)
{
    // Built once, at the first call, and constant afterwards; C++ makes concurrent first calls
    // wait until it is complete. The keys are strings, so a marker is found by its characters and
    // not by its pointer.
    static const std::map<std::wstring, std::vector<OdDbListedField>> s_byMarker = []
    {
        std::map<std::wstring, std::vector<OdDbListedField>> byMarker;
        // Appending in table order keeps the rows of a marker in sequence. For a text, 40 follows
        // 10 and 1 follows 40, so each group is there before the next row looks for it.
        for (const OdDbListedField& row : kListedFields)
            byMarker[row.field.marker].push_back(row);
        return byMarker;
    }();
    // One shared empty list, so that a null or unknown marker can be answered by reference as
    // well.
    static const std::vector<OdDbListedField> s_none;
    // A null pointer must not reach find, which would build a string from it.
    if (marker == nullptr)
        return s_none;
    const auto it = s_byMarker.find(marker);
    return it == s_byMarker.end() ? s_none : it->second;
}

const OdDbListedVertex* oddbListedVertexOf(const OdChar* marker)
{
    // 10 opens a vertex, 40, 41 and 42 have the default 0, and 91 has no default. A vertex that
    // stores only its 10 is therefore listed as 10, 40, 41, 42.
    static const OdDbListedVertex s_lightPolyline{
        10,
        {{OdDbPolyline::kMarker, 40, 0.0}, {OdDbPolyline::kMarker, 41, 0.0}, {OdDbPolyline::kMarker, 42, 0.0}},
        {91}};
    // The null test guards the string made from marker, and that string makes this a comparison of
    // text instead of addresses. The vertices of OdDb2dPolyline have no entry here; their groups
    // are rows of kListedFields under the marker of OdDb2dVertex.
    return marker != nullptr && std::wstring(marker) == OdDbPolyline::kMarker ? &s_lightPolyline : nullptr;
}
