#pragma once
// Interface of the MFC user-interface module, to which CTqMFCUIImpl forwards the
// message-loop calls. No such module exists on this platform, so nothing
// implements it; CTqMFCUIImpl::GetTqMFCUI answers null.

class CTqMFCUI
{
public:
    virtual ~CTqMFCUI() = default;

    virtual void* SetResourceHandle(void* handle) = 0;
    virtual int PreTranslateMessage(void** message) = 0;
    virtual int OnIdle(int count) = 0;
    virtual int IsIdleMessage(void** message) = 0;
};
