/*
 * Supplies a complete services object, so that code under test can be run without the real program
 * behind it. The slots fall into four groups: a few record their input and answer from fields,
 * some getters return null or false, some notifications do nothing, and the rest abort. A test
 * fills the fields before it runs the code and reads the records afterwards. Derived doubles
 * override the slots they need and inherit the rest, so a newly reached slot shows itself as a
 * null answer or an abort.
 */
#pragma once
// Test double of the process-wide services interface for the start-up switch tests:
// a file search answered from a table, message boxes recorded instead of shown and
// the LISP module a test chooses. Every other slot is unused by those tests and
// aborts if reached.

#include <Tq/CTqSystemServices.h>

#include <OdRoot/OdSmartPtr.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdlib>

// Being derived from the full interface, this class needs a body for each pure virtual function
// there; a new one in the interface needs an entry here before any double can be created.
class FakeSystemServices : public CTqSystemServices
{
public:
    // The flags are kept as passed, so a test can check the requested buttons and icon without a
    // window being opened.
    struct Box
    {
        QString text;
        QString caption;
        unsigned int flags;
    };

    // The key is the name exactly as the code passes it, since QHash compares strings with regard
    // to case: an entry for "a.lsp" does not answer a search for "A.LSP".
    QHash<QString, QString> found; // name -> found path
    QStringList searches;
    // The LISP module documents get their engines from; none by default.
    CTqLISPModule* lispModule = nullptr;
    // Mutable because MessageBox is const in the interface and still has to add its record.
    mutable QList<Box> boxes;

    CTqString FindFile(const CTqString& name, bool, OdRxObject*, int) override
    {
        // Each search is logged, found or not, and repeated searches appear repeatedly. The report
        // flag, the object and the last number play no part in the answer.
        searches << name.toQString();
        // A name missing from the table gives an empty string, which is how callers learn that the
        // file was not found.
        return CTqString(found.value(name.toQString(), QStringLiteral("")));
    }
    int MessageBox(const CTqString& text, const CTqString& caption,
                   unsigned int flags) const override
    {
        boxes.append(Box{text.toQString(), caption.toQString(), flags});
        // The answer is 1 whatever buttons the flags ask for, so code that branches on another
        // answer needs its own override.
        return 1;
    }

