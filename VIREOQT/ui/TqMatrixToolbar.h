#pragma once
// The tool matrix palette: a column of entries, one per customisation tool bar placed in
// it, standing in for the ordinary tool-bar widget while the bar is in the matrix. The
// main window owns it and docks it as "MatrixToolbarWindow"; the UI manager inserts,
// shows, hides and removes entries by the tool bar's UID.

#include <Tq/CTqString.h>

#include <QPoint>
#include <QWidget>

#include <vector>

class CTqMatrixToolbarWidget;
class CTqUIToolbarItem;
class QVBoxLayout;

class CTqMatrixToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit CTqMatrixToolbar(QWidget* parent = nullptr);

    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }
    bool IsTabified() const { return m_tabified; }
    bool IsFloating() const { return m_floating; }
    bool isSmallView() const { return false; }

    bool HasToolbar(const CTqString& uid) const;
    CTqMatrixToolbarWidget* GetMatrixTooBarWidget(const CTqString& uid) const;
    // Hides the item's ordinary tool bar and, when the matrix has no entry for it, makes
    // one at index (appended when negative, empty places filling a gap) and marks the
    // item as in the matrix at that index. False when the entry already existed.
    bool InsertToolbar(CTqUIToolbarItem* item, int index);
    // Takes the entry out, clears the item's in-matrix flag and shows or hides its
    // ordinary tool bar as the item's visible flag says.
    void RemoveToolbar(const CTqString& uid);
    void setToolbarVisible(const CTqString& uid, bool visible);
    // Drops empty places and stores each entry's position as its item's matrix index.
    void UpdateToolbarsIndices();
    // Entries and empty places (null) in order.
    int GetCount() const { return int(m_entries.size()); }
    // The place of the entry of that UID, -1 when there is none.
    int GetIndexOf(const CTqString& uid) const { return IndexOf(uid); }
    // Whether tool bars may be put into the matrix now (not while a command disables it).
    bool isAcceptingToolbars() const { return isEnabled(); }

public slots:
    void onDockWidgetTabified(bool tabified) { m_tabified = tabified; }
    void onDockWidgetTopLevel(bool floating) { m_floating = floating; }
    void visibilityChanged(bool) {}
    void positionChanged(QPoint, QPoint) {}

private:
    int IndexOf(const CTqString& uid) const;
    void Relayout();

    QVBoxLayout* m_layout;
    std::vector<CTqMatrixToolbarWidget*> m_entries;
    bool m_disabledOnCommand = false;
    bool m_tabified = false;
    bool m_floating = false;
};
