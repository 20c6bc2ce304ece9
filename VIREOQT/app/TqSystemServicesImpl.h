#pragma once
// The process-wide services object: implements the kernel's services interface, owns
// the program's long-lived managers and starts and stops the CAD library. A member of
// the application object; reached everywhere through GetTqSystemServices().

#include "macros/TqActionMacroManagerImpl.h"
#include "api/KSXLibraryReactor.h"
#include "app/TqApplicationsImpl.h"
#include "app/TqNetworkAccessManagerImpl.h"
#include "app/TqResolvedFileData.h"
#include "cadlib/ODASystemServices.h"
#include "cadlib/TqLayoutPaper.h"
#include "cadlib/TqPdfSnapshotPE.h"
#include "cadlib/TqRasterImageExplodeOverrule.h"
#include "documents/TqDocumentManagerImpl.h"
#include "documents/TqDocumentManagerReactorImpl.h"
#include "documents/TqEditorReactorImpl.h"
#include "documents/TqGripUpdateReactorImpl.h"
#include "documents/TqInferencePointManagerImpl.h"
#include "documents/TqXrefSymbolsReactor.h"
#include "documents/TqIOImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <Tq/CTqEmptyTracker.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqViewDrawInfo.h>

#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdFolderListingCache.h>
#include <OdGi/OdColorRef.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QImage>
#include <TqRenderBase/CTqAbstractViewPE.h>
#include <TqRenderBase/CTqAbstractViewTableRecordPE.h>
#include <TqRenderBase/CTqAbstractViewportPE.h>
#include <TqRenderBase/CTqAbstractViewportTableRecordPE.h>

#include <OdRoot/OdStaticRxObject.h>

#include <QDate>
#include <QLocale>
#include <QTemporaryFile>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CTqDatabase;
class CTqDatabaseImpl;
class CTqExtendedApiModule;
class CTqGeomUtilsImpl;
class CTqHostAppServicesImpl;
class CTqJWAPIHelperImpl;
class CTqObjectManager;
class CTqPreviewDialogImp;
class CTqProfileImpl;
class CTqUIImpl;

class CTqSystemServicesImpl : public CTqSystemServices
{
public:
    CTqSystemServicesImpl();
    ~CTqSystemServicesImpl() override;

    CTqSystemServicesImpl(const CTqSystemServicesImpl&) = delete;
    CTqSystemServicesImpl& operator=(const CTqSystemServicesImpl&) = delete;

