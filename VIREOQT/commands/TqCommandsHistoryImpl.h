#pragma once
// What a document remembers of its input: command names, the last command name and
// the values given at each kind of prompt, walked by the command input line. Also
// keeps the process-wide command log that the command parser opens and closes and
// that the services object frees at shutdown; the log keeps the newest
// kMaxLogEntries top-level entries. The document derives from it and is
// told of every prompt through the input-context reactor interface.

#include "commands/TqHistoryImplT.h"

#include <TqCommandsBase/CTqLastPointTracker.h>

#include <Tq/CTqInputContextReactor.h>

#include <OdGe/OdGePoint3d.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

class CTqCommandToken;
class CTqDocumentImpl;
class CTqHistoryObject;
class OdEdCommand;

class CTqCommandsHistoryImpl : public CTqInputContextReactor
{
public:
    using StringHistory = CTqHistoryImplT<CTqString, predicate<CTqString>>;
    using ValueHistory = CTqHistoryImplT<OdResBufPtr, predicate<OdResBufPtr>>;

    // Indices of the parameter histories.
    enum Kind
    {
        kQuiescent = 0,
        kPoint = 1,
        kAngle = 2,
        kDistance = 3,
        kOrientation = 4,
        kScaleFactor = 6,
        kString = 7,
        kKeyword = 8,
        kColor = 9,
        kInteger = 10,
        kReal = 11,
        kKindCount = 12
    };

    CTqCommandsHistoryImpl();
    ~CTqCommandsHistoryImpl() override;

    void BeginGetPoint(CTqUserIO*) override;
    void EndGetPoint(int status, CTqUserIO*, const OdGePoint3d& value) override;
    void BeginGetAngle(CTqUserIO*) override;
    void EndGetAngle(int status, CTqUserIO*, double value) override;
    void BeginGetDistance(CTqUserIO*) override;
    void EndGetDistance(int status, CTqUserIO*, double value) override;
    void BeginGetOrientation(CTqUserIO*) override;
    void EndGetOrientation(int status, CTqUserIO*, double value) override;
    void BeginGetCorner(CTqUserIO*) override;
    void EndGetCorner(int status, CTqUserIO*, const OdGePoint3d& value) override;
    void BeginGetScaleFactor(CTqUserIO*) override;
    void EndGetScaleFactor(int status, CTqUserIO*, double value) override;
    void BeginGetString(CTqUserIO*) override;
    void EndGetString(int status, CTqUserIO*, const CTqString& value) override;
    void BeginGetKeyword(CTqUserIO*) override;
    void EndGetKeyword(int status, CTqUserIO*, const CTqString& value) override;
    void BeginGetInteger(const int*, CTqUserIO*) override;
    void EndGetInteger(int status, CTqUserIO*, int value) override;
    void BeginGetColor(const int*, CTqUserIO*) override;
    void EndGetColor(int status, CTqUserIO*, int value) override;
    void BeginGetReal(const double*, CTqUserIO*) override;
    void EndGetReal(int status, CTqUserIO*, double value) override;

    void BeginTokenProcessing(const CTqCommandToken* token);
    void EndTokenProcessing(const CTqCommandToken* token, const OdResBufPtr& result);

    CTqString GetLastCommandName(bool fromHistory);
    OdResBufPtr GetPrevHistory(bool pointMode);
    OdResBufPtr GetNextHistory(bool pointMode);
    void Reset();
    void Clear();
    const StringHistory& GetCommandNames() const { return m_commandNames; }
    const ValueHistory* GetCurrentParamHistory() const { return m_current; }
    const ValueHistory& GetParamHistory(Kind kind) const { return m_params[kind]; }
    bool IsQuiescentMode() const { return m_current == nullptr; }
    bool IsGetPointMode() const { return m_current == &m_params[kPoint]; }
    bool IsGetKeywordMode() const { return m_current == &m_params[kKeyword]; }
    // The point last recalled from the point history, null when none.
    const OdGePoint3d* GetRecalledPoint() const { return m_lastPointTracker.GetPoint(); }
    // Shows the recalled point; the document lists it while a drawing is attached.
    CTqLastPointTracker* GetLastPointTracker() { return &m_lastPointTracker; }

    virtual CTqDocumentImpl* GetTqDocumentImpl() = 0;

    // The command log.
    static void SetCurrentCommand(OdEdCommand* command);
    static void SetCurrentCommand(const CTqString& text);
    static CTqHistoryObject* GetCurrentCommand();
    static std::deque<CTqHistoryObject*>& GetHistoryImpl();
    static constexpr std::size_t kMaxLogEntries = 1000;
    static void Destroy();

private:
    void Begin(Kind kind);
    void End(Kind kind, int status, const OdResBufPtr& value);
    OdResBufPtr Move(bool back, bool pointMode);
    OdResBufPtr MoveKeyword(bool back);
    static void OpenEntry(CTqHistoryObject* entry);

    StringHistory m_commandNames;
    CTqString m_lastCommandName;
    std::array<ValueHistory, kKindCount> m_params;
    bool m_recording = true;
    ValueHistory* m_current = nullptr;
    CTqLastPointTracker m_lastPointTracker;

    static std::deque<CTqHistoryObject*> s_History;
    static std::deque<CTqHistoryObject*> s_Commands;
};
