/*
 * Builds the event from its number and two pointers, which it merely stores.
 */
#include "app/TqCustomEvent.h"

CTqCustomEvent::CTqCustomEvent(int type, CTqDocument* document, void* payload)
    : QEvent(QEvent::Type(type)), m_document(document), m_payload(payload)
{
}

CTqCustomEvent::~CTqCustomEvent() = default;
