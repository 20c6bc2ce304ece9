#include "customization/TqRecentInputAction.h"

#include "app/TqApplication.h"
#include "ui/TqMainWindowImpl.h"

CTqRecentInputAction::CTqRecentInputAction(const CTqString& input)
    : QAction(input.toQString(), nullptr), m_input(input)
{
    connect(this, &QAction::triggered, this, &CTqRecentInputAction::OnTriggered);
}

void CTqRecentInputAction::OnTriggered(bool)
{
    CTqApplication* application = GetApp();
    if (CTqMainWindowImpl* window = application ? application->GetMainFrameImpl() : nullptr)
        window->SetInput(m_input + CTqString(L" "));
}
