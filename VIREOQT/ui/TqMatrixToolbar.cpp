#include "ui/TqMatrixToolbar.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolBarImpl.h"

#include <QVBoxLayout>

#include <algorithm>

CTqMatrixToolbar::CTqMatrixToolbar(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

int CTqMatrixToolbar::IndexOf(const CTqString& uid) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] && m_entries[i]->toolbarItem() && m_entries[i]->toolbarItem()->GetUID() == uid)
            return int(i);
    return -1;
}

bool CTqMatrixToolbar::HasToolbar(const CTqString& uid) const
{
    return IndexOf(uid) >= 0;
}

CTqMatrixToolbarWidget* CTqMatrixToolbar::GetMatrixTooBarWidget(const CTqString& uid) const
{
    const int index = IndexOf(uid);
    return index < 0 ? nullptr : m_entries[size_t(index)];
}

void CTqMatrixToolbar::Relayout()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    for (CTqMatrixToolbarWidget* entry : m_entries)
        if (entry)
            m_layout->addWidget(entry);
    m_layout->addStretch(1);
}

bool CTqMatrixToolbar::InsertToolbar(CTqUIToolbarItem* item, int index)
{
    if (!item)
        return false;
    if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName()))
        bar->hide();
    if (HasToolbar(item->GetUID()))
        return false;
    auto* entry = new CTqMatrixToolbarWidget(false, this);
    entry->setToolbarItem(item);
    if (index < 0)
        index = int(m_entries.size());
    if (size_t(index) > m_entries.size())
        m_entries.resize(size_t(index), nullptr);
    if (size_t(index) < m_entries.size() && m_entries[size_t(index)] == nullptr)
        m_entries[size_t(index)] = entry;
    else
        m_entries.insert(m_entries.begin() + index, entry);
    item->SetInMatrixToolbar(true);
    item->SetMatrixToolbarIndex(index);
    Relayout();
    return true;
}

void CTqMatrixToolbar::RemoveToolbar(const CTqString& uid)
{
    const int index = IndexOf(uid);
    if (index < 0)
        return;
    CTqMatrixToolbarWidget* entry = m_entries[size_t(index)];
    m_entries.erase(m_entries.begin() + index);
    CTqUIToolbarItem* item = entry->toolbarItem();
    item->SetInMatrixToolbar(false);
    entry->deleteLater();
    entry->hide();
    Relayout();
    if (CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName()))
        bar->setVisible(item->IsVisible());
}

void CTqMatrixToolbar::setToolbarVisible(const CTqString& uid, bool visible)
{
    if (CTqMatrixToolbarWidget* entry = GetMatrixTooBarWidget(uid))
        entry->setVisible(visible);
}

void CTqMatrixToolbar::UpdateToolbarsIndices()
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i]->toolbarItem()->SetMatrixToolbarIndex(int(i));
}
