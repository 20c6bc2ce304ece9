#pragma once
// A document as the kernel and the command modules see it: the program's document
// class implements it; documents are listed by the document manager.

#include <Tq/TqExport.h>

#include <QtGui/qwindowdefs.h>

#include <deque>

class CTqAPI;
class CTqActionRecorder;
class CTqCommandContext;
class CTqHistoryObject;
class CTqInputPointManagerImpl;
class CTqString;
class OdDbDatabase;
class CTqScriptEngine;
class CTqSelectionSet;
class CTqUserIO;

class VOVUVOZI_EXPORT CTqDocument
{
public:
    virtual ~CTqDocument() = default;

    // The number unique among the open documents.
    virtual short GetTqNumber() const = 0;
    virtual CTqCommandContext* GetTqCommandContext() = 0;
    virtual CTqScriptEngine* GetTqScriptEngine() = 0;
    // The document's user input, through which command modules prompt; null for a
    // document that takes no input.
    virtual CTqUserIO* GetTqUserIO() { return nullptr; }
    // The source drawing of a drag of geometry this process prepared, by the drag's
    // token, while an open document still holds it; null for any other token. The drop
    // command of "._DROPGEOMETRY" checks its token here.
    virtual OdDbDatabase* GetDragSourceDatabase(const CTqString& token) const { return nullptr; }
    // The document's main selection set (the objects picked at the command prompt,
    // with grips), which "._MAINSELECT" and "._SNAPGRIP" work on; null without one.
    virtual CTqSelectionSet* GetMainSelection() const { return nullptr; }
    // The document's C-level interface object, through which add-ons holding only the
    // document reach its operations; null for a document without one.
    virtual CTqAPI* GetTqAPI() { return nullptr; }
    // The document's action recorder, which lives as long as the document; null for a
    // document that records nothing.
    virtual CTqActionRecorder* GetActionRecorder() const { return nullptr; }
    // The document's input-point manager (trackers, hit-test information) that its user
    // input runs on; null for a document that takes no input.
    virtual CTqInputPointManagerImpl* GetTqInputPointManager() { return nullptr; }
    // The one command log that all documents share; null where there is none.
    virtual std::deque<CTqHistoryObject*>* GetHistory() { return nullptr; }
    // The native window ids of the document's window and of the window around it; 0 for
    // a document without windows.
    virtual WId GetDocumentWindowHandle() const { return 0; }
    virtual WId GetOverallWindowHandle() const { return 0; }
    // Whether the document's user input is inside a selection prompt, a single-object
    // pick or a drag sequence.
    virtual bool IsInsideSelect() const { return false; }
    virtual bool IsInsideEntsel() const { return false; }
    virtual bool IsInsideDragSequence() const { return false; }
};
