#pragma once
// A document as the kernel and the command modules see it: the program's document
// class implements it; documents are listed by the document manager.

#include <Tq/TqExport.h>

class CTqAPI;
class CTqActionRecorder;
class CTqCommandContext;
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
};
