#pragma once
// What the add-on registry asks of a document: its C-level interface object (load a
// LISP file, evaluate an expression, notify the add-ons), its drawing and its LISP
// kernel. A short-lived view over one document, made by the registry per call.

#include <Tq/CTqString.h>

class CTqAPIImpl;
class CTqDocument;
class CTqLISPKernelImpl;
class OdDbDatabase;

class CTqAddOnApi
{
public:
    explicit CTqAddOnApi(CTqDocument* document);

    // False when the document is null or has no C-level interface object; the
    // operations below then do nothing and answer -5001 or null.
    bool IsValid() const { return m_api != nullptr; }

    // The document's drawing and LISP kernel; null when it has none.
    static OdDbDatabase* DatabaseOf(CTqDocument* document);
    static CTqLISPKernelImpl* LispKernelOf(CTqDocument* document);

    // ksx_loadW: 5100 when the file loaded.
    int LoadLisp(const CTqString& file);
    // ksx_invoke_lispW, then ksx_relrbW on what it answered.
    int InvokeLisp(const CTqString& expression);
    // ksxi_notify.
    int Notify(int code, const CTqString& text);
    // The drawing the interface object works on (CKSXWrapper::GetTqDatabase).
    OdDbDatabase* GetTqDatabase() const;

    // How a document's interface object is found; by default the document's own.
    // Tests put a recording object in its place.
    using Lookup = CTqAPIImpl* (*)(CTqDocument* document);
    static void SetLookup(Lookup lookup);

private:
    CTqAPIImpl* m_api;
};
