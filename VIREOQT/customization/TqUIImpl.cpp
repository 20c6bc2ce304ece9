#include "customization/TqUIImpl.h"

#include "customization/TqKeywordAction.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/TqRegistrations.h>

namespace
{

// A keyword may carry a comma part ("_.X,.X"); only the part before the comma shows.
CTqString shownPart(const CTqString& word)
{
    return CTqString(word.toQString().section(QLatin1Char(','), 0, 0));
}

} // namespace

bool CTqUIImpl::AddKeywords(QList<QAction*>& list, bool)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    CTqUserIOImpl* userIO = document ? document->GetTqUserIOImpl() : nullptr;
    if (!userIO)
        return false;
    const CTqKeywordsResolver& resolver = userIO->GetKeywordsResolver();
    const std::vector<CTqString>& globals = resolver.GetKeywords();
    const std::vector<CTqString>& locals = resolver.GetKeywordsLocal();
    if (globals.empty())
        return false;
    for (size_t i = 0; i < globals.size(); ++i)
    {
        const CTqString& display = i < locals.size() ? locals[i] : globals[i];
        list.append(new CTqKeywordAction(shownPart(display), shownPart(globals[i])));
    }
    return true;
}

CTqUIImpl* GetTqUIImpl()
{
    static CTqUIImpl instance;
    return &instance;
}
