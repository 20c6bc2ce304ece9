#pragma once
// User input of the drawing side: colours, file paths, the last point, the pick-first
// set, rubber bands, points, angles, distances and selections, after the OdEdUserIO
// slots. The program's user-input adapter implements it; `options` is passed through.

#include <OdDb/OdEdPointTracker.h>
#include <OdDb/OdEdUserIO.h>
#include <OdDb/OdSharedPtr.h>
#include <OdGe/OdGePoint3d.h>

class OdCmColor;
class OdGsModel;
class OdSelectionSet;

class OdDbUserIO : public OdEdUserIO
{
    ODRX_DECLARE_MEMBERS(OdDbUserIO);

public:
    // Slots in this order, after those of OdEdUserIO.
    virtual OdSharedPtr<OdCmColor> getCmColor(const OdString& prompt, int options = 0,
                                              const OdCmColor* pDefaultValue = nullptr,
                                              const OdString& keywords = OdString::kEmpty,
                                              OdEdInputTracker* pTracker = nullptr) = 0;
    virtual OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                                 const OdString& defaultExtension, const OdString& fileName,
                                 const OdString& filter,
                                 const OdString& keywords = OdString::kEmpty,
                                 OdEdInputTracker* pTracker = nullptr) = 0;
    virtual OdGePoint3d getLASTPOINT() const = 0;
    virtual void setLASTPOINT(const OdGePoint3d& point) = 0;
    virtual void setPickfirst(OdSelectionSet* pSelectionSet) = 0;
    virtual OdSmartPtr<OdSelectionSet> pickfirst() = 0;
    virtual OdEdInputTrackerPtr createRubberBand(const OdGePoint3d& base,
                                                 OdGsModel* pModel = nullptr) const = 0;
    virtual OdEdInputTrackerPtr createRectFrame(const OdGePoint3d& base,
                                                OdGsModel* pModel = nullptr) const = 0;
    virtual OdGePoint3d getPoint(const OdString& prompt, int options = 0,
                                 const OdGePoint3d* pDefaultValue = nullptr,
                                 const OdString& keywords = OdString::kEmpty,
                                 OdEdPointTracker* pTracker = nullptr) = 0;
    virtual double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                            const OdString& keywords = OdString::kEmpty,
                            OdEdInputTracker* pTracker = nullptr) = 0;
    virtual double getDist(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                           const OdString& keywords = OdString::kEmpty,
                           OdEdInputTracker* pTracker = nullptr) = 0;
    virtual OdCmColor getColor(const OdString& prompt, int options = 0,
                               const OdCmColor* pDefaultValue = nullptr,
                               const OdString& keywords = OdString::kEmpty,
                               OdEdInputTracker* pTracker = nullptr) = 0;
    virtual OdSmartPtr<OdSelectionSet> select(const OdString& prompt, int options = 0,
                                              const OdSelectionSet* pDefaultValue = nullptr,
                                              const OdString& keywords = OdString::kEmpty,
                                              OdEdInputTracker* pTracker = nullptr) = 0;
};

using OdDbUserIOPtr = OdSmartPtr<OdDbUserIO>;
