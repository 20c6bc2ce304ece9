#pragma once
// What the application core asks of a document and of the command road while the
// document class, the input-point manager and TqSendCommand live elsewhere.
// Those areas register one implementation with SetTqDocumentBridge; without one the
// core skips the document-side work. Tests register doubles.

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>

#include <OdRoot/OdResBuf.h>

#include <QStringList>

class CTqDocument;
class QEvent;
class QTabBar;
class QTextDocument;
class QWidget;

// The facts about one open drawing that the crash report writes.
struct CTqDocumentCrashInfo
{
    CTqString filePath;
    CTqString fileVersion;
    CTqString savedByVersion;
    // Present only when the drawing has a units formatter; lines already formatted.
    bool hasUnitsFormatter = false;
    QStringList history;
};

class CTqDocumentBridge
{
public:
    virtual ~CTqDocumentBridge() = default;

    // False while the document is being taken down.
    virtual bool IsValid(const CTqDocument* document) const = 0;
    // Hands the event to the document's input-point manager.
    virtual void UpdateTrackers(CTqDocument* document, QEvent* event) = 0;
    // TqSendCommand: sends the chain to the document.
    virtual OdResBufPtr SendCommand(bool commandParser, CTqDocument* document,
                                    const CTqSystemServices::CTqExpressionParserData* settings,
                                    OdResBufPtr chain) = 0;
    // Takes the next token of the document's current input parser; true when that
    // produced the input the waiting request asked for.
    virtual bool ProcessNextInputToken(CTqDocument* document) = 0;
    // False when the document has no database.
    virtual bool GetCrashInfo(const CTqDocument* document, CTqDocumentCrashInfo& info) const = 0;
    // The command running in the document, empty when none or no command context.
    virtual bool GetActiveCommandName(const CTqDocument* document, CTqString& name) const = 0;
    // Writes the document's command history to the file; false when it could not.
    virtual bool SaveHistory(CTqDocument* document, const CTqString& path) = 0;

    // The areas below join later; until an implementation knows better the core
    // answers as for a document without input request, window or output history.

    // True while the current input parser of the document's input-point manager
    // suppresses command output.
    virtual bool IsCommandOutputSuppressed(const CTqDocument*) const { return false; }
    // True when no command runs in the document.
    virtual bool IsQuiescent(const CTqDocument*) const { return true; }
    // True while a script feeds the document's input.
    virtual bool IsScriptActive(const CTqDocument*) const { return false; }
    // The document's window (parent of its message boxes), its drawing window and
    // the layout tab bar of its window; null when there is none.
    virtual QWidget* GetDocumentWindow(const CTqDocument*) const { return nullptr; }
    virtual QWidget* GetOverallWindow(const CTqDocument*) const { return nullptr; }
    virtual QTabBar* GetTabBar(const CTqDocument*) const { return nullptr; }
    // The document's output history shown by the command window; null lets the
    // command window keep one itself.
    virtual QTextDocument* GetOutputContent(const CTqDocument*) const { return nullptr; }
};

void SetTqDocumentBridge(CTqDocumentBridge* bridge);
CTqDocumentBridge* GetTqDocumentBridge();
