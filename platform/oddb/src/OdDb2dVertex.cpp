#include <OdDb/OdDb2dVertex.h>

ODDB_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, L"VERTEX")

namespace
{
const OdChar* const kMarker = OdDb2dVertex::kMarker;
const OdDbFieldDef kPosition{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kStartWidth{kMarker, 40, 0.0};
const OdDbFieldDef kEndWidth{kMarker, 41, 0.0};
const OdDbFieldDef kBulge{kMarker, 42, 0.0};
const OdDbFieldDef kFlags{kMarker, 70, 0};
const OdDbFieldTable s_fields(kMarker, {kPosition, kStartWidth, kEndWidth, kBulge, kFlags});

// Flag of each vertex type, in the order of OdDb::Vertex2dType.
constexpr OdInt64 kTypeFlags[] = {0, 16, 8, 1};
constexpr OdInt64 kAllTypeFlags = 16 | 8 | 1;
} // namespace

OdDb2dVertex::OdDb2dVertex()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDb2dVertex::position() const
{
    return fieldPoint(kPosition);
}

void OdDb2dVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPosition, position);
}

double OdDb2dVertex::startWidth() const
{
    return fieldReal(kStartWidth);
}

void OdDb2dVertex::setStartWidth(double width)
{
    setFieldReal(kStartWidth, width);
}

double OdDb2dVertex::endWidth() const
{
    return fieldReal(kEndWidth);
}

void OdDb2dVertex::setEndWidth(double width)
{
    setFieldReal(kEndWidth, width);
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
    const OdInt64 flags = fieldInt(kFlags);
    for (int type = OdDb::k2dSplineCtlVertex; type <= OdDb::k2dCurveFitVertex; ++type)
    {
        if (flags & kTypeFlags[type])
            return static_cast<OdDb::Vertex2dType>(type);
    }
    return OdDb::k2dVertex;
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type)
{
    setFieldInt(kFlags, (fieldInt(kFlags) & ~kAllTypeFlags) | kTypeFlags[type]);
}
