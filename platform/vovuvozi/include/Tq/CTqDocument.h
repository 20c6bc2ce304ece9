#pragma once
// A document as the kernel and the command modules see it: the program's document
// class implements it; documents are listed by the document manager.

#include <Tq/TqExport.h>

class CTqCommandContext;
class CTqScriptEngine;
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
};
