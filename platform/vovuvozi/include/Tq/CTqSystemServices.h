/*
 * Gathers behind one abstract class the services that program parts share: message output,
 * dialogs, file search, command execution, fonts, code pages and access to the various managers.
 * Command input goes one of two ways: the SendStringToExecute overloads hand a result-buffer chain
 * back to the caller, while QueueExpr returns nothing. Parser settings travel beside the input in
 * a small record whose size is checked at compile time at the end. Many types are only
 * forward-declared, which keeps this header light but leaves callers to include the headers of the
 * objects they use.
 */
#pragma once
// The process-wide services interface. The program implements it once
// (CTqSystemServicesImpl) and registers it with SetTqSystemServices; every program
// part and command module reaches it through GetTqSystemServices(). Command
// modules call it by virtual slot: the order below is fixed.

#include <Tq/CTqString.h>
#include <Tq/CTqUserIO.h>

#include <OdRoot/OdArray.h>
#include <OdRoot/OdCodePageId.h>

#include <cstdarg>
#include <vector>

class OdString;
class OdRxObject;
class OdRxSystemServices;
class OdResBuf;
// A declaration is enough to name the smart pointer in the signatures below. Code that calls a
// method returning or taking one by value needs the full template definition first.
template <class T> class OdSmartPtr;
class OdDbAuditInfo;
class OdDbDatabase;
class OdDbObjectId;
class OdGiDrawable;
class OdGiRasterImage;
class QObject;
struct ksx_resbufW;

class CTqDocument;
class CTqDocumentManager;
class CTqMainFrame;
class CTqHostAppServices;
class CTqVectorizeDevice;
class CTqProfileManager;
class CTqIO;
class CTqApplications;
class CTqApplicationsImpl;
class CTqUI;
class CTqNetworkAccessManager;
class CTqGeometryClipper;
class CTqFileData;
class CTqObjectManager;
class CTqBagFiler;
class CTqInferencePointManager;
class CTqGeomUtils;
class CTqActionMacroManager;
class CTqViewDrawInfo;
class CTqRasterImage;
class CTqExtendedApi;
class CTqMFCUIImpl;
class CTqLISPModule;

// Each overload has a virtual slot of its own, so adding one beside its namesakes shifts later
// slots just as a new name would. Changing a signature also breaks callers that were built with
// the former one.
class CTqSystemServices
{
public:
    // Settings that travel with a command text to the parser: 13 one-byte
    // switches in this order. A default record allows no hidden commands.
    struct CTqExpressionParserData
    {
        bool m_bSuppressSystemOutput = false;
        bool m_bSuppressCommandOutput = false;
        bool m_bSuppressCommandNames = false;
        bool m_bIgnoreLISP = false;
        // False by default, so a record left as it is selects the menu-macro parser.
        bool m_bCommandParser = false; // the command parser, else the menu-macro parser
        bool m_bDisableHistory = false;
        bool m_bProhibitSelectionSetModifications = false;
        bool m_bIgnoreDoubleQuotes = false;
        // Negative sense: true forbids hidden commands. Together with m_bLispResultWanted it is
        // one of the two switches that start as true, so a record filled with zero bytes is not a
        // default record: it would allow hidden commands and drop the LISP answer. Create records
        // with their initializers instead.
        bool m_bHiddenCommandsNotAllowed = true;
        bool m_bUCS = false;
        bool m_bLispResultWanted = true; // a LISP value answers the prompt it was typed at
        bool m_bIgnoreWhiteSpace = false;
        bool m_bContinuousCommand = false;
    };

    // Kind of file dialog whose start folder is asked for or remembered.
    enum InitialDir
    {
        // The values are written out because callers built separately pass them as plain numbers;
        // keep existing ones when adding a kind.
        kOpenDrawing = 0,
        kAttachXref = 1,
        kInsertDrawing = 2,
        kLoadShape = 3,
        kRunScript = 4,
        kLoadLISP = 5,
        kSaveDrawing = 6,
        // The template of a new drawing: the profile's template folder, with the
        // default template in it chosen when that file is there. Nothing remembers it.
        kNewDrawingTemplate = 7
    };

