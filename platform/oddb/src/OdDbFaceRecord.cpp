#include <OdDb/OdDbFaceRecord.h>

#include <cstdlib>

ODDB_DEFINE_MEMBERS(OdDbFaceRecord, OdDbVertex, L"VERTEX")

namespace
{
const OdChar* const kFaceRecordMarker = OdDbFaceRecord::kMarker;
const OdDbFieldTable s_faceRecordFields(kFaceRecordMarker, {{kFaceRecordMarker, 10, 0.0, 0.0, 0.0},
                                        {kFaceRecordMarker, 70, 128},
                                        {kFaceRecordMarker, 71, 0},
                                        {kFaceRecordMarker, 72, 0},
                                        {kFaceRecordMarker, 73, 0},
                                        {kFaceRecordMarker, 74, 0}});

OdDbFieldDef cornerField(OdUInt16 corner)
{
    if (corner > 3)
        throw OdError(eInvalidIndex);
    return OdDbFieldDef(kFaceRecordMarker, 71 + corner, 0);
}

} // namespace

OdDbFaceRecord::OdDbFaceRecord()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kFaceRecordMarker);
}

OdInt16 OdDbFaceRecord::getVertexAt(OdUInt16 corner) const
{
    return static_cast<OdInt16>(std::abs(fieldInt(cornerField(corner))));
}

void OdDbFaceRecord::setVertexAt(OdUInt16 corner, OdInt16 vertexNumber)
{
    const bool visible = isEdgeVisibleAt(corner);
    const OdInt64 number = std::abs(vertexNumber);
    setFieldInt(cornerField(corner), visible ? number : -number);
}

bool OdDbFaceRecord::isEdgeVisibleAt(OdUInt16 corner) const
{
    return fieldInt(cornerField(corner)) >= 0;
}

void OdDbFaceRecord::makeEdgeInvisibleAt(OdUInt16 corner)
{
    setFieldInt(cornerField(corner), -std::abs(fieldInt(cornerField(corner))));
}

void OdDbFaceRecord::makeEdgeVisibleAt(OdUInt16 corner)
{
    setFieldInt(cornerField(corner), std::abs(fieldInt(cornerField(corner))));
}
