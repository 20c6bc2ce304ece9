#include <Tq/CTqHistoryObject.h>

CTqHistoryObject::~CTqHistoryObject()
{
    for (CTqHistoryObject* child : m_children)
        delete child;
}

void CTqHistoryObject::Add(CTqHistoryObject* child)
{
    if (child != nullptr && child != this)
        m_children.push_back(child);
}
