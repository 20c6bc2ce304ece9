#pragma once
// Raised by user input when the person answers with one of the request's keywords:
// its position in the keyword list and its text.

#include <OdRoot/OdString.h>

class OdEdKeyword
{
public:
    OdEdKeyword(int index, const OdString& keyword);
    virtual ~OdEdKeyword();
    int keywordIndex() const { return m_index; }
    const OdString& keyword() const { return m_keyword; }

private:
    int m_index;
    OdString m_keyword;
};
