/*
 * Draws database objects through a QPainter between BeginDrawing and EndDrawing. BeginDrawing
 * stores the view data, builds the world to device matrix and sets the clip; Draw uses these for
 * each object, and EndDrawing puts the painter state back. Without a painter, Draw does nothing.
 */
#include <TqRenderBase/CTqGDIContext.h>

#include "DrawingWalk.h"

#include <OdDb/OdCmAcadPalette.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGsQtDevice.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QPainter>

#include <algorithm>

void CTqGDIContext::BeginDrawing(const CTqViewDrawInfo& info)
{
    m_info = info;
    OdGeMatrix3d fromCentre;
    fromCentre.setToTranslation(OdGePoint3d::kOrigin - info.GetViewCenter());
    // The right-hand matrix applies first: a point is moved so that the view centre becomes the
    // origin, then mapped to the device.
    m_worldToDevice = info.GetDeviceMatrix() * fromCentre;
    m_drawing = true;
    // Remembering the painter lets EndDrawing restore the one that was saved here, even if
    // m_painter changes in between.
    m_savedPainter = m_painter;
    if (m_painter == nullptr)
        return;
    m_painter->save();
    const OdGeExtents3d& box = info.GetViewBox();
    if (box.isValidExtents())
    {
        const OdGePoint3d a = info.GetDeviceMatrix() * box.minPoint();
        const OdGePoint3d b = info.GetDeviceMatrix() * box.maxPoint();
        // The device matrix may flip an axis, so the corners are sorted again: y values 600 and 0
        // give a top of 0 and a bottom of 600.
        m_painter->setClipRect(QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                                      QPointF(std::max(a.x, b.x), std::max(a.y, b.y))));
    }
}

void CTqGDIContext::Draw(const OdDbObject* object)
{
    if (!m_drawing || m_savedPainter == nullptr || object == nullptr)
        return;
    const ODCOLORREF background = m_info.GetBackgroundColor();
    const ODCOLORREF* palette =
        m_info.GetPalette() != nullptr ? m_info.GetPalette() : odcmAcadPalette(background);
    // A block record is drawn through its object id, while a single entity is wrapped directly and
    // must pass its visibility check.
    if (dynamic_cast<const OdDbBlockTableRecord*>(object) != nullptr)
    {
        OdStaticRxObject<tqrenderbase::BlockDrawable> block;
        block.SetBlock(object->objectId());
        OdGsQtDevice::drawWithPainter(*m_savedPainter, m_worldToDevice, &block, palette,
                                      background);
        return;
    }
    if (const auto* entity = dynamic_cast<const OdDbEntity*>(object))
    {
        tqrenderbase::LayerCache layers;
        tqrenderbase::EntityDrawable shown(entity, layers, tqrenderbase::Inherited());
        if (shown.IsShown())
            OdGsQtDevice::drawWithPainter(*m_savedPainter, m_worldToDevice, &shown, palette,
                                          background);
    }
}

void CTqGDIContext::EndDrawing()
{
    if (m_drawing && m_savedPainter != nullptr)
        m_savedPainter->restore();
    m_savedPainter = nullptr;
    m_drawing = false;
}
