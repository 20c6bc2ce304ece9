/*
 * Gives observers of user input a set of callbacks with empty bodies, so a derived class overrides
 * just the ones it cares about. Prompts come as Begin/End pairs: the Begin call carries the
 * CTqUserIO, and the End call adds an integer status and, for most kinds, the result. The class
 * holds no data, so an observer that must relate an End to its Begin keeps that state itself.
 */
#pragma once
// Told by a document's user input when the quiescent state begins or ends and when
// each prompt begins and ends (status 5100 for an accepted value). Every operation
// does nothing unless a reactor overrides it.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdArray.h>

#include <vector>

// Used here just by pointer or reference, so declarations suffice; an override that looks inside
// these objects includes their headers itself.
class CTqUserIO;
class OdDbFullSubentPath;

class VOVUVOZI_EXPORT CTqInputContextReactor
{
public:
    virtual ~CTqInputContextReactor() = default;

    // The bodies are empty, not pure, so a derived method with a slightly different signature
    // still compiles but is not reached through this class; writing override makes the compiler
    // reject it.
    virtual void BeginQuiescentState() {}
    virtual void EndQuiescentState() {}
    virtual void BeginGetPoint(CTqUserIO*) {}
    // The value parameter is present whatever the status, so test for 5100 before using it.
    virtual void EndGetPoint(int, CTqUserIO*, const OdGePoint3d&) {}
    virtual void BeginGetAngle(CTqUserIO*) {}
    virtual void EndGetAngle(int, CTqUserIO*, double) {}
    virtual void BeginGetDistance(CTqUserIO*) {}
    virtual void EndGetDistance(int, CTqUserIO*, double) {}
    virtual void BeginGetOrientation(CTqUserIO*) {}
    virtual void EndGetOrientation(int, CTqUserIO*, double) {}
    virtual void BeginGetCorner(CTqUserIO*) {}
    virtual void EndGetCorner(int, CTqUserIO*, const OdGePoint3d&) {}
    virtual void BeginGetScaleFactor(CTqUserIO*) {}
    virtual void EndGetScaleFactor(int, CTqUserIO*, double) {}
    virtual void BeginGetString(CTqUserIO*) {}
    virtual void EndGetString(int, CTqUserIO*, const CTqString&) {}
    virtual void BeginGetKeyword(CTqUserIO*) {}
    virtual void EndGetKeyword(int, CTqUserIO*, const CTqString&) {}
    // Here the extra pointer precedes the CTqUserIO, and its type allows null, so check it before
    // reading.
    virtual void BeginGetInteger(const int*, CTqUserIO*) {}
    virtual void EndGetInteger(int, CTqUserIO*, int) {}
    virtual void BeginGetFileName(CTqUserIO*) {}
    virtual void EndGetFileName(int, CTqUserIO*, const CTqString&) {}
    virtual void BeginGetFileNames(CTqUserIO*) {}
    virtual void EndGetFileNames(int, CTqUserIO*, const std::vector<CTqString>&) {}
    virtual void BeginGetColor(const int*, CTqUserIO*) {}
    virtual void EndGetColor(int, CTqUserIO*, int) {}
    virtual void BeginGetReal(const double*, CTqUserIO*) {}
    virtual void EndGetReal(int, CTqUserIO*, double) {}
    virtual void BeginEntsel(CTqUserIO*) {}
    virtual void EndEntsel(int, CTqUserIO*, const OdDbObjectId&) {}
    virtual void BeginNentsel(CTqUserIO*) {}
    virtual void EndNentsel(int, CTqUserIO*, const OdDbFullSubentPath&, const OdGePoint3d&) {}
    virtual void BeginSSGet(CTqUserIO*) {}
    virtual void EndSSGet(int, CTqUserIO*, const OdArray<OdDbObjectId>&) {}
    virtual void BeginDragSequence(CTqUserIO*) {}
    // Unlike the other End calls, the point and vector are non-const references, so an override
    // can change the caller's objects, and the CTqUserIO comes last.
    virtual void EndDragSequence(int, OdGePoint3d&, OdGeVector3d&, CTqUserIO*) {}
};
