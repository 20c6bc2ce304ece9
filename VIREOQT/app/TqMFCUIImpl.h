#pragma once
// Front of the MFC user-interface module. The program entry creates one for the
// whole run and loads, initialises and stands it down around the main window.
// Inert on this platform; outside modules call it by virtual slot, so keep the order.

class CTqMFCUI;

class CTqMFCUIImpl
{
public:
    CTqMFCUIImpl() = default;
    virtual ~CTqMFCUIImpl() = default;

    virtual bool Load();
    virtual void Unload();
    virtual bool IsInitialized();
    virtual void Initialize();
    virtual void Uninitialize();
    virtual void* SetResourceHandle(void* handle);
    virtual int PreTranslateMessage(void** message);
    virtual int OnIdle(int count);
    virtual int IsIdleMessage(void** message);
    virtual CTqMFCUI* GetTqMFCUI();

private:
    void* m_module = nullptr;
};