    bool GetPassword(const CTqString& drawingName, bool isDwg, OdString& password) override;
    void AuditPrintReport(OdDbAuditInfo* info, const CTqString& text) override;
    CTqString FindFile(const CTqString& name, bool report, OdRxObject* hintObject,
                       int hint) override;
    bool IsValidFileName(const CTqString& name) override;
    void Write(const CTqString& text, const CTqDocument* document = nullptr) override;
    void WriteLine(const CTqString& text, const CTqDocument* document = nullptr) override;
    // The text, unchanged or after a line feed, to the command window for the
    // document, even while the document's input suppresses command output.
    void ExactWrite(const CTqString& text, const CTqDocument* document) const;
    void ExactWriteLine(const CTqString& text, const CTqDocument* document) const;
    // Plain text (what LISP and add-ons print, not HTML) as Write writes it, shown as
    // it is; a line too long to show is shortened in the command window and kept whole
    // on standard error. True when it went to standard error.
    bool WritePlain(std::wstring_view text, const CTqDocument* document = nullptr);
    // Plain text as WritePlain writes it, without the suppression test, as ExactWrite:
    // the echo of a long input line, never copied whole to be converted.
    void ExactWritePlain(std::wstring_view text, const CTqDocument* document) const;
    // A plain text given in parts, written as one text: a long value between quotes
    // is not joined into a copy to be printed.
    bool WritePlainParts(const std::vector<std::wstring_view>& parts,
                         const CTqDocument* document = nullptr);
    void ExactWritePlainParts(const std::vector<std::wstring_view>& parts,
                              const CTqDocument* document) const;
    CTqMainFrame* GetMainFrame() const override;
    // The main frame of the registered services; null before start-up or after shut-down.
    static CTqMainFrame* RegisteredMainFrame();
    int MessageBox(const CTqString& text, const CTqString& caption,
                   unsigned int flags) const override;
    CTqDocumentManager* GetTqDocumentManager() override;
    CTqHostAppServices* GetHostAppServices() override;
    OdRxSystemServices* GetSystemServices() override;

    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString& text,
                                             const CTqExpressionParserData* settings) override;
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings, int type,
                                             ...) override;
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings, int type,
                                             va_list args) override;
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings,
                                             OdSmartPtr<OdResBuf> chain) override;
    OdSmartPtr<OdResBuf> SendStringToExecute(CTqDocument* document,
                                             const CTqExpressionParserData* settings,
                                             OdSmartPtr<OdResBuf> chain) override;
    void QueueExpr(const OdSmartPtr<OdResBuf>& chain) override;
    void QueueExpr(int type, ...) override;

    OdSmartPtr<CTqVectorizeDevice> GetTqGDIDevice() override;
    OdSmartPtr<OdGiRasterImage> CreateRasterImage() const override;
    std::vector<CTqString> GetAvailableFonts(_FontType kind) const override;
    CTqProfileManager* GetTqProfileManager() override;
    CTqIO* GetTqIO() override;
    CTqApplications* GetTqApplications() override;
    void ActivateRibbon(const CTqString& name) override;
    void* GetIApplication() override;
    int FileDialog(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int option,
                   CTqUserIO::_FileNameType type, const CTqString& caption,
                   const CTqString& extension, const CTqString& filter, const CTqString& text4,
                   int* filterIndex, CTqString* extra, CTqUserIO::_FileNameFlags flags,
                   OdCodePageId** codePage) override;
    int FileDialog(CTqUserIO::_FileNameRetVal* status, std::vector<CTqString>* fileNames,
                   int option, CTqUserIO::_FileNameType type, const CTqString& caption,
                   const CTqString& extension, const CTqString& filter, const CTqString& text4,
                   int* filterIndex, CTqString* extra, CTqUserIO::_FileNameFlags flags,
                   OdCodePageId** codePage) override;
    // The UI manager, taken up when the services object is built: never null.
    CTqUI* GetTqUI() override;
    CTqUIImpl* GetTqUIImpl() const { return m_pUI; }
    CTqJWAPIHelperImpl* GetJWAPIHelperImpl() const { return m_pJWAPIHelper.get(); }
    void Help(const CTqString& topic) const override;
    // Whether a file search that misses this name says so on the command line: the
    // files the program merely probes for at start miss silently.
    bool ShowErrorMessage(const CTqString& path) const;
    void ExitApplication(int code) override;
    bool IsApplicationExiting() const override;
    // The exit code the application was asked to end with; 0 until then.
    int GetExitCode() const { return m_exitCode; }
    // While on, command-line output and message boxes also go to standard error: a
    // batch run that cannot start tells there why, where nobody sees the window.
    void SetEchoToStandardError(bool echo) { m_echoToStandardError = echo; }
    bool IsEchoToStandardError() const { return m_echoToStandardError; }
    QObject* GetQHttp() override;
    CTqNetworkAccessManager* GetTqNetworkAccessManager() override;
    OdSmartPtr<CTqGeometryClipper> CreateGeometryClipper() override;
    void GetInitialDirPath(InitialDir kind, CTqString& folder,
                           const CTqFileData* fileData) const override;
    void SetInitialDirPath(InitialDir kind, const CTqString& path) override;
    CTqObjectManager* GetObjectManager() override;
    OdSmartPtr<CTqBagFiler> CreateBagFiler(OdDbDatabase* database, int dwgVersion,
                                           ksx_resbufW* list, bool includesDefaultValues) override;
    bool userBreak() override;
    void SetUserBreak(bool set) override;
    CTqInferencePointManager* GetInferencePointManager() override;
    // A tracker that does nothing, for a tracker list that needs one without effect.
    CTqEmptyTracker& GetEmptyTracker() { return m_emptyTracker; }
    OdCodePageId GetSystemCodepage() const override;
    void SetSystemCodepage(OdCodePageId codePage) override;
    int DoVerb(const OdDbObjectId& oleObject, int verb) override;
    int AddOleDataToClipboard(void* data) override;
    CTqGeomUtils* GetGeomUtils() override;
    int GetModelerManufacture() const override;
    bool GetVersion(int* major, int* minor, int* build) const override;
    CTqString GetVersion() const override;
    CTqString GetOpenDefaultExtension() const override;
    void DisableUI(bool disable, bool alsoCommandWindowAndMenus, bool unused) override;
    CTqActionMacroManager* GetTqActionMacroManager() override;
    const CTqActionMacroManager* GetTqActionMacroManager() const override;
    CTqActionMacroManagerImpl* GetTqActionMacroManagerImpl() { return &m_macroManager; }
    OdSmartPtr<CTqRasterImage> CreateDrawablePreview(unsigned int width, unsigned int height,
                                                     OdDbDatabase* database,
                                                     const OdArray<const OdGiDrawable*>& drawables,
                                                     const CTqViewDrawInfo* drawInfo) override;
    // The picture of a drawable preview: the drawables in width x height pixels. With
    // draw information, its view and background; without, the drawables' extents with
    // a fifth more room on the profile's background.
    QImage DrawPreview(unsigned int width, unsigned int height, OdDbDatabase* database,
                       const OdArray<const OdGiDrawable*>& drawables,
                       const CTqViewDrawInfo* drawInfo = nullptr) const;
    // The draw information of a preview without one: the drawables' extents with a
    // fifth more room, the profile's palette and background.
    CTqViewDrawInfo PreviewDrawInfo(OdDbDatabase* database,
                                    const OdArray<const OdGiDrawable*>& drawables) const;
    // Sets the output size and the background option of info and, when there is
    // something to draw on and a field to draw, the matrix from view coordinates
    // (relative to the view centre) to picture pixels; false otherwise.
    static bool PreviewDeviceMatrix(CTqViewDrawInfo& info, unsigned int width,
                                    unsigned int height);
    void ShowPropertiesWindow(bool show) override;
    CTqExtendedApi* GetTqExtendedApi() override;
    CTqMFCUIImpl* GetTqMFCUIImpl() override;
    CTqLISPModule* GetTqLISPModule() override;
    CTqApplicationsImpl* GetTqApplicationsImpl() override;
    void* GetVSTA() override;
    void OnIdle() override;
    void OnDWGDirectInitialized() override;
    void OnDWGDirectUninitialized() override;
    void OnMainFrameCreated() override;
    void OnMainFrameAboutToDestroy() override;
    void OnArxDllInitialized() override;
    void OnArxDllUninitialized() override;

    // Starts the CAD library when it is not running and counts the start; the module
    // objects belong to the caller.
    void InitializeDWGDirect(CTqExtendedApiModule* extendedApi, CTqMFCUIImpl* mfcUi,
                             CTqLISPModule* lisp);
    // Counts a stop; the last one stops the CAD library.
    void UninitializeDWGDirect();
    // How often the CAD library was started and not yet stopped.
    std::uint16_t GetStartCount() const { return m_startCount; }

    // Keeps one open, self-removing file in folder so that the folder is known to be
    // in use; a further call moves it, so there is exactly one such file at a time.
    void LockTempFolder(const CTqString& folder);
    // Removes the downloaded web references and the lock file; run when the services
    // object goes.
    void RemoveTemporaryFiles();
    const QTemporaryFile* GetLockFile() const { return m_pLockFile.get(); }
    // The last chance to keep work after an exception the event dispatch could not
    // handle: offers, drawing by drawing, to save each open drawing under a free
    // recovery name next to its file, then tells which saves failed, if any, and that
    // a crash report follows. Each copy is written as the copies below are: as private
    // as its drawing, in the fallback folders where the drawing's refuses it (the
    // closing message then names where it went), the drawing keeping its own name,
    // file and lock. Runs once.
    void SaveEmergency();
    // The same copies without asking, for the program ended from outside (a hang-up or
    // a termination signal): every drawing with unsaved changes is written whole under
    // its recovery name, the drawing itself left as it is; where the drawing's folder
    // refuses it, in the fallback folders. Runs once; answers one line per drawing saying
    // where its copy went or, with the causes, that it could not be written; written,
    // when given, gets the paths of the copies written.
    QStringList SaveEmergencyCopies(QStringList* written = nullptr);
    // The recovery name of a drawing file for the date: the first of
    // folder/base_recover_DATE.suffix, base_recover_0_DATE.suffix, ... that does not
    // exist. The first drawings folder stands in for a folder that is gone and, for a
    // drawing never saved (untitled), for the folder of its made-up name.
    static QString EmergencyFileName(const QString& drawingFile, const QDate& date,
                                     bool untitled = false);
    // The same name in the given folder.
    static QString EmergencyFileNameIn(const QString& folder, const QString& drawingFile,
                                       const QDate& date);
    // Where an emergency copy goes when its first folder refuses it, in order: the
    // automatic-save folder (SAVEFILEPATH, when it is the user's own), then the home.
    QStringList EmergencyFallbackFolders() const;
    // Writes the copy of the database to first, else to the fallback folders; the path
    // written, or empty with what each place answered in causes.
    QString WriteEmergencyCopy(CTqDatabaseImpl* database, const QString& writtenName,
                               const QString& first, QStringList& causes) const;
    // Temporary folder and start folders of file dialogs -----------------------------
    // The system's temporary folder.
    CTqString GetTempLocation() const;
    // The last folder an open or save dialog was confirmed in since the start, with a
    // trailing separator; empty before.
    CTqString GetLastUsedFolder() const { return m_lastUsedFolder; }
    // Whether any file dialog has been confirmed since the start.
    bool IsInitialDirSet() const { return m_bInitialDirSet; }
    // The first folder of the current profile's drawings folders, or empty.
    QString FirstDrawingsFolder() const;

    // File search ---------------------------------------------------------------------
    // Own search of name with the three-argument form: exact letter case first, then
    // without regard to it. Search kind 0 any file, 1 also the menu folders, 2 also the
    // font folders. 0 with found set, or -1.
    std::int16_t ZVU_file_find(const CTqString& name, CTqString& found, int kind);
    // One pass: the name as given, the active drawing's folder, then the current
    // profile's support-file locations and the working folder.
    std::int16_t ZVU_file_find(const CTqString& name, CTqString& found, int kind, bool exact);
    // Whether something is at path as written (exact), or a plain file in its folder
    // whose name matches ignoring case; path then becomes that file's absolute path.
    bool FileExists(CTqString& path, bool exact);
    // 0 when the file exists or could be made there, 5 otherwise. Nothing is created.
    std::int16_t ZVUI_Valid_File_Name(const CTqString& name, bool exact);
    // The cache key of a name: cleaned, native separators, upper case.
    static CTqString GetCleanPath(const CTqString& name);
    // The file-name part of the clean path: the per-drawing cache key.
    static CTqString GetCleanFileName(const CTqString& name);
    // The file-name cache entry of name; null while the cache is switched off.
    CTqResolvedFileData* GetFileData(const CTqString& name);
    // The drawing's cached path of the file name, when that file still exists.
    CTqString LookInDatabaseCache(CTqDatabase* database, const CTqString& name);
    void AddToDatabaseCache(CTqDatabase* database, const CTqString& name, const CTqString& path);
    // Downloads a web reference (http or https) once into the locked temporary folder
    // under a fresh name; local is the copy, or reference itself on failure.
    // 0 or 0x80004005.
    std::int32_t GetFileByHTTPRef(const CTqString& reference, CTqString& local);
    // Web references downloaded so far and their local copies.
    const std::map<CTqString, CTqString>& GetDownloadMap() const { return m_downloadMap; }
    // The web reference whose download is the file local; empty for any other file.
    CTqString WebReferenceOf(const CTqString& local) const;
    // Why the last download of the web reference failed; empty when it did not fail.
    QString DownloadFailure(const CTqString& reference) const;
    bool IsFileNameCacheEnabled() const { return m_fileNameCacheEnabled; }
    // Also forgets the folder listings, so the next search sees the disk afresh.
    void SetFileNameCacheEnabled(bool enabled);
    // Forgets the folder listings of the case-blind match and the font paths that
    // text styles keep; run when the support paths change.
    void DropFolderListings();
    const OdFolderListingCache& GetFolderListings() const { return m_folderListings; }

