#pragma once
// The row of layout tabs at the bottom of a document window: "Model" and one tab per
// sheet of the drawing in tab order, each carrying its layout's object id. The
// document window makes it as its child and rebuilds it when the layouts change;
// choosing a tab, its context menu and a double click send sheet commands.

#include <OdDb/OdDbObjectId.h>

#include <QStringList>
#include <QTabBar>

#include <vector>

class CTqDocument;
class CTqDocumentImpl;
class CTqMenu;
class OdDbDatabase;
class QAction;

class CTqTabBar : public QTabBar
{
    Q_OBJECT

public:
    CTqTabBar(CTqDocumentImpl* document, QWidget* parent);

    // The bar is a Qt child; these exist for callers that count references.
    void addRef() {}
    void release() {}

    // Rebuilds the tabs from the drawing's layouts without sending anything, makes the
    // drawing's current layout the current tab and places the bar at the bottom left
    // of its document window.
    void CreateLayoutTabs();

    // Tab text of a layout name: names of 31 characters or more keep their first 31
    // followed by "...".
    static QString ShownLayoutName(const QString& name);

    CTqDocumentImpl* GetDocument() const { return m_document; }

    // Preferred size of one tab, as the bar lays its tabs out.
    QSize tabSizeHint(int index) const override;

    // An action owned by the bar whose text is also its tool tip, triggering slot.
    QAction* CreateAction(const QString& text, const char* slot);

    // The context menu for the tab at index clickedTab, built but not shown; the
    // caller owns it.
    CTqMenu* CreateContextMenu(int clickedTab);

    // The layout a tab stands for, looked up among the drawing's layouts; null when the
    // tab's layout is gone.
    OdDbObjectId LayoutOfTab(int index) const;
    // The name of a layout of the bar's drawing; empty when it cannot be opened.
    QString LayoutName(const OdDbObjectId& id) const;

    // Name proposed for a new sheet among names: "Layout" and one more than the
    // highest number after "Layout" when that beats the highest number after
    // sheetPrefix, else sheetPrefix and one more than that; both counts start at start.
    static QString ProposedSheetName(const QStringList& names, const QString& sheetPrefix,
                                     qint64 start);

    // Sends two cancels, "_.SHEET_CONTROL" and words to document through the command
    // parser with white space ignored and hidden commands allowed.
    static void SendSheetControl(CTqDocument* document, const QStringList& words);

    // The layouts of a drawing as the tabs show them: the model layout first, then the
    // sheets by tab order, sheets of equal order in name order.
    static std::vector<OdDbObjectId> OrderedLayouts(OdDbDatabase* database);

    // The names of all layouts of a drawing, in name order.
    static QStringList LayoutNames(OdDbDatabase* database);

public slots:
    void OnTabChanged(int index);
    void OnNewLayout();
    void OnFromTemplate();
    void OnDelete();
    void OnRename();
    void OnMoveCopy();
    void OnSelectAll();
    void OnActivatePrevious();
    void OnActivateModel();
    void OnPageSetupManager();
    void OnPlot();
    void OnHide();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Width and height the bar wants: the sum of the tabs' preferred widths and the
    // height of the last tab.
    QSize PreferredSize() const;
    // The layout of the drawing's active space (model or the current sheet).
    OdDbObjectId ActiveLayout() const;
    OdDbObjectId ModelLayout() const;
    bool IsModelLayout(const OdDbObjectId& id) const;
    // The print entries' menu macro to the active document.
    static void SendMacro(const QString& macro);

    CTqDocumentImpl* m_document;
    OdDbObjectId m_previousLayout;
    int m_clickedTab = 0;
};
