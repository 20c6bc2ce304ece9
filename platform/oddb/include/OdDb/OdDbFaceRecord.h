#pragma once
// VERTEX that is a face of a polyface mesh ("AcDbFaceRecord" section: 71 to 74 the
// 1-based numbers of its corner vertices, negative when the edge from that corner is
// invisible, 0 for an unused fourth corner; 70 flags 128).

#include <OdDb/OdDbVertex.h>

class OdDbFaceRecord : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbFaceRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbFaceRecord";
    OdDbFaceRecord();

    // Corner 0-3; others raise OdError(eInvalidIndex). The number is positive.
    OdInt16 getVertexAt(OdUInt16 corner) const;
    void setVertexAt(OdUInt16 corner, OdInt16 vertexNumber);
    bool isEdgeVisibleAt(OdUInt16 corner) const;
    void makeEdgeInvisibleAt(OdUInt16 corner);
    void makeEdgeVisibleAt(OdUInt16 corner);
};

using OdDbFaceRecordPtr = OdSmartPtr<OdDbFaceRecord>;
