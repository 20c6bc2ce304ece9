#pragma once
// Per-drawing stack of polyline vertex markers that the polyline commands leave
// for their undo option. Created with the drawing by its history container under
// "VERTEXMARKER".

#include <TqCommandsBase/CTqSimpleHistoryStack.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

class CTqDatabase;

class CTqPLineVertexMarker : public CTqHistoryItem
{
public:
    OdDbObjectId polyline;
    OdGePoint3d point;
};

class CTqPLineVertexHistory : public CTqSimpleHistoryStack<CTqPLineVertexMarker>
{
public:
    explicit CTqPLineVertexHistory(CTqDatabase* database) : m_database(database) {}
    CTqDatabase* GetDatabase() const { return m_database; }

private:
    CTqDatabase* m_database;
};
