#pragma once
// Entity-snap modes as the snap engine and the program's snap overrides name them,
// and the size of the marker drawn at a snap point. Mode n is OSMODE bit n - 1
// (CTqUtils::ConvertToOSMODE); 15 is the bit that suppresses the running snaps.

class CTqOsnapPoint
{
public:
    enum OsnapMode
    {
        kNone = 0,
        kEndpoint = 1,
        kMidpoint = 2,
        kCenter = 3,
        kNode = 4,
        kQuadrant = 5,
        kIntersection = 6,
        kInsertion = 7,
        kPerpendicular = 8,
        kTangent = 9,
        kNearest = 10,
        kApparentIntersection = 12,
        kExtension = 13,
        kParallel = 14
    };

    // Half the side of a snap marker, in pixels.
    static int GetOsnapSize() { return 5; }
};
