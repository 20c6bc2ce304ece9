#pragma once
// One column of the tool matrix's small view: entries stacked from the top, a spacer, and
// a chevron at the foot that shows or hides the columns after it. Made, placed and
// deleted by CTqMatrixToolbar, which also moves entries between its columns.

#include <QList>
#include <QWidget>

#include <vector>

class CTqMatrixToolbar;
class CTqMatrixToolbarWidget;
class CTqUIToolbarItem;
class QFrame;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

class CTqToolMatrixColumn : public QWidget
{
    Q_OBJECT

public:
    explicit CTqToolMatrixColumn(bool withSeparator);

    // The tool matrix the chevron reports to.
    void SetToolMatrix(CTqMatrixToolbar* matrix) { m_matrix = matrix; }

    int GetStartIndex() const { return m_startIndex; }
    int GetLastIndex() const { return m_lastIndex; }
    // Entry widgets among the column's descendants, hidden ones included.
    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }
    // The entry at that place among the entries of the column, null when out of range.
    CTqMatrixToolbarWidget* GetAt(int position) const;
    bool Has(CTqMatrixToolbarWidget* entry) const;
    // Entries among the first count ones whose tool bar is shown.
    int GetShownCount(int count) const;
    int GetMinimumHeight() const;

    // Inserts the entry among the entries (a place past the last entry appends it, still
    // above the spacer and chevron); overflow, when given, tells whether some entry from
    // that place on no longer fits.
    void Insert(CTqMatrixToolbarWidget* entry, int position, bool* overflow = nullptr);
    void Remove(CTqMatrixToolbarWidget* entry);
    void Clear();
    // Whether the entry fits at that place, the entries above it counted at that width.
    bool AbleToFitItem(const CTqMatrixToolbarWidget* entry, int position, int width) const;
    void UpdateIndexRange();
    void AdjustSpacer(int height);
    void SetChevronVisible(bool visible);
    bool IsChevronVisible() const;
    bool GetChevronState() const { return m_chevronState; }
    QToolButton* GetChevron() const { return m_chevron; }
    QFrame* GetSeparator() const { return m_separator; }
    // The layout of the entries, the spacer and the chevron.
    QVBoxLayout* GetEntryLayout() const { return m_entryLayout; }

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    // A column may be as low as its first entry and the chevron: the entries below flow on.
    QSize minimumSizeHint() const override { return sizeHint(); }
    // A column's height is the palette's, not its entries': they flow on when it is too low.
    int heightForWidth(int) const override { return -1; }
    bool hasHeightForWidth() const override { return false; }

    // The height an entry takes at that width (its size hint when it has no height for width).
    static int EntryHeight(const CTqMatrixToolbarWidget* entry, int width);
    // The customisation item an entry shows, null for none.
    static CTqUIToolbarItem* EntryItem(const CTqMatrixToolbarWidget* entry);

public slots:
    void OnChevronPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The entry widgets of the entry layout, in its order, in one pass.
    QList<CTqMatrixToolbarWidget*> Entries() const;
    int EntryCount() const;
    // [k]: the room the first k of these entries take at that width (the shown ones, each
    // with its spacing) plus the leading spacing.
    std::vector<int> HeightsAbove(const QList<CTqMatrixToolbarWidget*>& entries, int width) const;
    // Whether the entry fits below entries that take that room.
    bool FitsWith(const CTqMatrixToolbarWidget* entry, int above, int width) const;

    CTqMatrixToolbar* m_matrix = nullptr;
    QVBoxLayout* m_entryLayout;
    QSpacerItem* m_spacer;
    QToolButton* m_chevron;
    QFrame* m_separator = nullptr;
    bool m_chevronState = false;
    int m_startIndex = 0;
    int m_lastIndex = 0;
};
