#pragma once
// The render-base library's drawing context: draws drawing objects with a painter the
// caller opened, through the transform of a view information, as the display shows
// them (layer colours and line types, block contents). Made on the stack by whoever
// draws a drawing without a display device (the database hook's thumbnails).

#include <Tq/CTqViewDrawInfo.h>

#include <OdGe/OdGeMatrix3d.h>

class OdDbObject;
class QPainter;

class CTqGDIContext
{
public:
    // The painter drawn with; the caller keeps it open until the drawing ends.
    void SetPainter(QPainter* painter) { m_painter = painter; }
    QPainter* GetPainter() const { return m_painter; }

    // Takes the view information's transform (view coordinates relative to the view
    // centre to pixels) and view box, which clips what is drawn.
    void BeginDrawing(const CTqViewDrawInfo& info);
    // A block table record draws its entities in order; an entity draws itself.
    // Nothing outside a drawing or without a painter.
    void Draw(const OdDbObject* object);
    void EndDrawing();
    bool IsDrawing() const { return m_drawing; }

private:
    QPainter* m_painter = nullptr;
    // The painter whose state the drawing saved, restored at its end.
    QPainter* m_savedPainter = nullptr;
    CTqViewDrawInfo m_info;
    OdGeMatrix3d m_worldToDevice;
    bool m_drawing = false;
};
