#pragma once
// One snap point as the tracking engine keeps it: the snap mode that found it, its
// position and the paths of the one or two objects it lies on (empty for points
// that lie on no object). Made by the program for object-tracking base points.

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>

class CTqOsnapPointImpl
{
public:
    CTqOsnapPointImpl(int mode, const OdGePoint3d& point, const OdDbObjectIdArray& firstPath,
                      const OdDbObjectIdArray& secondPath)
        : m_mode(mode), m_point(point), m_firstPath(firstPath), m_secondPath(secondPath)
    {
    }

    int GetMode() const { return m_mode; }
    const OdGePoint3d& GetPoint() const { return m_point; }
    const OdDbObjectIdArray& GetFirstPath() const { return m_firstPath; }
    const OdDbObjectIdArray& GetSecondPath() const { return m_secondPath; }

private:
    int m_mode;
    OdGePoint3d m_point;
    OdDbObjectIdArray m_firstPath;
    OdDbObjectIdArray m_secondPath;
};
