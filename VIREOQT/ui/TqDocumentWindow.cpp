#include "ui/TqDocumentWindow.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqFileData.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>

#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{
struct LayoutTab
{
    int order;
    QString name;
    OdDbObjectId id;
};

std::vector<LayoutTab> layoutsOf(OdDbDatabase* database)
{
    std::vector<LayoutTab> tabs;
    OdSmartPtr<OdDbDictionary> layouts =
        OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull())
        return tabs;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
        if (!layout.isNull())
            tabs.push_back({layout->getTabOrder(), CTqString(layout->getLayoutName()).toQString(),
                            it->objectId()});
    }
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const LayoutTab& a, const LayoutTab& b) { return a.order < b.order; });
    return tabs;
}
} // namespace

CTqDocumentWindow::CTqDocumentWindow(CTqDocumentImpl* document)
    : m_document(document), m_overall(new QWidget(this)), m_tabs(new QTabBar(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_overall, 1);
    layout->addWidget(m_tabs);
    m_tabs->setShape(QTabBar::RoundedSouth);
}

void CTqDocumentWindow::UpdateLayoutTabs()
{
    OdDbDatabase* database = m_document != nullptr ? m_document->GetDatabase() : nullptr;
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(m_tabs->count() - 1);
    if (database == nullptr)
    {
        setWindowTitle(QString());
        return;
    }
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database);
    const CTqFileData* data = drawing != nullptr ? drawing->GetFileData() : nullptr;
    setWindowTitle(data != nullptr ? QFileInfo(data->GetFileName().toQString()).fileName()
                                   : QString());
    const OdDbObjectId current = database->currentLayoutId();
    for (const LayoutTab& tab : layoutsOf(database))
    {
        const int index = m_tabs->addTab(tab.name);
        if (tab.id == current)
            m_tabs->setCurrentIndex(index);
    }
}
