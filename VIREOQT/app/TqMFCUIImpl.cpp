#include "app/TqMFCUIImpl.h"

#include "app/TqMFCUI.h"

bool CTqMFCUIImpl::Load()
{
    return true;
}

void CTqMFCUIImpl::Unload() {}

bool CTqMFCUIImpl::IsInitialized()
{
    return false;
}

void CTqMFCUIImpl::Initialize() {}

void CTqMFCUIImpl::Uninitialize() {}

void* CTqMFCUIImpl::SetResourceHandle(void* handle)
{
    CTqMFCUI* ui = GetTqMFCUI();
    return ui ? ui->SetResourceHandle(handle) : nullptr;
}

int CTqMFCUIImpl::PreTranslateMessage(void** message)
{
    CTqMFCUI* ui = GetTqMFCUI();
    return ui ? ui->PreTranslateMessage(message) : 0;
}

int CTqMFCUIImpl::OnIdle(int count)
{
    CTqMFCUI* ui = GetTqMFCUI();
    return ui ? ui->OnIdle(count) : 0;
}

int CTqMFCUIImpl::IsIdleMessage(void** message)
{
    CTqMFCUI* ui = GetTqMFCUI();
    return ui ? ui->IsIdleMessage(message) : 0;
}

CTqMFCUI* CTqMFCUIImpl::GetTqMFCUI()
{
    return nullptr;
}
