/*
 * Each override passes its arguments unchanged to the method of the same name on m_ui, which is
 * held by reference and must outlive the events sent here.
 */
#include "customization/TqUIImplDocumentReactor.h"

#include "customization/TqUIImpl.h"

void CTqUIImplDocumentReactor::DocumentCreateStarted(CTqDocument* document)
{
    m_ui.DocumentCreateStarted(document);
}

void CTqUIImplDocumentReactor::DocumentCreated(CTqDocument* document)
{
    m_ui.DocumentCreated(document);
}

void CTqUIImplDocumentReactor::DocumentCreateCanceled(CTqDocument* document)
{
    m_ui.DocumentCreateCanceled(document);
}

void CTqUIImplDocumentReactor::DocumentDestroyed(CTqDocument* document, const CTqString& fileName)
{
    m_ui.DocumentDestroyed(document, fileName);
}