    // Not reached by the tests.
    bool GetPassword(const CTqString&, bool, OdString&) override { std::abort(); }
    // Aborting stops the test run at the unexpected call, where a made-up result could let a test
    // pass for the wrong reason.
    void AuditPrintReport(OdDbAuditInfo*, const CTqString&) override { std::abort(); }
    bool IsValidFileName(const CTqString&) override { std::abort(); }
    void Write(const CTqString&, const CTqDocument*) override { std::abort(); }
    void WriteLine(const CTqString&, const CTqDocument*) override { std::abort(); }
    // Null is a legitimate answer for code that checks the getter's result; a test that needs the
    // object itself overrides the slot, as TestSystemServices does for this one and the next two.
    CTqMainFrame* GetMainFrame() const override { return nullptr; }
    CTqDocumentManager* GetTqDocumentManager() override { return nullptr; }
    CTqHostAppServices* GetHostAppServices() override { return nullptr; }
    OdRxSystemServices* GetSystemServices() override { return nullptr; }
    // The overloads abort separately, so a derived class that replaces one still aborts in the
    // others. In C++ such an override also hides the remaining overloads for calls made through
    // the derived type, though not through the interface.
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString&,
                                             const CTqExpressionParserData*) override
    {
        std::abort();
    }
    // The arguments after the count are not read, as the call ends in the abort.
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData*, int, ...) override
    {
        std::abort();
    }
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData*, int, va_list) override
    {
        std::abort();
    }
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData*,
                                             OdSmartPtr<OdResBuf>) override
    {
        std::abort();
    }
    OdSmartPtr<OdResBuf> SendStringToExecute(CTqDocument*, const CTqExpressionParserData*,
                                             OdSmartPtr<OdResBuf>) override
    {
        std::abort();
    }
    void QueueExpr(const OdSmartPtr<OdResBuf>&) override { std::abort(); }
    void QueueExpr(int, ...) override { std::abort(); }
    OdSmartPtr<CTqVectorizeDevice> GetTqGDIDevice() override { std::abort(); }
    OdSmartPtr<OdGiRasterImage> CreateRasterImage() const override { std::abort(); }
    std::vector<CTqString> GetAvailableFonts(_FontType) const override { std::abort(); }
    CTqProfileManager* GetTqProfileManager() override { return nullptr; }
    CTqIO* GetTqIO() override { return nullptr; }
    CTqApplications* GetTqApplications() override { return nullptr; }
    void ActivateRibbon(const CTqString&) override { std::abort(); }
    void* GetIApplication() override { return nullptr; }
    int FileDialog(CTqUserIO::_FileNameRetVal*, CTqString*, int, CTqUserIO::_FileNameType,
                   const CTqString&, const CTqString&, const CTqString&, const CTqString&, int*,
                   CTqString*, CTqUserIO::_FileNameFlags, OdCodePageId**) override
    {
        std::abort();
    }
    int FileDialog(CTqUserIO::_FileNameRetVal*, std::vector<CTqString>*, int,
                   CTqUserIO::_FileNameType, const CTqString&, const CTqString&, const CTqString&,
                   const CTqString&, int*, CTqString*, CTqUserIO::_FileNameFlags,
                   OdCodePageId**) override
    {
        std::abort();
    }
    // The UI manager handed out; none by default.
    CTqUI* uiManager = nullptr;
    // Reads the field at each call, so a test may install or remove the manager at any moment; the
    // double does not own it.
    CTqUI* GetTqUI() override { return uiManager; }
    void Help(const CTqString&) const override { std::abort(); }
    void ExitApplication(int) override { std::abort(); }
    // Code that asks sees a program that keeps running, even after a derived class has recorded an
    // exit request.
    bool IsApplicationExiting() const override { return false; }
    QObject* GetQHttp() override { return nullptr; }
    CTqNetworkAccessManager* GetTqNetworkAccessManager() override { return nullptr; }
    OdSmartPtr<CTqGeometryClipper> CreateGeometryClipper() override { std::abort(); }
    // File dialogs start where the caller's folder says and remember nothing.
    void GetInitialDirPath(InitialDir, CTqString&, const CTqFileData*) const override {}
    // The path is dropped, and GetInitialDirPath leaves the caller's string unchanged, so one
    // dialog cannot influence the folder of the next.
    void SetInitialDirPath(InitialDir, const CTqString&) override {}
    CTqObjectManager* GetObjectManager() override { return nullptr; }
    OdSmartPtr<CTqBagFiler> CreateBagFiler(OdDbDatabase*, int, ksx_resbufW*, bool) override
    {
        std::abort();
    }
    // Reports no interruption, so a long loop that polls this runs to its end. Setting a break
    // aborts, because this answer could not reflect it.
    bool userBreak() override { return false; }
    void SetUserBreak(bool) override { std::abort(); }
    CTqInferencePointManager* GetInferencePointManager() override { return nullptr; }
    OdCodePageId GetSystemCodepage() const override { std::abort(); }
    void SetSystemCodepage(OdCodePageId) override { std::abort(); }
    int DoVerb(const OdDbObjectId&, int) override { std::abort(); }
    int AddOleDataToClipboard(void*) override { std::abort(); }
    CTqGeomUtils* GetGeomUtils() override { return nullptr; }
    int GetModelerManufacture() const override { std::abort(); }
    bool GetVersion(int*, int*, int*) const override { std::abort(); }
    CTqString GetVersion() const override { std::abort(); }
    CTqString GetOpenDefaultExtension() const override { std::abort(); }
    void DisableUI(bool, bool, bool) override { std::abort(); }
    // Both the const and the non-const form are virtual in the interface, so both need a body, and
    // they give the same null answer.
    CTqActionMacroManager* GetTqActionMacroManager() override { return nullptr; }
    const CTqActionMacroManager* GetTqActionMacroManager() const override { return nullptr; }
    OdSmartPtr<CTqRasterImage> CreateDrawablePreview(unsigned int, unsigned int, OdDbDatabase*,
                                                     const OdArray<const OdGiDrawable*>&,
                                                     const CTqViewDrawInfo*) override
    {
        std::abort();
    }
    void ShowPropertiesWindow(bool) override { std::abort(); }
    CTqExtendedApi* GetTqExtendedApi() override { return nullptr; }
    CTqMFCUIImpl* GetTqMFCUIImpl() override { return nullptr; }
    // Gives whatever module is set at the time of the call. Changing the field affects later
    // callers, while an engine that was already handed out stays with its document.
    CTqLISPModule* GetTqLISPModule() override { return lispModule; }
    CTqApplicationsImpl* GetTqApplicationsImpl() override { return nullptr; }
    void* GetVSTA() override { return nullptr; }
    // This and the notifications below do nothing, so the code under test may send them in any
    // order and any number of times.
    void OnIdle() override {}
    void OnDWGDirectInitialized() override {}
    void OnDWGDirectUninitialized() override {}
    void OnMainFrameCreated() override {}
    void OnMainFrameAboutToDestroy() override {}
    void OnArxDllInitialized() override {}
    void OnArxDllUninitialized() override {}
};
