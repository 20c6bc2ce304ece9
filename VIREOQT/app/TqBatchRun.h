#pragma once
// A run started with a script ("-b") has nobody to answer it. When its script or its
// drawing cannot be used, it says why on the command line and on standard error and
// ends the program with a non-zero code instead of waiting in the event loop. The
// application object makes one for the start-up of the first drawing.

#include <Tq/CTqString.h>

class CTqDocumentManager;
class CTqStartupSwitches;
class CTqSystemServicesImpl;
class QString;

class CTqBatchRun
{
public:
    CTqBatchRun(CTqStartupSwitches& switches, CTqSystemServicesImpl& services);

    // A script was named on the command line.
    bool IsBatch() const;
    // Before the first drawing: the script of a batch run can be read and holds text,
    // and a drawing it names was found. False once the run has been ended.
    bool Prepare(const CTqString& drawing);
    // Opens the drawing as the first document; in a batch run one that does not open
    // ends the run, with the reasons the open gave also on standard error.
    bool OpenDrawing(CTqDocumentManager& manager, const CTqString& drawing);
    bool HasEnded() const { return m_ended; }

private:
    void End(const QString& reason);

    CTqStartupSwitches& m_switches;
    CTqSystemServicesImpl& m_services;
    bool m_ended = false;
};
