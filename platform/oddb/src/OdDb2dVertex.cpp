#include <OdDb/OdDb2dVertex.h>

ODDB_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, L"VERTEX")

namespace
{
const OdChar* const kDb2dVertexMarker = OdDb2dVertex::kMarker;
const OdDbFieldDef kDb2dVertexPosition{kDb2dVertexMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDb2dVertexStartWidth{kDb2dVertexMarker, 40, 0.0};
const OdDbFieldDef kDb2dVertexEndWidth{kDb2dVertexMarker, 41, 0.0};
const OdDbFieldDef kBulge{kDb2dVertexMarker, 42, 0.0};
const OdDbFieldDef kDb2dVertexFlags{kDb2dVertexMarker, 70, 0};
const OdDbFieldTable s_db2dVertexFields(kDb2dVertexMarker, {kDb2dVertexPosition, kDb2dVertexStartWidth, kDb2dVertexEndWidth, kBulge, kDb2dVertexFlags});

// Flag of each vertex type, in the order of OdDb::Vertex2dType.
constexpr OdInt64 kTypeFlags[] = {0, 16, 8, 1};
constexpr OdInt64 kAllTypeFlags = 16 | 8 | 1;
} // namespace

OdDb2dVertex::OdDb2dVertex()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kDb2dVertexMarker);
}

OdGePoint3d OdDb2dVertex::position() const
{
    return fieldPoint(kDb2dVertexPosition);
}

void OdDb2dVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kDb2dVertexPosition, position);
}

double OdDb2dVertex::startWidth() const
{
    return fieldReal(kDb2dVertexStartWidth);
}

void OdDb2dVertex::setStartWidth(double width)
{
    setFieldReal(kDb2dVertexStartWidth, width);
}

double OdDb2dVertex::endWidth() const
{
    return fieldReal(kDb2dVertexEndWidth);
}

void OdDb2dVertex::setEndWidth(double width)
{
    setFieldReal(kDb2dVertexEndWidth, width);
}

double OdDb2dVertex::bulge() const
{
    return fieldReal(kBulge);
}

void OdDb2dVertex::setBulge(double bulge)
{
    setFieldReal(kBulge, bulge);
}

OdDb::Vertex2dType OdDb2dVertex::vertexType() const
{
    const OdInt64 flags = fieldInt(kDb2dVertexFlags);
    for (int type = OdDb::k2dSplineCtlVertex; type <= OdDb::k2dCurveFitVertex; ++type)
    {
        if (flags & kTypeFlags[type])
            return static_cast<OdDb::Vertex2dType>(type);
    }
    return OdDb::k2dVertex;
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type)
{
    setFieldInt(kDb2dVertexFlags, (fieldInt(kDb2dVertexFlags) & ~kAllTypeFlags) | kTypeFlags[type]);
}
