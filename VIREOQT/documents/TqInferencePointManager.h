#pragma once
// Temporary points the user placed for object tracking, kept per drawing as marker
// entities. The services object owns the program's manager; point input adds
// markers, the tracking engine has them offered as tracking base points, and the
// editor reactor registers drawings and clears them before a save.

class CTqHitTestInfo;
class CTqView;
class OdDbDatabase;
class OdGePoint3d;

class CTqInferencePointManager
{
public:
    virtual void Add(const OdDbDatabase* database, const OdGePoint3d& point) = 0;
    virtual void AddTempPoints(const OdDbDatabase* database, const CTqView* view,
                               CTqHitTestInfo* hitTestInfo) = 0;
    virtual void Clear(const OdDbDatabase* database) = 0;
    virtual void Show(const OdDbDatabase* database, const CTqView* view) = 0;
    virtual void Hide(const OdDbDatabase* database) = 0;

    virtual ~CTqInferencePointManager() = default;
};
