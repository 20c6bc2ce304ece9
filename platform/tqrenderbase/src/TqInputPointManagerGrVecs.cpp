// The C-level interface's temporary vectors and drag mode on the input-point manager.

#include <TqRenderBase/CTqInputPointManagerImpl.h>

void CTqInputPointManagerImpl::AddGrVecsVector(CTqView* view, int colour, const OdGePoint3d& from,
                                               const OdGePoint3d& to, int highlight)
{
    // Vectors pile up in call order, with no check for duplicates.
    m_grVecs.push_back({view, colour, from, to, highlight});
}

int CTqInputPointManagerImpl::SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second)
{
    m_dragMode = mode;
    const OdGePoint3d* points[2] = {first, second};
    for (int i = 0; i < 2; ++i)
    {
        // Mode -1 drops both points even when they are given. A dropped or absent point is stored
        // as a default point, so test its flag before using it.
        m_dragModeHas[i] = mode != -1 && points[i] != nullptr;
        m_dragModePoints[i] = m_dragModeHas[i] ? *points[i] : OdGePoint3d();
    }
    return 5100;
}
