#pragma once
// Ends a command's hold on the picked objects: after a command that does not keep
// the selection, the document's main selection set is emptied and its grips are
// redrawn. The services object owns one and adds it to the CAD library's editor late
// in the library's start; the editor calls it when a command ends.

#include <OdDb/OdEditorReactor.h>

class CTqCommandContext;
class OdEdCommand;

class CTqGripUpdateReactorImpl : public OdEditorReactor
{
public:
    CTqGripUpdateReactorImpl() = default;

    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;

    // Whether the end of command empties the main selection set: the context's active
    // token started a command (it names one), the command does not keep the selection,
    // the command is the outermost one (or runs from LISP, which adds a level), and it
    // is not a command that LISP registered.
    static bool ClearsSelection(const OdEdCommand* command, const CTqCommandContext* context);
};
