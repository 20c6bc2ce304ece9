#include <OdDb/OdDbClassByItems.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbAlignedDimension.h>
#include <OdDb/OdDb3PointAngularDimension.h>
#include <OdDb/OdDb2LineAngularDimension.h>
#include <OdDb/OdDbDiametricDimension.h>
#include <OdDb/OdDbRadialDimension.h>
#include <OdDb/OdDbOrdinateDimension.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbMInsertBlock.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbPolygonMeshVertex.h>

#include <algorithm>
#include <iterator>

namespace
{

bool hasMarker(const OdDbDxfItems& items, const OdChar* marker)
{
    return std::any_of(items.begin(), items.end(),
                       [marker](const OdDbDxfItem& item)
                       { return item.code() == 100 && item.text() == marker; });
}

bool hasAnyMarker(const OdDbDxfItems& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const OdDbDxfItem& item) { return item.code() == 100; });
}

OdInt64 firstInt(const OdDbDxfItems& items, int code, OdInt64 fallback)
{
    const auto it = std::find_if(items.begin(), items.end(),
                                 [code](const OdDbDxfItem& item) { return item.code() == code; });
    return it == items.end() ? fallback : it->integer();
}

OdRxClass* insertClass(const OdDbDxfItems& items)
{
    if (hasMarker(items, OdDbMInsertBlock::kMarker))
        return OdDbMInsertBlock::desc();
    if (!hasAnyMarker(items) && (firstInt(items, 70, 1) > 1 || firstInt(items, 71, 1) > 1))
        return OdDbMInsertBlock::desc();
    return OdDbBlockReference::desc();
}

// Subclass marker -> class, and the flag test of files without markers, in the
// order they are tried.
struct KindRule
{
    const OdChar* marker;
    OdRxClass* (*desc)();
    bool (*byFlags)(OdInt64 flags);
};

OdRxClass* chooseKind(const OdDbDxfItems& items, const KindRule* rules, size_t count)
{
    const bool markers = hasAnyMarker(items);
    const OdInt64 flags = firstInt(items, 70, 0);
    for (size_t i = 0; i < count; ++i)
    {
        if (markers ? hasMarker(items, rules[i].marker) : rules[i].byFlags(flags))
            return rules[i].desc();
    }
    return nullptr;
}

const KindRule kPolylineKinds[] = {
    {OdDb3dPolyline::kMarker, &OdDb3dPolyline::desc, [](OdInt64 f) { return (f & 8) != 0; }},
    {OdDbPolygonMesh::kMarker, &OdDbPolygonMesh::desc, [](OdInt64 f) { return (f & 16) != 0; }},
    {OdDbPolyFaceMesh::kMarker, &OdDbPolyFaceMesh::desc, [](OdInt64 f) { return (f & 64) != 0; }},
    {OdDb2dPolyline::kMarker, &OdDb2dPolyline::desc, [](OdInt64) { return true; }}};

const KindRule kVertexKinds[] = {
    {OdDbFaceRecord::kMarker, &OdDbFaceRecord::desc,
     [](OdInt64 f) { return (f & 128) != 0 && (f & 64) == 0; }},
    {OdDbPolyFaceMeshVertex::kMarker, &OdDbPolyFaceMeshVertex::desc,
     [](OdInt64 f) { return (f & 128) != 0; }},
    {OdDbPolygonMeshVertex::kMarker, &OdDbPolygonMeshVertex::desc,
     [](OdInt64 f) { return (f & 64) != 0; }},
    {OdDb3dPolylineVertex::kMarker, &OdDb3dPolylineVertex::desc,
     [](OdInt64 f) { return (f & 32) != 0; }},
    {OdDb2dVertex::kMarker, &OdDb2dVertex::desc, [](OdInt64) { return true; }}};

// The rotated form also carries the aligned marker, so it is tried first.
const KindRule kDimensionKinds[] = {
    {L"AcDbRotatedDimension", &OdDbRotatedDimension::desc, [](OdInt64 f) { return (f & 7) == 0; }},
    {L"AcDbAlignedDimension", &OdDbAlignedDimension::desc, [](OdInt64 f) { return (f & 7) == 1; }},
    {L"AcDb3PointAngularDimension", &OdDb3PointAngularDimension::desc,
     [](OdInt64 f) { return (f & 7) == 5; }},
    {L"AcDb2LineAngularDimension", &OdDb2LineAngularDimension::desc,
     [](OdInt64 f) { return (f & 7) == 2; }},
    {L"AcDbDiametricDimension", &OdDbDiametricDimension::desc,
     [](OdInt64 f) { return (f & 7) == 3; }},
    {L"AcDbRadialDimension", &OdDbRadialDimension::desc, [](OdInt64 f) { return (f & 7) == 4; }},
    {L"AcDbOrdinateDimension", &OdDbOrdinateDimension::desc,
     [](OdInt64 f) { return (f & 7) == 6; }}};

OdRxClass* dimensionClass(const OdDbDxfItems& items)
{
    OdRxClass* pClass = chooseKind(items, kDimensionKinds, std::size(kDimensionKinds));
    return pClass != nullptr ? pClass : OdDbRotatedDimension::desc();
}

OdRxClass* polylineClass(const OdDbDxfItems& items)
{
    OdRxClass* pClass = chooseKind(items, kPolylineKinds, std::size(kPolylineKinds));
    return pClass != nullptr ? pClass : OdDb2dPolyline::desc();
}

OdRxClass* vertexClass(const OdDbDxfItems& items)
{
    OdRxClass* pClass = chooseKind(items, kVertexKinds, std::size(kVertexKinds));
    return pClass != nullptr ? pClass : OdDb2dVertex::desc();
}

struct NameRule
{
    const OdChar* dxfName;
    OdRxClass* (*choose)(const OdDbDxfItems&);
};

const NameRule kRules[] = {{L"INSERT", insertClass},
                           {L"POLYLINE", polylineClass},
                           {L"VERTEX", vertexClass},
                           {L"DIMENSION", dimensionClass}};

} // namespace

OdRxClass* oddbClassByItems(const OdString& dxfName, const OdDbDxfItems& items)
{
    for (const NameRule& rule : kRules)
    {
        if (dxfName.iCompare(rule.dxfName) == 0)
            return rule.choose(items);
    }
    return nullptr;
}
