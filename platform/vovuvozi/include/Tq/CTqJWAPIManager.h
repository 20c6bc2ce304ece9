#pragma once
// The kernel's automation-interface manager. GetTqJWAPIManager() answers null in
// this library; tests install one through standin::kernel::setJWAPIManager. The
// program asks it whether automation is available (which enables the "-activex"
// switch), starts the automation server for that switch and shuts it down after
// the event loop.

class CTqDocument;
class OdEdCommand;

class CTqJWAPIManager
{
public:
    virtual ~CTqJWAPIManager() = default;

    // Whether the automation interface is available.
    virtual bool IsAvailable() = 0;
    // Called once after the event loop has ended.
    virtual void Shutdown() = 0;
    // Triggered by the "-activex" start-up switch.
    virtual void StartServer() = 0;
    // Whether the automation interface records the undo of a command in a document
    // itself, so that the program opens no undo record when the command starts.
    virtual bool KeepsUndoOf(OdEdCommand* command, CTqDocument* document) { return false; }
};
