#pragma once
// The program's side of the commands-base library's gate: the file name of a
// workspace and the note editor of a command's user input. One static object of the
// program (g_VIREOQTImpl) registers itself with the library when constructed and
// lives until the process ends.

#include <TqCommandsBase/CTqVIREOQTGate.h>

class CTqVIREOQTGateImpl : public CTqVIREOQTGate
{
public:
    // Registers this object with the commands-base library.
    CTqVIREOQTGateImpl();
    // Unregisters it; there is only the one gate.
    ~CTqVIREOQTGateImpl() override;

    // The note editor of the context's user input; -5001, the note unchanged, without
    // a context or a user input of the program's.
    int GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note, int option1,
                      int option2, const CTqString& prompt, std::vector<CTqTracker*>* trackers,
                      const OdGePlane* plane, bool flag) override;
    // A workspace of another kind than the program's has no file name: nothing is set
    // and the name read is empty.
    void SetWorkspaceFileName(CTqUIWorkspace* workspace, const CTqString& fileName) override;
    CTqString GetWorkspaceFileName(CTqUIWorkspace* workspace) override;
};

// The program's gate object.
extern CTqVIREOQTGateImpl g_VIREOQTImpl;
