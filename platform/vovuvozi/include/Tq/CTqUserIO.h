#pragma once
// User-input interface of a document (prompts for points, selections, texts and
// file names). This header carries the file-request kinds that the services
// interface passes through to the file dialogs; the input operations join with
// the user-input stand-in.

#include <Tq/CTqString.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

#include <OdRoot/OdCodePageId.h>

#include <vector>

class CTqEdInputTracker;
class CTqKeywordArray;
class CTqSelectionSet;
class CTqTracker;
class CTqView;
class OdGePlane;
class OdGePoint3d;
struct ksx_resbufW;

class CTqUserIO
{
public:
    virtual ~CTqUserIO() = default;

    // Outcome of a file request, filled by the dialog.
    enum _FileNameRetVal
    {
        kFileNameNone = 0,
        kFileNameGot = 1,
        kFileNameCancelled = 2,
        kFileNameKeyword = 3
    };

    // Kind of file request.
    enum _FileNameType
    {
        kFileUndefined = 0,
        kFileOpen = 2,
        kFileSave = 4
    };

    // Inclusive range of a number prompt: minimum <= value <= maximum.
    template <class T> struct CTqRange
    {
        T minimum;
        T maximum;
        bool Contains(T value) const { return minimum <= value && value <= maximum; }
    };

    // Selection modes of the selection prompt (the low byte of its mode argument).
    enum _SelectMode
    {
        kSelectNone = 0,
        kSelectInteractive = 1,
        kSelectImplied = 2,
        kSelectCrossing = 3,
        kSelectNothing = 4,
        kSelectCrossingPolygon = 5,
        kSelectFence = 6,
        kSelectLast = 7,
        kSelectPrevious = 8,
        kSelectWindow = 9,
        kSelectWindowPolygon = 10,
        kSelectAll = 11,
        kSelectBox = 12,
        kSelectSinglePoint = 14,
        // Bit of the mode argument that asks for nested entities.
        kSelectNested = 0x200
    };

    // Options of a file request, handed through to the dialog unchanged.
    enum _FileNameFlags
    {
        kFileFlagsNone = 0
    };

    // Requests the command modules make of a document's user input; each answers a
    // result code (5100 done, 5000 none, -5001 error, -5002 cancel, -5005 keyword
    // or text, which GetUserInput then holds).
    virtual void Write(const CTqString& text) = 0;
    virtual int GetUserInput(CTqString* out) const = 0;
    virtual void Initget(int flags, const CTqKeywordArray& keywords) = 0;
    // Prompt texts with the keywords set by Initget and the default shown.
    virtual CTqString GetPrompt(const CTqString& message) const = 0;
    virtual CTqString GetPromptPoint(const CTqString& message,
                                     const OdGePoint3d* defaultPoint) const = 0;
    virtual CTqString GetPromptString(const CTqString& message,
                                      const CTqString* defaultText) const = 0;
    virtual CTqString GetPromptDist(const CTqString& message, const double* defaultValue) const = 0;
    virtual CTqString GetPromptAngle(const CTqString& message, const double* defaultValue,
                                     bool fromBase) const = 0;
    virtual CTqString GetPromptInt(const CTqString& message, const int* defaultValue) const = 0;
    virtual CTqString GetPromptKeyword(const CTqString& message,
                                       const CTqString* defaultKeyword) const = 0;
    virtual int GetPoint(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                         const OdGePoint3d* basePoint, OdGePoint3d* result,
                         CTqEdInputTracker* inputTracker = nullptr,
                         const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                         std::vector<CTqTracker*>* trackers = nullptr,
                         const OdGePlane* workingPlane = nullptr) = 0;
    virtual int GetString(bool spaces, const CTqString& prompt, const CTqString& defaultText,
                          CTqString* out, CTqEdInputTracker* inputTracker = nullptr,
                          std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetKeyword(const CTqString& prompt, const CTqString& defaultKeyword, CTqString* out,
                           CTqEdInputTracker* inputTracker = nullptr,
                           std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetDouble(const CTqString& prompt, const double* defaultValue, double* out,
                          CTqRange<double>* range = nullptr,
                          CTqEdInputTracker* inputTracker = nullptr,
                          const CTqString& errorText = CTqString(),
                          std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetInt(const CTqString& prompt, const int* defaultValue, int* out,
                       CTqRange<int>* range = nullptr, CTqEdInputTracker* inputTracker = nullptr,
                       const CTqString& errorText = CTqString(),
                       std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetAngle(const CTqString& prompt, const double* defaultValue,
                         const OdGePoint3d* basePoint, double* out,
                         CTqRange<double>* range = nullptr,
                         CTqEdInputTracker* inputTracker = nullptr,
                         const CTqString& errorText = CTqString(), bool flag = false,
                         std::vector<CTqTracker*>* trackers = nullptr,
                         const OdGePlane* plane = nullptr) = 0;
    // The opposite corner of a rectangle from firstCorner (must be given).
    virtual int GetCorner(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                          const OdGePoint3d* firstCorner, OdGePoint3d* result,
                          CTqEdInputTracker* inputTracker = nullptr,
                          const CTqString& errorText = CTqString(),
                          std::vector<CTqTracker*>* trackers = nullptr,
                          const OdGePlane* workingPlane = nullptr) = 0;
    // A distance, typed or shown by two points (the first may be basePoint).
    virtual int GetDist(const CTqString& prompt, const double* defaultDistance,
                        const OdGePoint3d* basePoint, double* result,
                        CTqRange<double>* range = nullptr,
                        CTqEdInputTracker* inputTracker = nullptr,
                        const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                        std::vector<CTqTracker*>* trackers = nullptr,
                        const OdGePlane* workingPlane = nullptr) = 0;
    // A zoom factor from a typed scale: "2X" (relative to the view), "2" (relative
    // to the drawing's limits as the view shows them); 5100 or -5001.
    virtual int GetZoomScale(double* factor, const CTqString& text, const CTqView* view) const = 0;
    // One file name, typed (useDialog false; "~" switches to the dialog) or from the
    // services object's file dialog.
    virtual int GetFileName(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                            _FileNameRetVal* retVal, CTqString* out, int option, _FileNameType type,
                            const CTqString& caption, const CTqString& extension,
                            const CTqString& filter, const CTqString& fourthText, int* filterIndex,
                            CTqString* extra, _FileNameFlags flags, OdCodePageId** codePage) = 0;
    // File names appended to out (once each), with a code-page keyword.
    virtual int GetFileNames(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                             _FileNameRetVal* retVal, std::vector<CTqString>* out, int option,
                             _FileNameType type, const CTqString& caption,
                             const CTqString& extension, const CTqString& filter,
                             const CTqString& fourthText, int* filterIndex, CTqString* extra,
                             _FileNameFlags flags, OdCodePageId** codePage) = 0;
    // The selection prompt: fills set by mode (interactive, or directly from points);
    // 5100 done, 5000 nothing chosen, -5001 error, -5002 cancel, -5005 keyword.
    virtual int DoSSGet(_SelectMode mode, CTqSelectionSet* set, int keywordFlags,
                        const CTqString& prompt, const CTqString& removePrompt,
                        const ksx_resbufW* filter, OdArray<OdGePoint3d>* points, bool single,
                        int removeFlags, std::vector<CTqTracker*>* trackers) = 0;
    // The objects of the last selection prompt that selected something (empty until
    // then); object selection's "Previous" reads it.
    virtual const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const
    {
        static const OdArray<OdDbObjectId> none;
        return none;
    }
};
