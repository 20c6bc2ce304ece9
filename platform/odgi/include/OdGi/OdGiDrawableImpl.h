#pragma once
// Base for transient drawables (trackers, previews): answers "no attributes", "not
// persistent", no id, draws nothing, and keeps the cache node the graphics system
// gives it. Derived classes override the drawing slots they need.

#include <OdGi/OdGiDrawable.h>

template <class T = OdGiDrawable> class OdGiDrawableImpl : public T
{
public:
    OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override
    {
        return OdGiDrawable::kDrawableNone;
    }
    bool subWorldDraw(OdGiWorldDraw*) const override { return true; }
    void subViewportDraw(OdGiViewportDraw*) const override {}
    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache* pGsNode) override { m_pGsNode = pGsNode; }
    OdGsCache* gsNode() const override { return m_pGsNode; }

private:
    OdGsCache* m_pGsNode = nullptr;
};
