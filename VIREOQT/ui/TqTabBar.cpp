#include "ui/TqTabBar.h"

#include "documents/TqDocumentImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDocumentWindow.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <map>
#include <vector>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>

#include <QScrollBar>
#include <QSignalBlocker>

#include <map>
#include <vector>

namespace
{
CTqPreferencesDisplay* tabBarDisplayPreferences()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CTqPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    return preferences ? preferences->Display() : nullptr;
}

// Layout tabs and scroll bars show unless a profile says otherwise.
bool tabBarLayoutTabsShown()
{
    CTqPreferencesDisplay* display = tabBarDisplayPreferences();
    return !display || display->GetDisplayLayoutTabs();
}

bool tabBarScrollBarsShown()
{
    CTqPreferencesDisplay* display = tabBarDisplayPreferences();
    return !display || display->GetDisplayScrollBars();
}

constexpr int kShownNameLength = 31;
} // namespace

CTqTabBar::CTqTabBar(CTqDocumentImpl* document, QWidget* parent)
    : QTabBar(parent), m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setUsesScrollButtons(true);
    setShape(QTabBar::TriangularSouth);
    setFocusPolicy(Qt::NoFocus);
    setVisible(tabBarLayoutTabsShown());
    const QSignalBlocker blocker(this);
    addTab(tr("Model"));
}

QString CTqTabBar::ShownLayoutName(const QString& name)
{
    if (name.size() < kShownNameLength)
        return name;
    return name.left(kShownNameLength) + QStringLiteral("...");
}

QSize CTqTabBar::tabSizeHint(int index) const
{
    return QTabBar::tabSizeHint(index);
}

QSize CTqTabBar::PreferredSize() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += tabSizeHint(i).width();
    const int height = count() > 0 ? tabRect(count() - 1).height() : sizeHint().height();
    return QSize(width, height);
}

void CTqTabBar::CreateLayoutTabs()
{
    {
        // The tabs wanted now: text and layout id of each, and the current one.
        std::vector<std::pair<QString, qlonglong>> wanted;
        int currentIndex = 0;
        OdDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
        OdSmartPtr<OdDbDictionary> layouts;
        if (database != nullptr)
            layouts = OdDbDictionary::cast(
                database->getLayoutDictionaryId(false).openObject().get());
        if (!layouts.isNull())
        {
            // Model first; sheets by tab order, a taken order moving the later name back.
            std::map<int, OdDbObjectId> ordered;
            const OdDbObjectId modelSpace = database->getModelSpaceId();
            OdDbObjectId modelLayout;
            for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted);
                 !it->done(); it->next())
            {
                OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
                if (layout.isNull())
                    continue;
                int key = 0;
                if (layout->getBlockTableRecordId() == modelSpace)
                    modelLayout = it->objectId();
                else
                {
                    key = layout->getTabOrder() == 0 ? 1 : layout->getTabOrder();
                    while (ordered.count(key) != 0)
                        ++key;
                }
                ordered.emplace(key, it->objectId());
            }

            const OdDbObjectId current = database->currentLayoutId();
            for (const auto& [key, id] : ordered)
            {
                OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
                QString text = ShownLayoutName(CTqString(layout->getLayoutName()).toQString());
                if (id == modelLayout && text == QLatin1String("Model"))
                    text = tr("Model");
                for (std::size_t i = 0; i < wanted.size(); ++i)
                    if (wanted[i].first == text)
                    {
                        text += QLatin1Char(' ');
                        i = std::size_t(-1);
                    }
                if (id == current)
                    currentIndex = int(wanted.size());
                wanted.emplace_back(text, qlonglong(reinterpret_cast<quintptr>(
                                              static_cast<OdDbStub*>(id))));
            }
        }

        // Called at every prompt: the tabs are only made again when they differ, so a
        // long script does not rebuild the same widgets line by line.
        bool same = count() == int(wanted.size()) && (wanted.empty() || currentIndex == this->currentIndex());
        for (int i = 0; same && i < count(); ++i)
            same = tabText(i) == wanted[std::size_t(i)].first &&
                   tabData(i).toLongLong() == wanted[std::size_t(i)].second;
        if (!same)
        {
            const QSignalBlocker blocker(this);
            while (count() > 0)
                removeTab(count() - 1);
            for (const auto& [text, data] : wanted)
                setTabData(addTab(text), QVariant::fromValue(data));
            if (!wanted.empty())
                setCurrentIndex(currentIndex);
        }
    }

    auto* window = qobject_cast<CTqDocumentWindow*>(parentWidget());
    if (window == nullptr)
        return;
    const QSize preferred = PreferredSize();
    int width = preferred.width();
    const int overallWidth = window->GetOverallWindow() ? window->GetOverallWindow()->width() : 0;
    const int available = overallWidth - window->GetHorizontalScroller()->width();
    if (tabBarScrollBarsShown() && width > available)
        width = available;
    if (overallWidth < width)
        width = overallWidth;
    setGeometry(0, window->height() - preferred.height(), width, preferred.height());
}