    // Kinds of font names asked for.
    enum _FontType
    {
        // These are alternatives, not bit flags: 1 | 2 gives 3, which no enumerator has. Ask for
        // both kinds with 0.
        kShapeAndTrueTypeFonts = 0,
        kShapeFonts = 1,
        kTrueTypeFonts = 2
    };

    virtual ~CTqSystemServices() = default;

    virtual bool GetPassword(const CTqString& drawingName, bool isDwg, OdString& password) = 0;
    virtual void AuditPrintReport(OdDbAuditInfo* info, const CTqString& text) = 0;
    // Support-file search; hint is the CAD library's find-file hint (0 to 9).
    virtual CTqString FindFile(const CTqString& name, bool report, OdRxObject* hintObject,
                               int hint) = 0;
    virtual bool IsValidFileName(const CTqString& name) = 0;
    // A call without a document passes null. The default argument comes from the static type of
    // the pointer or reference used for the call, so an override should not declare a different
    // one.
    virtual void Write(const CTqString& text, const CTqDocument* document = nullptr) = 0;
    virtual void WriteLine(const CTqString& text, const CTqDocument* document = nullptr) = 0;
    virtual CTqMainFrame* GetMainFrame() const = 0;
    // Answer codes 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No.
    virtual int MessageBox(const CTqString& text, const CTqString& caption,
                           unsigned int flags) const = 0;
    virtual CTqDocumentManager* GetTqDocumentManager() = 0;
    virtual CTqHostAppServices* GetHostAppServices() = 0;
    // Returns the CAD library's own services object, a different type from this interface despite
    // the similar name.
    virtual OdRxSystemServices* GetSystemServices() = 0;

