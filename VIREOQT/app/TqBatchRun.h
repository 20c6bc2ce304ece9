#pragma once
// A run started with a script ("-b") has nobody to answer it. When its script or its
// drawing cannot be used, it says why on the command line and on standard error and
// ends the program with a non-zero code instead of waiting in the event loop. The
// application object makes one for the start-up of the first drawing; the command
// parser (and the execution context, for an error that ends the command processing)
// tells it when the run's script stops early or comes to its end, and the run then
// ends too, its exit code saying whether the script did its work.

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

    // This process was started with a script.
    static bool IsBatchRun();
    // The script stopped before its end: the changed drawings' recovery copies are
    // written and named, as an ending signal at that place would write them, the
    // reason goes to standard error and the run ends with code 1. Nothing in a run
    // that is not a batch run.
    static void Stop(const QString& reason);
    // The same for a script stopped by a save that was refused or failed.
    static void StopAfterFailedSave(const QString& reason);
    // The outermost script ran to its end. Unless the script itself ended the
    // program, the run ends here: with code 0, or with code 1 and the drawings named
    // on standard error, their recovery copies written, when changes to them were not
    // saved.
    static void ScriptFinished();
    // Something a line of the script asked for failed where scripts go on (a LISP
    // error, a menu file that did not load): the run goes on, and ends with code 1
    // however it ends, the first such reason on standard error. Nothing in a run that
    // is not a batch run.
    static void NoteFailure(const QString& reason);
    // The code the program ends a run with that the event loop ended with code: 1
    // instead of 0 when a failure was noted, which is then told on standard error
    // unless the run's end has told it already.
    static int ExitCode(int code);
    // A script file was read and its lines handed to a document.
    static void ScriptLoaded();
    // The load of the run's own script, asked for at the start-up of the first drawing,
    // has returned. Its lines run within that load, so a run that goes on has either a
    // script without lines, which has run to its end, or one that did not load, which
    // ends the run with code 1.
    static void ScriptLoadReturned(const QString& script);

private:
    void End(const QString& reason);

    CTqStartupSwitches& m_switches;
    CTqSystemServicesImpl& m_services;
    bool m_ended = false;
};