private:
    std::map<CTqString, CTqResolvedFileData> m_fileNameCache;
    std::map<CTqString, CTqString> m_downloadMap;
    std::map<CTqString, QString> m_downloadFailures;
    // Plain files, hidden ones included, symbolic links left out.
    OdFolderListingCache m_folderListings{QDir::Files | QDir::Hidden | QDir::NoSymLinks};
    bool m_fileNameCacheEnabled = true;

public:

    // Nested DisableUI calls of the process; the interface changes on the first
    // disable and on the balancing enable.
    static int GetDisableUICount() { return s_disableUICount; }

    // The CAD library's assertion callback.
    static void AssertFunc(const char* expression, const char* fileName, int line);

    // Product version: year (last two digits), release and build.
    static bool GetVersionImpl(int* major, int* minor, int* build);
    static CTqString GetVersionImpl();

    // Starts reading the font configuration on a thread of its own; the start-up's
    // fontconfig check then waits for it. Does nothing while a load still waits there.
    static void StartLoadingFontConfig();

    // Loads the CAD library's "ThreadPool" module and starts its thread-pool service
    // when it has one; a missing module is not reported.
    static void LoadThreadPool();

    // The CAD-library code page for a system language.
    static OdCodePageId CodepageForLanguage(QLocale::Language language);

    // Optional hooks of outside automation modules; never set by the program.
    static void (*g_pRegisterCOM)();
    static void (*g_pUnRegisterCOM)();
    static void* (*g_pGetIApplication)();

