#pragma once
// A colour gradient that fills an area instead of one colour: its kind (from the
// gradient names a hatch stores), its two colours, its angle in the plane of the
// area and its shift. A drawable sets it in its sub-entity traits around the filled
// geometry it draws; the painter device turns it into a Qt gradient over the area.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

struct OdGiGradientFill
{
    // Colour 1 lies at the start edge and colour 2 at the end (linear; curved along
    // bands bent about a point before the start edge); colour 1 at both edges and
    // colour 2 in the middle (cylinder); colour 2 at the centre (spherical) or at the
    // middle of the start edge (hemispherical) and colour 1 farthest from it. The
    // inverted kinds swap the colours.
    enum Kind
    {
        kLinear,
        kCylinder,
        kInvCylinder,
        kSpherical,
        kInvSpherical,
        kHemispherical,
        kInvHemispherical,
        kCurved,
        kInvCurved
    };

    Kind kind = kLinear;
    OdUInt32 color1 = 0; // 0x00RRGGBB
    OdUInt32 color2 = 0;
    double angle = 0.0; // radians, from the model X axis: the direction of the start edge to the end
    double shift = 0.0; // 0 centred; up to 1 moves the centre back towards the start edge

    // The kind of a gradient name ("LINEAR", "INVSPHERICAL", ..., any case, an optional
    // "GR_" before it); false for an unknown name.
    static bool kindFromName(const OdString& name, Kind& kind);
};
