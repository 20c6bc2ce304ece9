#include <OdDb/OdDbLeader.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"
#include "GeoNurbs.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbEntity, L"LEADER")

using namespace oddbgeo;

namespace
{
const OdChar* const kLeaderMarker = OdDbLeader::kMarker;
const OdDbFieldDef kLeaderStyle{kLeaderMarker, 3, L"Standard"};
const OdDbFieldDef kArrow{kLeaderMarker, 71, 1};
const OdDbFieldDef kLeaderPath{kLeaderMarker, 72, 0};
const OdDbFieldDef kLeaderNormal{kLeaderMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_leaderFields(kLeaderMarker, {kLeaderStyle, kArrow, kLeaderPath});

constexpr int kLeaderSplineSamplesPerSpan = 16;
// A closed filled arrow is three times as long as it is wide.
constexpr double kArrowWidthShare = 1.0 / 3.0;
} // namespace

OdDbLeader::OdDbLeader()
{
    appendSubclassMarker(kLeaderMarker);
}

int OdDbLeader::numVertices() const
{
    return int(vertices().size());
}

std::vector<OdGePoint3d> OdDbLeader::vertices() const
{
    std::vector<OdGePoint3d> points;
    for (int i = 0;; ++i)
    {
        const OdDbDxfItem* item = findField(kLeaderMarker, 10, i);
        if (item == nullptr)
            return points;
        points.push_back(item->point());
    }
}

bool OdDbLeader::hasArrowHead() const
{
    return fieldInt(kArrow) != 0;
}

bool OdDbLeader::isSplined() const
{
    return fieldInt(kLeaderPath) == 1;
}

OdGeVector3d OdDbLeader::normal() const
{
    return safeNormal(fieldVector(kLeaderNormal));
}

double OdDbLeader::arrowSize() const
{
    const OdDbDatabase* database = this->database();
    if (database == nullptr)
        return 0.18;
    double size = database->getDIMASZ();
    double scale = database->getDIMSCALE();
    const OdDbObjectId styleId =
        database->tableRecordId(database->getDimStyleTableId(), fieldString(kLeaderStyle));
    OdDbObjectPtr object = styleId.openObject();
    if (const auto* style = dynamic_cast<const OdDbDimStyleTableRecord*>(object.get()))
    {
        size = style->dimasz();
        scale = style->dimscale();
    }
    return size * (scale > 0.0 ? scale : 1.0);
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdDbDxfItems& all = itemsForUpdate();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code() == 10)
            all.set(i, OdDbDxfItem(10, xform * all[i].point()));
    const OdGeVector3d n = xform * normal();
    if (!n.isZeroLength())
        setFieldVector(kLeaderNormal, n.normal());
    return eOk;
}

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    for (const OdGePoint3d& p : vertices())
        extents.addPoint(p);
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

bool OdDbLeader::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const std::vector<OdGePoint3d> points = vertices();
    if (points.empty())
        return true;
    const std::vector<OdGePoint3d> path =
        isSplined() && points.size() > 2 ? fitPointCurve(points, false, kLeaderSplineSamplesPerSpan)
                                         : points;
    pWd->geometry().polyline(OdInt32(path.size()), path.data(), nullptr, -1);
    const double size = arrowSize();
    if (!hasArrowHead() || points.size() < 2 || !(size > 0.0))
        return true;
    const OdGeVector3d along = path[1] - path[0];
    if (along.isZeroLength())
        return true;
    const OdGeVector3d u = along.normal();
    const OdGeVector3d side = normal().crossProduct(u).normal() * (size * kArrowWidthShare / 2.0);
    const OdGePoint3d base = path[0] + u * size;
    const OdGePoint3d arrow[3] = {path[0], base + side, base - side};
    oddbgi::drawFilled(pWd, [&](OdGiWorldGeometry& g) { g.polygon(3, arrow); });
    return true;
}