private:
    // Loads the entries first..last (1-based, inclusive) of the module table; a required
    // module that does not load sets failed.
    // Puts the program's view protocol extensions in place of the CAD library's, and
    // takes them out again at the stop.
    void InstallViewExtensions();
    void RemoveViewExtensions();
    void LoadModules(int first, int last, bool& failed);
    void UnloadModules();
    // The user's default scale list, written when it does not exist yet.
    void WriteDefaultScaleList();
    bool IsDevOption(int bit) const;
    // The background a drawable preview of the drawing is drawn on: the current
    // profile's model or layout background by the drawing's active layout.
    ODCOLORREF PreviewBackground(OdDbDatabase* database) const;

    std::uint16_t m_startCount = 0;
    OdStaticRxObject<CODASystemServices> m_systemServices;
    OdStaticRxObject<CTqEditorReactorImpl> m_editorReactor;
    OdStaticRxObject<CTqGripUpdateReactorImpl> m_gripUpdateReactor;
    // Takes an add-on's hooks out of the interface when its library goes away.
    OdStaticRxObject<CKSXLibraryReactor> m_libraryReactor;
    OdStaticRxObject<CTqDocumentManagerReactorImpl> m_documentManagerReactor;
    OdStaticRxObject<CTqXrefSymbolsReactor> m_xrefSymbolsReactor;
    // Registered with the CAD library while it runs: the outline explode of raster
    // images and the layout extension that draws no paper.
    OdStaticRxObject<CTqRasterImageExplodeOverrule> m_rasterImageExplodeOverrule;
    CTqLayoutPaper m_layoutPaper;
    // Turns the PDF-underlay module's rendered pages into raster images.
    CTqPdfSnapshotPE m_pdfSnapshot;
    // The view protocol extensions put in place of the CAD library's while it runs.
    OdStaticRxObject<CTqAbstractViewPE> m_viewPE;
    OdStaticRxObject<CTqAbstractViewportPE> m_viewportPE;
    OdStaticRxObject<CTqAbstractViewportTableRecordPE> m_viewportTableRecordPE;
    OdStaticRxObject<CTqAbstractViewTableRecordPE> m_viewTableRecordPE;
    // Made at the CAD-library start, once documents can be registered, and gone at
    // its stop.
    std::unique_ptr<CTqDocumentManagerImpl> m_pDocumentManager;
    CTqProfileManagerImpl m_profileManager;
    CTqIOImpl m_io;
    CTqHostAppServicesImpl* m_pHostAppServices = nullptr;
    // The program's editor while the CAD library runs, and the library's own, kept to
    // be put back at the stop.
    OdSmartPtr<CTqEditor> m_pEditor;
    OdEditorImplPtr m_pLibEditor;
    CTqExtendedApiModule* m_pExtendedApiModule = nullptr;
    CTqMFCUIImpl* m_pMFCUIImpl = nullptr;
    CTqLISPModule* m_pLISPModule = nullptr;
    // The process's one UI manager (GetTqUIImpl), not owned: the program's parts reach
    // it also while no services object exists.
    CTqUIImpl* const m_pUI;
    CTqApplicationsImpl m_applications;
    // The process's execution context while the CAD library runs.
    std::unique_ptr<CTqExecutionContext> m_pExecutionContext;
    // Lives with the services object; GetInferencePointManager nevertheless answers null.
    CTqInferencePointManagerImpl m_inferencePointManager;
    CTqEmptyTracker m_emptyTracker;
    // The kernel's geometry cache and the geometry helpers while the CAD library runs.
    std::unique_ptr<CTqObjectManager> m_pObjectManager;
    std::unique_ptr<CTqGeomUtilsImpl> m_pGeomUtils;
    // What command libraries ask of the program through the kernel.
    std::unique_ptr<CTqJWAPIHelperImpl> m_pJWAPIHelper;
    // Handed to the plot-preview engine at the start.
    std::unique_ptr<CTqPreviewDialogImp> m_pPreviewDialog;
    // Temporary files, emergency save and start folders of file dialogs ------------
    // The current profile, null before the profiles are loaded.
    CTqProfileImpl* CurrentProfileImpl() const;
    // Where a save dialog for the drawing of fileData starts.
    QString SaveDialogFolder(const CTqFileData& fileData) const;
    // Where the new-drawing template dialog starts: the default template's path when
    // that file is in the template folder, else the folder.
    QString NewDrawingTemplateStart() const;

    std::unique_ptr<QTemporaryFile> m_pLockFile;
    CTqString m_lastUsedFolder{L""};
    bool m_bInitialDirSet = false;
    bool m_bEmergencySaveRun = false;
    bool m_bEmergencyCopiesRun = false;
    CTqActionMacroManagerImpl m_macroManager;
    // The gateway to the network while the CAD library runs.
    std::unique_ptr<CTqNetworkAccessManagerImpl> m_pNetworkAccessManager;
    bool m_bExiting = false;
    int m_exitCode = 0;
    bool m_echoToStandardError = false;
    bool m_bUserBreak = false;
    OdCodePageId m_systemCodepage = CP_UNDEFINED;

    static int s_disableUICount;
};
