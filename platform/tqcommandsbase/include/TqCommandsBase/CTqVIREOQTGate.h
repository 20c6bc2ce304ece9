#pragma once
// The application's gate as the commands-base library calls it: the note editor
// of a command's user input and the file names of workspaces. The application
// implements it with one static object that registers itself (SetTqVIREOQTGate)
// when constructed; the library never owns it.

#include <Tq/CTqString.h>

#include <OdRoot/OdSmartPtr.h>

#include <vector>

class CTqTracker;
class CTqUIWorkspace;
class OdDbEntity;
class OdEdCommandContext;
class OdGePlane;

class CTqVIREOQTGate
{
public:
    virtual ~CTqVIREOQTGate() = default;

    // Runs the note editor of the context's user input; a C-level result code.
    virtual int GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note,
                              int option1, int option2, const CTqString& prompt,
                              std::vector<CTqTracker*>* trackers, const OdGePlane* plane,
                              bool flag) = 0;
    virtual void SetWorkspaceFileName(CTqUIWorkspace* workspace, const CTqString& fileName) = 0;
    virtual CTqString GetWorkspaceFileName(CTqUIWorkspace* workspace) = 0;
};

// Registers the application's gate (null clears it). Not reset between tests: the
// application registers it once, from a static constructor.
void SetTqVIREOQTGate(CTqVIREOQTGate* gate);
