#pragma once
// A recorded answer to one prompt: the prompt's kind, its result code, the answer
// node, the typed text and, for a keyword answer, the prompt's keyword lists. Made
// by the recorder when a prompt begins and filled when it ends, or by the
// macro-file reader; held by record lists.

#include "macros/TqActionSaver.h"

#include <Tq/CTqUserInteraction.h>

#include <OdRoot/OdRxObjectImpl.h>

class CTqUserInteractionImpl : public OdRxObjectImpl<CTqUserInteraction>, public CTqActionSaver
{
public:
    // Mode point, status 0, no result, empty texts and lists (the file reader's
    // start; it sets mode and status).
    CTqUserInteractionImpl();
    // An empty record of that mode, status 0.
    explicit CTqUserInteractionImpl(CTqUserInteraction::_Mode mode);
    ~CTqUserInteractionImpl() override;

    // Same mode, status, raw input and a copy of the result; no keyword lists and no
    // prompt.
    OdRxObjectPtr clone() const override;

    bool IsExecutable() const override { return true; }
    // By status: a keyword copies the result; a normal answer copies the result, or
    // for an angle typed as text gives that text; any other status gives one node of
    // the status's type without value.
    OdSmartPtr<OdResBuf> GetExecutableData() const override;

    _Mode GetMode() const override { return m_mode; }
    int GetReturnStatus() const override { return m_returnStatus; }
    OdSmartPtr<OdResBuf> GetResult() const override { return m_result; }
    void GetKeyWordArrays(std::vector<CTqString>& local,
                          std::vector<CTqString>& global) const override;
    CTqString GetActivePrompt() const override { return m_activePrompt; }

    bool SaveXML(QDomElement& element) override;
    bool LoadXML(QDomElement& element) override;

    void SetMode(CTqUserInteraction::_Mode mode) { m_mode = mode; }
    void SetReturnStatus(int status) { m_returnStatus = status; }
    // Replaces the stored answer; a keyword status (-5005) makes the mode keyword.
    // The status itself is not stored here.
    void SetResult(OdSmartPtr<OdResBuf> result, int status);
    void SetRawInput(const CTqString& rawInput) { m_rawInput = rawInput; }
    const CTqString& GetRawInput() const { return m_rawInput; }
    void SetActivePrompt(const CTqString& prompt) { m_activePrompt = prompt; }
    void SetKeywordArrays(std::vector<CTqString>& local, std::vector<CTqString>& global);

private:
    _Mode m_mode = kPoint;
    int m_returnStatus = 0;
    OdSmartPtr<OdResBuf> m_result;
    CTqString m_rawInput;
    std::vector<CTqString> m_localKeywords;
    std::vector<CTqString> m_globalKeywords;
    CTqString m_activePrompt;
};

using CTqUserInteractionImplPtr = OdSmartPtr<CTqUserInteractionImpl>;
