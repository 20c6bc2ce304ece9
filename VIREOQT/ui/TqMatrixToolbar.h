#pragma once
// The tool matrix palette: the customisation tool bars placed in it, one entry each, shown
// either as one scrollable list (extended view) or as narrow columns of group buttons that
// flow into further columns (small view). The main window owns it and docks it as
// "MatrixToolbarWindow"; the UI manager inserts, shows, hides and removes entries by the
// tool bar's UID, and a dragged tool bar asks it for drop feedback and drops itself in.

#include <Tq/CTqString.h>

#include <TqCommandsBase/CTqUIControl.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

class CTqMatrixToolbarWidget;
class CTqToolBarImpl;
class CTqToolMatrixColumn;
class CTqUIToolbarItem;
class QFrame;
class QHBoxLayout;
class QScrollArea;
class QStyleOptionToolBar;
class QToolButton;
class QVBoxLayout;

class CTqMatrixToolbar : public QWidget, public CTqUIControl
{
    Q_OBJECT

public:
    explicit CTqMatrixToolbar(QWidget* parent = nullptr);
    ~CTqMatrixToolbar() override;

    // Creates an entry for the item at that matrix index (appended when negative; a gap up
    // to the index is padded with empty places). Hides the item's ordinary tool bar in any
    // case; false when the item already had an entry. An item the matrix cannot hold keeps
    // its ordinary tool bar, and the answer is false.
    bool InsertToolbar(CTqUIToolbarItem* item, int index);
    // False for a tool bar of controls (property boxes) and nothing else: the entries leave
    // controls out, so it stays an ordinary tool bar. True otherwise, also when empty.
    static bool CanHold(CTqUIToolbarItem* item);
    // Takes the entry out and destroys it; the item's ordinary tool bar gets back the
    // item's visibility.
    void RemoveToolbar(const CTqString& name);
    void setToolbarVisible(const CTqString& name, bool visible);
    bool HasToolbar(const CTqString& name) const;
    // Position of the first entry of that name among entries and empty places, -1 when none.
    int GetIndexOf(const CTqString& name) const;
    CTqMatrixToolbarWidget* GetMatrixTooBarWidget(const CTqString& name) const;
    // Rebuilds the named entry's buttons from its item.
    void InvalidateToolbar(const CTqString& name);
    // Drops the empty places and stores each entry's position as its item's matrix index.
    void UpdateToolbarsIndices();
    // Entries and empty places (null) in order.
    int GetCount() const { return int(m_entries.size()); }
    CTqMatrixToolbarWidget* GetEntryAt(int index) const;

    bool isSmallView() const { return m_smallView; }
    bool isLayoutEnabled() const { return m_layoutEnabled; }
    // False: only the extended view, switch button and line hidden. Lays nothing out again.
    void allowOnlyExtendedView(bool allow);
    bool isAcceptingToolbars() const;

    // Drag and drop of the main window's tool bars, all with global positions.
    bool isMouseOverToolbar(const QPoint& globalPos) const;
    // The entry nearest to the point and whether the point is nearer its upper half.
    // False when the point is not over the tool matrix; true with a null entry when no
    // entry is shown.
    bool lookup(const QPoint& globalPos, CTqMatrixToolbarWidget*& entry, bool& before) const;
    bool showDropIndicator(const QPoint& globalPos);
    void hideDropIndicator();
    bool dragToolbar(const QPoint& globalPos, CTqToolBarImpl* toolbar);
    bool dropToolbar(const QPoint& globalPos, CTqToolBarImpl* toolbar);
    void endDragToolbar();
    bool isDropIndicatorShown() const;

    // Columns of the small view.
    const std::vector<QPointer<CTqToolMatrixColumn>>& GetColumns() const { return m_columns; }
    CTqToolMatrixColumn* GetNextColumn(CTqToolMatrixColumn* column) const;
    CTqToolMatrixColumn* GetLastColumn() const;
    CTqToolMatrixColumn* FindTargetColumn(int index) const;
    void SetColumnsVisibility(CTqToolMatrixColumn* column, bool visible);
    // The number of small-view columns shown when the first drawing opens.
    int GetColumnCount() const { return m_columnCount; }

    void initStyleOption(QStyleOptionToolBar* option) const;
    QToolButton* GetSwitchButton() const { return m_switchButton; }
    QScrollArea* GetScrollArea() const { return m_scrollArea; }

    // Widths of a small-view column and of the extended list, from the tool-bar icon size.
    static int getSmallMinWidth();
    static int getLargeMinWidth();

    // Document-manager events: the first drawing lays the entries out, the last one to
    // close remembers the shown columns.
    void DocumentCreated(CTqDocument* document) override;
    void DocumentToBeDestroyed(CTqDocument* document) override;
    void Update() override {}
    void UpdateInternal() override {}
    QObject* GetQObject() override { return this; }

public slots:
    void onDockWidgetTopLevel(bool toplevel);
    void onDockWidgetTabified(bool tabified);
    void visibilityChanged(bool visible);
    void setSmallView(bool smallView);
    void toggleSmallView();
    void OnContextMenuRequested(const QPoint& pos);
    void positionChanged(QPoint fromPos, QPoint toPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int IndexOf(const CTqString& name) const;
    void InitializeLayout();
    void SettleGeometry();
    void DeleteLayout();
    void EnableLayout();
    void Clear();
    void LayoutAll();
    CTqToolMatrixColumn* AddColumn();
    void RemoveColumn(CTqToolMatrixColumn* column);
    void SetColumnPosition(CTqToolMatrixColumn* column);
    void AdjustColumns();
    void AdjustSize();
    void ShiftItemsRight(CTqToolMatrixColumn* column);
    void ShiftItemsLeft(CTqToolMatrixColumn* source, CTqToolMatrixColumn* target);
    void LayoutSmallMode(CTqMatrixToolbarWidget* entry, int index);
    void LayoutExpandedMode(CTqMatrixToolbarWidget* entry, int index);
    void updateSwitchButton();
    bool IsDocked() const;
    int AvailableHeight() const;
    int ColumnIndex(const CTqToolMatrixColumn* column) const;

    // Guarded: an entry or a column standing on the main window may go with that window.
    std::vector<QPointer<CTqMatrixToolbarWidget>> m_entries;
    std::vector<QPointer<CTqToolMatrixColumn>> m_columns;
    bool m_smallView = false;
    bool m_tabified = false;
    bool m_preferredSmallView = false;
    bool m_layoutEnabled = false;
    bool m_adjusting = false;
    int m_columnCount = 0;
    QScrollArea* m_scrollArea = nullptr;
    QHBoxLayout* m_row = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QToolButton* m_switchButton = nullptr;
    QFrame* m_line = nullptr;
    QFrame* m_dropIndicator = nullptr;
};
