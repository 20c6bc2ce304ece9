#pragma once
// A button of the option tool bar for one keyword of the current prompt. Created
// without parent by CTqUIImpl::AddKeywords and owned by whoever receives it (the
// option tool bar); when triggered it enters its keyword as if typed.

#include <Tq/CTqString.h>

#include <QAction>

class CTqKeywordAction : public QAction
{
    Q_OBJECT

public:
    CTqKeywordAction(const CTqString& displayText, const CTqString& keyword);

    const CTqString& GetKeyword() const { return m_keyword; }

private:
    void OnTriggered();

    CTqString m_keyword;
};
