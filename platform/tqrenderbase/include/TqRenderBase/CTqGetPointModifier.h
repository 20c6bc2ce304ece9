#pragma once
// Runs one point modifier typed at a point prompt (an entity-snap override, a point
// filter, FROm, the middle of two points, tracking, a temporary tracking point): it
// asks for its own points, combines them and hands one point or a result code back.
// Made on the stack by CTqUserIOImpl::ProcessKeywords for one modifier; the static
// stack tells nested modifiers and other components which modifiers are active.
// Declared here, beside the input contexts and snap modes its operations take, so
// that command modules and add-ons can ask GetType and GetMode; the program defines
// it.

#include <Tq/CTqString.h>

#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqOsnapPoint.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResBuf.h>

#include <deque>
#include <vector>

class CTqTracker;
class CTqUserIOImpl;

class CTqGetPointModifier
{
public:
    enum _Type
    {
        kFilter = 1,
        kFrom = 2,
        kMidBetween = 3,
        kTracking = 4,
        kTempTrackPoint = 5,
        kOsnap = 6
    };
    // The coordinates a point filter takes from its next point, or-ed.
    enum _Mode
    {
        kNoCoordinate = 0,
        kX = 256,
        kY = 512,
        kZ = 1024,
        kXY = kX | kY,
        kXZ = kX | kZ,
        kYZ = kY | kZ,
        kXYZ = kX | kY | kZ
    };
    struct Record
    {
        _Type type;
        _Mode mode;
        int snapMode; // a CTqOsnapPoint::OsnapMode for entity snaps, -1 otherwise
    };
    // One record per running modifier, innermost last; shared by all documents.
    static std::deque<Record> s_Stack;

    CTqGetPointModifier(CTqUserIOImpl* io, CTqTracker* tracker, std::vector<CTqTracker*>* trackers);
    // Ends a modifier still running (a prompt that threw), so the prompt's settings
    // and the stack are back as they were.
    virtual ~CTqGetPointModifier();
    CTqGetPointModifier(const CTqGetPointModifier&) = delete;
    CTqGetPointModifier& operator=(const CTqGetPointModifier&) = delete;

    // The type or mode of the innermost active modifier; null when none is active.
    static const _Type* GetType();
    static const _Mode* GetMode();

    void BeginModifier(CTqInputContext::InputModifierType modifierType, _Type type, _Mode mode,
                       int snapMode);
    void EndModifier(int& result);

    // 5100 and the mode when name ("_" and the beginning of a snap keyword) names
    // exactly one entity snap; -5001 otherwise.
    int GetOsnapMode(const CTqString& name, CTqOsnapPoint::OsnapMode& mode) const;
    bool IsOsnapMode(const CTqString& name, CTqOsnapPoint::OsnapMode* mode) const;
    CTqString ConvertToString(const CTqOsnapPoint::OsnapMode& mode) const;

    // Each answers 5100 with the point in *point, -5005, -5002, -5001 or 5000. DoOsnap
    // also takes several snap names separated by commas.
    int DoOsnap(const CTqString& name, OdGePoint3d* point);
    int DoOsnapNormal(CTqOsnapPoint::OsnapMode mode, OdGePoint3d* point);
    // The nearest point that one of several snap modes finds.
    int DoOsnapSeveral(const std::vector<CTqOsnapPoint::OsnapMode>& modes, OdGePoint3d* point);
    int DoOsnapIntersection(CTqOsnapPoint::OsnapMode mode, OdGePoint3d* point);
    // A tangent asked with no point to draw it from: the point on the curve under the
    // pick answers for now, and the curve waits for the command to settle it.
    int DeferTangent(const OdGePoint3d& picked, OdGePoint3d* point);
    int DoGetPoint(CTqInputContext::InputModifierType modifierType, _Mode mode, OdGePoint3d* point);
    int DoFrom(OdGePoint3d* point);
    int DoMTP(OdGePoint3d* point);
    int DoTrack(OdGePoint3d* point);
    int DoTempTrackPoint(CTqInputContext::InputModifierType modifierType, OdGePoint3d* point);

private:
    // One point of the modifier's own, with the standard wrong-answer messages.
    int AskPoint(const CTqString& prompt, OdGePoint3d& point, CTqTracker* tracker);
    void WriteNotFound(CTqOsnapPoint::OsnapMode mode) const;

    CTqUserIOImpl* m_io;
    CTqTracker* m_tracker;
    std::vector<CTqTracker*> m_trackers;
    bool m_running = false;
    int m_savedFlags = 0;
    std::vector<CTqString> m_savedLocal;
    std::vector<CTqString> m_savedGlobal;
    bool m_savedOtrack = true;
    bool m_savedOsnap = true;
    short m_savedOSMODE = 0;
    // The object-selection hook of the waiting prompt; the modifier's own prompts
    // clear it when they end.
    bool (*m_savedSelectionHook)(const OdResBufPtr&, int&, CTqUserIOImpl*) = nullptr;
};
