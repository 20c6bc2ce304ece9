#pragma once
// Services that the automation module and the command libraries reach through the
// kernel (SetJWAPIHelper/GetJWAPIHelper); implemented by the program
// (CTqJWAPIHelperImpl). Called by virtual slot: the order below is fixed.

#include <Tq/CTqString.h>

#include <OdRoot/OdArray.h>

#include <vector>

template <class T> class OdSmartPtr;
class OdDbDatabase;
class OdRxObject;
class OdDbObjectId;
class OdGeMatrix3d;
class OdGePoint3d;
class OdCmColor;
struct ksx_resbufW;
class QDialog;
class QWidget;

class CTqDocument;
class CTqSelectionSet;
class CTqTracker;

class CTqJWAPIHelper
{
public:
    virtual ~CTqJWAPIHelper() = default;

    // A temporary document (a CTqDocument) unknown to the document manager, reference
    // counted and held by the caller. measurement: 0 imperial, 1 metric.
    virtual OdSmartPtr<OdRxObject> CreateFakeDocument(int measurement) = 0;
    virtual void DestroyFakeDocument(CTqDocument* document) = 0;
    virtual bool SaveCurrentUCS(OdDbDatabase* database) = 0;
    virtual bool GetPreviousUCS(OdDbDatabase* database, OdGeMatrix3d& matrix,
                                OdDbObjectId& namedUcsId, int& orthographicView) = 0;
    virtual bool GetShapeDefinition(const CTqString& shapeName, OdDbDatabase* database,
                                    OdDbObjectId* textStyleId, unsigned short* shapeNumber) = 0;
    virtual bool IsShapeFile(const CTqString& fileName) = 0;
    virtual bool GetAvailableShapes(OdDbDatabase* database, std::vector<CTqString>* names) = 0;
    virtual void GetLISPFuncName(CTqDocument* document, CTqString& name) = 0;
    virtual void FixEmptyLayouts(const OdArray<OdDbObjectId>& layoutIds,
                                 OdDbDatabase* database) = 0;
    virtual void GetDefaultSaveAsData(int& fileType, int& dwgVersion) = 0;
    // A new colour picker owned by the caller.
    virtual QDialog* CreateColorPicker(bool first, bool second) = 0;
    virtual void getColorPickerColor(QDialog* dialog, OdCmColor& color) = 0;
    virtual void setColorPickerColor(QDialog* dialog, const OdCmColor& color) = 0;
    virtual void SetVisibleOnStartup(QWidget* widget) = 0;
    // A C-level result code (5100 done).
    virtual int DoPaperSpaceSelection(CTqSelectionSet& selectionSet, const CTqString& prompt,
                                      const ksx_resbufW* filter, const OdArray<OdGePoint3d>& points,
                                      const std::vector<CTqTracker*>& trackers, int flags) = 0;
    virtual void UpdateLayoutTabs(CTqDocument* document) = 0;
};
