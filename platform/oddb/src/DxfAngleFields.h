#pragma once
// The groups an object keeps in degrees, as a drawing file holds them, and hands to a
// filer as angles in radians (rotations, arc ends, oblique and pattern angles). Read by
// the DXF output and input of objects; groups a file itself holds in radians (a
// multiline text's rotation, an ellipse's parameters) are not among them.

#include <OdRoot/OdPlatform.h>

// Whether the group of the code under the subclass marker is such an angle.
bool oddbIsDegreeAngle(const OdChar* marker, int code);