    virtual OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString& text,
                                                     const CTqExpressionParserData* settings) = 0;
    // (type, value) pairs ending with type 5000.
    virtual OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings,
                                                     int type, ...) = 0;
    // Takes the pairs from an argument list the caller has already started. Afterwards the caller
    // may only end that list with va_end, as its position is no longer defined. A well-formed
    // variadic call does not collide with this overload: settings, n pairs and the closing 5000
    // make 2n + 2 arguments, never the three taken here.
    virtual OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings,
                                                     int type, va_list args) = 0;
    virtual OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings,
                                                     OdSmartPtr<OdResBuf> chain) = 0;
    // The only overload that names the document; the others leave the choice of target to the
    // implementation.
    virtual OdSmartPtr<OdResBuf> SendStringToExecute(CTqDocument* document,
                                                     const CTqExpressionParserData* settings,
                                                     OdSmartPtr<OdResBuf> chain) = 0;
    // Returns nothing, so code that needs the value of an expression must use SendStringToExecute.
    virtual void QueueExpr(const OdSmartPtr<OdResBuf>& chain) = 0;
    // Arguments after type get no conversion to the expected type, so each value must match its
    // code exactly. For 5001, a double, write 1.0: a plain 1 is passed as an int. No count is
    // passed either, so the list itself has to show where it ends.
    virtual void QueueExpr(int type, ...) = 0;

    virtual OdSmartPtr<CTqVectorizeDevice> GetTqGDIDevice() = 0;
    virtual OdSmartPtr<OdGiRasterImage> CreateRasterImage() const = 0;
    virtual std::vector<CTqString> GetAvailableFonts(_FontType kind) const = 0;
    virtual CTqProfileManager* GetTqProfileManager() = 0;
    virtual CTqIO* GetTqIO() = 0;
    virtual CTqApplications* GetTqApplications() = 0;
    virtual void ActivateRibbon(const CTqString& name) = 0;
    virtual void* GetIApplication() = 0;
    // Results come back through the pointers as well as the return value. The nested CTqUserIO
    // types in the signature cannot be forward-declared, which is why that header is included in
    // full.
    virtual int FileDialog(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int option,
                           CTqUserIO::_FileNameType type, const CTqString& caption,
                           const CTqString& extension, const CTqString& filter,
                           const CTqString& text4, int* filterIndex, CTqString* extra,
                           CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;
    // Differs from the overload above only in the second parameter, which receives several names.
    // A bare nullptr there fits both overloads and does not compile.
    virtual int FileDialog(CTqUserIO::_FileNameRetVal* status, std::vector<CTqString>* fileNames,
                           int option, CTqUserIO::_FileNameType type, const CTqString& caption,
                           const CTqString& extension, const CTqString& filter,
                           const CTqString& text4, int* filterIndex, CTqString* extra,
                           CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;
    virtual CTqUI* GetTqUI() = 0;
    virtual void Help(const CTqString& topic) const = 0;
    virtual void ExitApplication(int code) = 0;
    virtual bool IsApplicationExiting() const = 0;
    virtual QObject* GetQHttp() = 0;
    virtual CTqNetworkAccessManager* GetTqNetworkAccessManager() = 0;
    virtual OdSmartPtr<CTqGeometryClipper> CreateGeometryClipper() = 0;
    // The answer arrives only in folder; there is no return value to test.
    virtual void GetInitialDirPath(InitialDir kind, CTqString& folder,
                                   const CTqFileData* fileData) const = 0;
    virtual void SetInitialDirPath(InitialDir kind, const CTqString& path) = 0;
    virtual CTqObjectManager* GetObjectManager() = 0;
    virtual OdSmartPtr<CTqBagFiler> CreateBagFiler(OdDbDatabase* database, int dwgVersion,
                                                   ksx_resbufW* list,
                                                   bool includesDefaultValues) = 0;
    virtual bool userBreak() = 0;
    virtual void SetUserBreak(bool set) = 0;
    virtual CTqInferencePointManager* GetInferencePointManager() = 0;
    virtual OdCodePageId GetSystemCodepage() const = 0;
    virtual void SetSystemCodepage(OdCodePageId codePage) = 0;
    virtual int DoVerb(const OdDbObjectId& oleObject, int verb) = 0;
    virtual int AddOleDataToClipboard(void* data) = 0;
    virtual CTqGeomUtils* GetGeomUtils() = 0;
    virtual int GetModelerManufacture() const = 0;
    // Numbers through pointers; the overload without arguments gives the version as text.
    virtual bool GetVersion(int* major, int* minor, int* build) const = 0;
    virtual CTqString GetVersion() const = 0;
    virtual CTqString GetOpenDefaultExtension() const = 0;
    virtual void DisableUI(bool disable, bool alsoCommandWindowAndMenus, bool unused) = 0;
    virtual CTqActionMacroManager* GetTqActionMacroManager() = 0;
    // Chosen when the services object is reached through a const pointer or reference, so the
    // manager then comes back const too.
    virtual const CTqActionMacroManager* GetTqActionMacroManager() const = 0;
    // The drawables are passed as bare pointers in an array, which does not keep them alive: they
    // must exist at least until the call returns.
    virtual OdSmartPtr<CTqRasterImage>
    CreateDrawablePreview(unsigned int width, unsigned int height, OdDbDatabase* database,
                          const OdArray<const OdGiDrawable*>& drawables,
                          const CTqViewDrawInfo* drawInfo) = 0;
    virtual void ShowPropertiesWindow(bool show) = 0;
    virtual CTqExtendedApi* GetTqExtendedApi() = 0;
    virtual CTqMFCUIImpl* GetTqMFCUIImpl() = 0;
    virtual CTqLISPModule* GetTqLISPModule() = 0;
    virtual CTqApplicationsImpl* GetTqApplicationsImpl() = 0;
    // Untyped, as is GetIApplication, so the compiler cannot check the cast a caller makes.
    virtual void* GetVSTA() = 0;
    // From here on the methods are notifications without arguments or results, so an
    // implementation has no return value with which to refuse an event.
    virtual void OnIdle() = 0;
    virtual void OnDWGDirectInitialized() = 0;
    virtual void OnDWGDirectUninitialized() = 0;
    virtual void OnMainFrameCreated() = 0;
    virtual void OnMainFrameAboutToDestroy() = 0;
    virtual void OnArxDllInitialized() = 0;
    virtual void OnArxDllUninitialized() = 0;
};

// Guards the layout shared with separately built modules: a fourteenth bool makes the size 14 and
// stops the build. It does not notice two switches changing places, since the size stays 13, so
// their order has to be kept by hand.
static_assert(sizeof(CTqSystemServices::CTqExpressionParserData) == 13,
              "parser settings are 13 one-byte switches");
