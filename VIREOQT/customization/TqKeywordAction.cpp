#include "customization/TqKeywordAction.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "ui/TqMainWindowImpl.h"

CTqKeywordAction::CTqKeywordAction(const CTqString& displayText, const CTqString& keyword)
    : QAction(displayText.toQString(), nullptr), m_keyword(keyword)
{
    connect(this, &QAction::triggered, this, &CTqKeywordAction::OnTriggered);
}

void CTqKeywordAction::OnTriggered()
{
    CTqMainWindowImpl* window = TqMainWindow();
    // The blank ends the token, so the keyword answers the prompt as typed and entered.
    if (window)
        window->SetInput(m_keyword + CTqString(L" "));
}
