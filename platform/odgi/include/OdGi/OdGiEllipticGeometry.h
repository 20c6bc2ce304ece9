#pragma once
// World geometry whose circles, circular arcs and elliptic arcs all come down to one
// elliptic(centre, u, v, start, sweep) call of the class built on it (centre + cos t u +
// sin t v), and both forms of text to one drawText(position, normal, direction, box,
// characters, count, style) call, under a stack of model transforms. The graphics
// device, the extents calculator and the render base's collecting walk draw through it.

#include <OdGe/OdGeEllipArc3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGi/OdGiEllipticExtents.h>
#include <OdGi/OdGiSyntheticText.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdGi/OdGiWorldGeometry.h>

#include <cwchar>
#include <vector>

namespace odgi
{
template <class Derived> class EllipticWorldGeometry : public OdGiWorldGeometry
{
public:
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
    {
        OdGeVector3d u;
        OdGeVector3d v;
        circleAxes(normal, radius, u, v);
        self().elliptic(center, u, v, 0.0, kFullTurn);
    }

    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType) override
    {
        OdGeVector3d u;
        OdGeVector3d v;
        circularArcAxes(normal, startVector, radius, u, v);
        self().elliptic(center, u, v, 0.0, sweepAngle);
    }

    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) override
    {
        self().elliptic(arc.center(), arc.majorAxis() * arc.majorRadius(),
                        arc.minorAxis() * arc.minorRadius(), arc.startAng(),
                        arc.endAng() - arc.startAng());
    }

    void text(const OdGePoint3d& position, const OdGeVector3d& normal,
              const OdGeVector3d& direction, double height, double width, double oblique,
              const OdString& msg) override
    {
        SyntheticTextBox box;
        box.length = msg.getLength();
        box.height = height;
        box.widthFactor = width;
        box.oblique = oblique;
        self().drawText(position, normal, direction, box, msg.c_str(), box.length, nullptr);
    }

    // The style's size, width factor, slant and mirroring shape the text's box.
    void text(const OdGePoint3d& position, const OdGeVector3d& normal,
              const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool,
              const OdGiTextStyle* style) override
    {
        if (msg == nullptr)
            return;
        SyntheticTextBox box;
        box.length = length < 0 ? int(std::wcslen(msg)) : int(length);
        if (style != nullptr)
        {
            box.height = style->textSize();
            box.widthFactor = style->xScale();
            box.oblique = style->obliquingAngle();
            box.backward = style->isBackward();
            box.upsideDown = style->isUpsideDown();
        }
        self().drawText(position, normal, direction, box, msg, box.length, style);
    }

    void pushModelTransform(const OdGeMatrix3d& xMat) override
    {
        m_transforms.push_back(m_transforms.back() * xMat);
    }
    void pushModelTransform(const OdGeVector3d& normal) override
    {
        pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
    }
    // The bottom transform stays: an unbalanced pop does nothing.
    void popModelTransform() override
    {
        if (m_transforms.size() > 1)
            m_transforms.pop_back();
    }
    OdGeMatrix3d getModelToWorldTransform() const override { return m_transforms.back(); }

protected:
    static constexpr double kFullTurn = 6.283185307179586;

    explicit EllipticWorldGeometry(const OdGeMatrix3d& bottom = OdGeMatrix3d())
        : m_transforms{bottom}
    {
    }

    std::vector<OdGeMatrix3d> m_transforms;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};
} // namespace odgi
