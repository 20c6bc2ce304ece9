#include "ui/TqTabBar.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqDocumentBridge.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDlgLayoutMoveCopy.h"
#include "ui/TqDlgLayoutRename.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqLayoutRenameControl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqMenu.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqExport/CTqPlotSettingsBase.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdEdCommandStack.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <map>
#include <string>
#include <vector>

namespace
{
// Whether the program has the command a menu item runs: an item whose command is
// missing is shown, but disabled, rather than answering "Unrecognized command".
bool tabBarHasCommand(const wchar_t* name)
{
    const OdEdCommandStackPtr commands = odedRegCmds();
    return !commands.isNull() &&
           !commands->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames |
                                                    OdEdCommandStack::kLocalNames)
                .isNull();
}

CTqPreferencesDisplay* tabBarDisplayPreferences()
{
    CTqPreferences* preferences = TqCurrentPreferences();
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

QWidget* tabBarMainWidget()
{
    return TqMainWindow();
}

// The plot settings are kept as print configurations: the page-setup entries name them so.
bool tabBarPrintConfigurations()
{
    return CTqPlotSettingsBase::defaultStorageType() == 4;
}

// Leading decimal digits of text from position from; none gives 0. Large numbers stop
// growing instead of overflowing, so a proposal stays a valid name.
qint64 tabBarLeadingNumber(const QString& text, qsizetype from)
{
    constexpr qint64 kLimit = Q_INT64_C(1000000000000000);
    qint64 value = 0;
    for (qsizetype i = from; i < text.size() && text.at(i).isDigit(); ++i)
    {
        const int digit = text.at(i).digitValue();
        if (digit < 0)
            break;
        value = value < kLimit ? value * 10 + digit : kLimit;
    }
    return value;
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
    connect(this, &QTabBar::currentChanged, this, &CTqTabBar::OnTabChanged);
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
        const std::vector<OdDbObjectId> ordered = OrderedLayouts(database);
        if (!ordered.empty())
        {
            const OdDbObjectId current = database->currentLayoutId();
            for (const OdDbObjectId& id : ordered)
            {
                OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
                QString text = ShownLayoutName(CTqString(layout->getLayoutName()).toQString());
                if (IsModelLayout(id) && text == QLatin1String("Model"))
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

std::vector<OdDbObjectId> CTqTabBar::OrderedLayouts(OdDbDatabase* database)
{
    std::vector<OdDbObjectId> result;
    if (database == nullptr)
        return result;
    OdSmartPtr<OdDbDictionary> layouts =
        OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull())
        return result;
    // Model first; sheets by tab order, a taken order moving the later name back.
    std::map<int, OdDbObjectId> ordered;
    const OdDbObjectId modelSpace = database->getModelSpaceId();
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
        if (layout.isNull())
            continue;
        int key = 0;
        if (layout->getBlockTableRecordId() != modelSpace)
        {
            key = layout->getTabOrder() == 0 ? 1 : layout->getTabOrder();
            while (ordered.count(key) != 0)
                ++key;
        }
        ordered.emplace(key, it->objectId());
    }
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}

QAction* CTqTabBar::CreateAction(const QString& text, const char* slot)
{
    auto* action = new QAction(text, this);
    action->setToolTip(text);
    connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

QStringList CTqTabBar::LayoutNames(OdDbDatabase* database)
{
    QStringList names;
    if (database == nullptr)
        return names;
    OdSmartPtr<OdDbDictionary> layouts =
        OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull())
        return names;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
        names << CTqString(it->name()).toQString();
    return names;
}

OdDbObjectId CTqTabBar::LayoutOfTab(int index) const
{
    OdDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (database == nullptr || index < 0 || index >= count())
        return OdDbObjectId();
    const qlonglong data = tabData(index).toLongLong();
    OdSmartPtr<OdDbDictionary> layouts =
        OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull())
        return OdDbObjectId();
    // Only an id that is still one of the drawing's layouts is trusted.
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
        if (qlonglong(reinterpret_cast<quintptr>(static_cast<OdDbStub*>(it->objectId()))) == data)
            return it->objectId();
    return OdDbObjectId();
}

QString CTqTabBar::LayoutName(const OdDbObjectId& id) const
{
    if (id.isNull() || id.isErased())
        return QString();
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
    return layout.isNull() ? QString() : CTqString(layout->getLayoutName()).toQString();
}

OdDbObjectId CTqTabBar::ModelLayout() const
{
    OdDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (database == nullptr)
        return OdDbObjectId();
    OdSmartPtr<OdDbBlockTableRecord> block =
        OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
    return block.isNull() ? OdDbObjectId() : block->getLayoutId();
}

bool CTqTabBar::IsModelLayout(const OdDbObjectId& id) const
{
    OdDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (database == nullptr || id.isNull() || id.isErased())
        return false;
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
    return !layout.isNull() && layout->getBlockTableRecordId() == database->getModelSpaceId();
}

OdDbObjectId CTqTabBar::ActiveLayout() const
{
    OdDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (database == nullptr)
        return OdDbObjectId();
    OdSmartPtr<OdDbBlockTableRecord> block =
        OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    return block.isNull() ? OdDbObjectId() : block->getLayoutId();
}

QString CTqTabBar::ProposedSheetName(const QStringList& names, const QString& sheetPrefix,
                                     qint64 start)
{
    static const QString layoutPrefix = QStringLiteral("Layout");
    qint64 layouts = start;
    qint64 sheets = start;
    for (const QString& name : names)
    {
        if (name.startsWith(layoutPrefix))
            layouts = std::max(layouts, tabBarLeadingNumber(name, layoutPrefix.size()));
        else if (!sheetPrefix.isEmpty() && name.startsWith(sheetPrefix))
            sheets = std::max(sheets, tabBarLeadingNumber(name, sheetPrefix.size()));
    }
    if (layouts > sheets)
        return layoutPrefix + QString::number(layouts + 1);
    return sheetPrefix + QString::number(sheets + 1);
}

void CTqTabBar::SendSheetControl(CTqDocument* document, const QStringList& words)
{
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    settings.m_bIgnoreWhiteSpace = true;
    settings.m_bHiddenCommandsNotAllowed = false;
    OdResBufPtr head = OdResBuf::newRb(-5002);
    OdResBufPtr tail = head;
    const auto append = [&tail](OdResBufPtr item)
    {
        tail->setNext(item.get());
        tail = item;
    };
    append(OdResBuf::newRb(-5002));
    append(OdResBuf::newRb(5005, OdString(L"_.SHEET_CONTROL")));
    for (const QString& word : words)
        append(OdResBuf::newRb(5005, OdString(CTqString(word))));
    append(OdResBuf::newRb(5000));
    if (CTqDocumentBridge* bridge = GetTqDocumentBridge())
        bridge->SendCommand(true, document, &settings, head);
}

void CTqTabBar::SendMacro(const QString& macro)
{
    CTqSystemServices::CTqExpressionParserData settings;
    if (CTqDocumentBridge* bridge = GetTqDocumentBridge())
    {
        OdResBufPtr chain = OdResBuf::newRb(1000, OdString(CTqString(macro)));
        chain->setNext(OdResBuf::newRb(5000).get());
        bridge->SendCommand(false, ACTIVE_DOCUMENT(), &settings, chain);
    }
}

void CTqTabBar::OnTabChanged(int index)
{
    const OdDbObjectId chosen = LayoutOfTab(index);
    const QString name = LayoutName(chosen);
    if (name.isEmpty())
        return;
    const OdDbObjectId active = ActiveLayout();
    if (!active.isNull() && !IsModelLayout(active))
        m_previousLayout = active;
    SendSheetControl(m_document, {QStringLiteral("_ACTIVATE"), name});
}

void CTqTabBar::OnNewLayout()
{
    const QString sheet = QCoreApplication::translate("CTqCommandStatus", "Sheet");
    const QString name = ProposedSheetName(
        LayoutNames(m_document ? m_document->GetDatabase() : nullptr), sheet, 0);
    SendSheetControl(m_document, {QStringLiteral("_NEW"), name});
}

void CTqTabBar::OnFromTemplate()
{
    const QString name = ProposedSheetName(
        LayoutNames(m_document ? m_document->GetDatabase() : nullptr), QStringLiteral("Sheet"), -1);
    SendSheetControl(m_document, {QStringLiteral("_TEMPLATE"), name});
}

void CTqTabBar::OnDelete()
{
    if (m_clickedTab == 0)
        return;
    const QString name = LayoutName(LayoutOfTab(m_clickedTab));
    if (name.isEmpty())
        return;
    const auto answer = CTqMessageBox::warning(
        tabBarMainWidget(), QCoreApplication::applicationName(),
        tr("This action will permanently delete sheet: %1. Do you want to continue?").arg(name),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    SendSheetControl(m_document, {QStringLiteral("_DELETE"), name});
}

void CTqTabBar::OnRename()
{
    if (m_clickedTab == 0)
        return;
    const QString name = LayoutName(LayoutOfTab(m_clickedTab));
    if (name.isEmpty())
        return;
    CTqDlgLayoutRename dialog(CTqString(name), tabBarMainWidget());
    dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog.SetLayoutName(CTqString(name));
    if (dialog.exec() == 1)
        CreateLayoutTabs();
}

void CTqTabBar::OnMoveCopy()
{
    if (m_clickedTab == 0)
        return;
    const QString name = LayoutName(LayoutOfTab(m_clickedTab));
    if (name.isEmpty())
        return;
    CTqDlgLayoutMoveCopy dialog(CTqString(name), tabBarMainWidget());
    dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog.exec();
}

void CTqTabBar::OnSelectAll() {}

void CTqTabBar::OnActivatePrevious()
{
    const QString name = LayoutName(m_previousLayout);
    if (name.isEmpty())
        return;
    m_previousLayout = ActiveLayout();
    SendSheetControl(m_document, {QStringLiteral("_ACTIVATE"), name});
}

void CTqTabBar::OnActivateModel()
{
    const QString name = LayoutName(ModelLayout());
    if (name.isEmpty())
        return;
    m_previousLayout = ActiveLayout();
    SendSheetControl(m_document, {QStringLiteral("_ACTIVATE"), name});
}

void CTqTabBar::OnPageSetupManager()
{
    SendMacro(tabBarPrintConfigurations() ? QStringLiteral("^P_.PRINTCONFIGURATION")
                                          : QStringLiteral("^P_.PAGELAYOUT"));
}

void CTqTabBar::OnPlot()
{
    SendMacro(QStringLiteral("^P_.PRINT"));
}

void CTqTabBar::OnHide()
{
    if (CTqPreferencesDisplay* display = tabBarDisplayPreferences())
        display->SetDisplayLayoutTabs(false);
    else
        hide();
}

CTqMenu* CTqTabBar::CreateContextMenu(int clickedTab)
{
    m_clickedTab = clickedTab;
    auto* menu = new CTqMenu(tabBarMainWidget());
    menu->addAction(CreateAction(tr("New"), SLOT(OnNewLayout())));
    menu->addAction(CreateAction(tr("From Template..."), SLOT(OnFromTemplate())));
    const bool sheet = clickedTab != 0;
    for (const auto& [text, slot] : {std::pair{tr("Delete"), SLOT(OnDelete())},
                                     std::pair{tr("Rename"), SLOT(OnRename())},
                                     std::pair{tr("Move or Copy..."), SLOT(OnMoveCopy())}})
    {
        QAction* action = CreateAction(text, slot);
        action->setEnabled(sheet);
        menu->addAction(action);
    }
    menu->addSeparator();
    QAction* previous = CreateAction(tr("Activate Previous Sheet"), SLOT(OnActivatePrevious()));
    previous->setEnabled(!LayoutName(m_previousLayout).isEmpty() &&
                         !IsModelLayout(m_previousLayout));
    menu->addAction(previous);
    if (currentIndex() != 0)
        menu->addAction(CreateAction(tr("Activate Model Tab"), SLOT(OnActivateModel())));
    menu->addSeparator();
    const bool current = clickedTab == currentIndex();
    QAction* pageSetup =
        CreateAction(tabBarPrintConfigurations() ? tr("Print Configuration Manager...")
                                                 : tr("Page Layout Manager..."),
                     SLOT(OnPageSetupManager()));
    pageSetup->setEnabled(current && tabBarHasCommand(tabBarPrintConfigurations()
                                                           ? L"PRINTCONFIGURATION"
                                                           : L"PAGELAYOUT"));
    menu->addAction(pageSetup);
    QAction* plot = CreateAction(tr("Print..."), SLOT(OnPlot()));
    plot->setEnabled(current && tabBarHasCommand(L"PRINT"));
    menu->addAction(plot);
    menu->addSeparator();
    menu->addAction(CreateAction(tr("Hide Sheet and Model Tabs"), SLOT(OnHide())));
    return menu;
}

void CTqTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    m_clickedTab = 0;
    const int index = tabAt(event->pos());
    if (index < 0)
        return;
    CTqMenu* menu = CreateContextMenu(index);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void CTqTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    if (index <= 0)
        return;
    const QRect r = tabRect(index);
    const int inset = r.height() / 3 + 2;
    auto* editor = new CTqLayoutRenameControl(CTqString(tabText(index)), index, this);
    editor->setGeometry(r.left() + inset, r.top(), r.width() - 2 * inset, r.height() - 1);
    editor->setFrame(false);
    // A shortened or blank-padded tab text is not the name: editing starts from the name,
    // so that Return without changes renames nothing.
    const QString name = LayoutName(LayoutOfTab(index));
    if (!name.isEmpty())
    {
        const QSignalBlocker quiet(editor);
        editor->setText(name);
    }
    editor->selectAll();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}
