#pragma once
// The default tracker of a document: it takes every view event that no prompt
// takes (and wheel turns and gestures always) and turns them into view changes
// (zoom about the cursor, gesture pan and zoom), commands sent to the document
// (picks "._MAINSELECT ", grips "._SNAPGRIP ", middle-button pan, zoom to fit, the
// add-on mouse hook), drags of the main selection, the UI manager's mouse actions and
// status-bar coordinates. Each document owns one and makes it the default tracker of
// its input-point manager from OnCreate to OnDestroy.

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqTracker.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResBuf.h>

#include <QObject>

#include <vector>

class CTqDocument;
class CTqDocumentImpl;
class CTqHitTestInfo;
class CTqInputPointManagerImpl;
class CTqView;
class QDrag;

class CTqMainTracker : public QObject, public CTqTracker
{
    Q_OBJECT

public:
    CTqMainTracker();
    ~CTqMainTracker() override;

    CTqString GetName() const override { return CTqString(L"CTqMainTracker"); }

    bool DoAction(const CTqHitTestInfo* hit) override;
    // Coordinate display on the status bar.
    void Update(CTqTrackerContext* context, CTqHitTestInfo* hit) override;
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}
    // The prepared objects moved from the drag's base point to the cursor, while the
    // drag is over this document's view.
    void DrawDDTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;
    // Whether input activity breaks off a regeneration: with the display device's state
    // flag S, the UI manager's monitor is asked for buttons, wheel and keys (S false) or
    // the wheel only (S true). False without an active document or device.
    bool CheckRegenAbort(const CTqInputPointManagerImpl* manager) const override;

    // Sets up dragging the main selection from basePoint: the objects that remove flags
    // 121 reject leave the set, the rest are copied into a temporary drawing and a drag
    // of them is registered (CTqDragSessions) and started. Does nothing while one is
    // being prepared or when nothing is selected.
    void PrepareForDropGeom(const OdGePoint3d& basePoint);
    // The objects of the prepared drag (empty when none) and its base point.
    const std::vector<OdDbObjectId>& GetDraggedIds() const { return m_draggedIds; }
    const OdGePoint3d& GetDragBasePoint() const { return m_dragBasePoint; }

    // Whether the command running in the event's document is a view command (its
    // flags hold 0x08000000).
    static bool IsViewCommandActive(const CTqHitTestInfo* hit);
    // Zoom by the wheel rule: f = ZOOMFACTOR / 300; whole notches of the
    // accumulated delta (negated with ZOOMWHEEL 1) multiply the factor by 1/(1 - f)
    // (forward) or (1 - f) (back); the rest waits for the next turn.
    static double WheelZoomFactor(int delta, short zoomFactor, short zoomWheel);
    // The factor of a zoom gesture of magnification m.
    static double GestureZoomFactor(double magnification, short zoomFactor);
    // A new empty file in folder named by a unique six-character pattern and
    // ".dwg"; kept on disk. Empty when it cannot be made.
    static CTqString tqGetTempFileName(const CTqString& folder);

    // Button codes of the add-on mouse hook.
    enum HookButton
    {
        kHookLeft = 1,
        kHookRight = 2,
        kHookMiddle = 4
    };

protected:
    // Sends a chain to a document through the command parser.
    virtual void Send(CTqDocument* document,
                      const CTqSystemServices::CTqExpressionParserData& settings,
                      OdResBufPtr chain);
    // The add-on mouse hook's button mask; 0 while no add-on registered one.
    virtual int MouseHookButtons() const;
    // The UI manager's customisable mouse actions, context menus and double clicks;
    // false when no menu was shown or the double click was not taken.
    virtual bool ProcessMouseClick(int button, int clickType);
    virtual bool ProcessDoubleClick(const CTqHitTestInfo* hit);
    virtual bool DisplayContextMenu();
    // A customised middle-button double-click action; false when none ran.
    virtual bool ProcessMiddleButtonDoubleClick();
    // Runs the prepared drag (a nested drag loop).
    virtual void ExecuteDrag(QDrag* drag);
    // Where the temporary drawing of a drag is written: the profile's folder for
    // temporary files.
    virtual CTqString TempFolder() const;

private:
    bool OnWheel(const CTqHitTestInfo* hit, CTqDocumentImpl* document);
    bool OnGesture(const CTqHitTestInfo* hit, CTqDocumentImpl* document);
    bool OnLeftPress(const CTqHitTestInfo* hit, CTqDocumentImpl* document);
    void OnEscape(CTqDocumentImpl* document);
    void OnMiddlePress(const CTqHitTestInfo* hit, CTqDocumentImpl* document, bool hook);
    bool OnRightRelease(CTqDocumentImpl* document, bool hook);
    // Undo record of a view change, unless a command runs (it records its own).
    static void StartViewUndoRecord(CTqDocumentImpl* document, const char* name);
    bool HookApplies(const CTqHitTestInfo* hit) const;
    void SendHook(CTqDocumentImpl* document, int button);

    bool m_rightConsumed = false;
    // The dragging preview: the prepared objects and where the drag took them from.
    std::vector<OdDbObjectId> m_draggedIds;
    OdGePoint3d m_dragBasePoint;
};
