#pragma once
// What the application core asks of documents, answered by the program's documents
// and the command road: validity, windows and output of a document, sending input,
// the next token for a waiting prompt, the active command and the command history.
// Registered with SetTqDocumentBridge when the library loads.

#include "app/TqDocumentBridge.h"

class CTqCommandRoadBridge : public CTqDocumentBridge
{
public:
    bool IsValid(const CTqDocument* document) const override;
    void UpdateTrackers(CTqDocument* document, QEvent* event) override;
    OdResBufPtr SendCommand(bool commandParser, CTqDocument* document,
                            const CTqSystemServices::CTqExpressionParserData* settings,
                            OdResBufPtr chain) override;
    bool ProcessNextInputToken(CTqDocument* document) override;
    bool GetCrashInfo(const CTqDocument* document, CTqDocumentCrashInfo& info) const override;
    bool GetActiveCommandName(const CTqDocument* document, CTqString& name) const override;
    bool SaveHistory(CTqDocument* document, const CTqString& path) override;
    bool IsCommandOutputSuppressed(const CTqDocument* document) const override;
    bool IsQuiescent(const CTqDocument* document) const override;
    bool IsScriptActive(const CTqDocument* document) const override;
    QWidget* GetDocumentWindow(const CTqDocument* document) const override;
    QWidget* GetOverallWindow(const CTqDocument* document) const override;
    QTabBar* GetTabBar(const CTqDocument* document) const override;
    QTextDocument* GetOutputContent(const CTqDocument* document) const override;

    // The answer the last ProcessNextInputToken produced for the waiting prompt.
    const OdResBufPtr& GetLastAnswer() const { return m_answer; }

private:
    OdResBufPtr m_answer;
};
