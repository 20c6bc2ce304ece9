/*
 * Gives an entity a complete world-draw interface whose geometry calls have empty bodies, so that
 * a test overrides just the ones it watches. WatchingWorldDraw holds one such geometry and one set
 * of traits; an entity drawing through rawGeometry() or geometry() reaches the same object, and
 * the test reads its records from there afterwards.
 */
#pragma once
// A world drawing that draws nothing, for tests that watch what an entity draws:
// derive from NoOpWorldGeometry and override the calls to record.

#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>
#include <OdRoot/OdStaticRxObject.h>

class NoOpWorldGeometry : public OdGiWorldGeometry
{
public:
    void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
    void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                     OdGiArcType) override
    {
    }
    void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override {}
    void polygon(OdInt32, const OdGePoint3d*) override {}
    void polypolygon(OdUInt32, const OdInt32*, const OdGePoint3d*) override {}
    void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType) override {}
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString&) override
    {
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32,
              bool, const OdGiTextStyle*) override
    {
    }
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
    void image(const OdGiRasterImage*, const OdGePoint3d&, const OdGeVector3d&,
               const OdGeVector3d&) override
    {
    }
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void pushModelTransform(const OdGeVector3d&) override {}
    void popModelTransform() override {}
    // The pushes above are dropped, so this stays the identity however deeply an entity nests
    // transforms.
    OdGeMatrix3d getModelToWorldTransform() const override { return OdGeMatrix3d(); }
    void draw(const OdGiDrawable*) override {}
};

// Standard display into one Geometry, kept in `drawn`.
template <class Geometry> class WatchingWorldDraw : public OdGiWorldDraw
{
public:
    OdGiGeometry* rawGeometry() const override { return &drawn; }
    OdGiSubEntityTraits& subEntityTraits() const override { return traits; }
    // Code drawn through this class gets no context and must do without one.
    OdGiContext* context() const override { return nullptr; }
    OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    bool regenAbort() const override { return false; }
    bool isDragging() const override { return false; }
    OdGiWorldGeometry& geometry() const override { return drawn; }

    // The accessors are const but hand out non-const access, so both members have to be mutable.
    // They live inside this object and go with it, not with a reference count.
    mutable OdStaticRxObject<Geometry> drawn;
    mutable OdStaticRxObject<OdGiSubEntityTraits> traits;
};
