#pragma once
// The window of one open drawing: the drawing view, two scroll bars that pan it and
// the layout tab bar; it takes dropped files and dragged geometry and turns them into
// commands for its document, and shows the drawing's path as its title. Each document
// makes its own window without parent and deletes it later; the document window
// manager puts it into the multiple-document area or a top-level window of its own.

#include "ui/TqTabBar.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class CTqDisplayContext;
class CTqDocument;
class CTqDocumentImpl;
class QDropEvent;
class QScrollBar;

class CTqDocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CTqDocumentWindow(CTqDocumentImpl* document);
    ~CTqDocumentWindow() override;

    CTqDocumentImpl* GetDocument() const { return m_document; }
    QString currentFile() const { return m_currentFile; }
    QString userFriendlyCurrentFile() const { return strippedName(m_currentFile); }
    // The file-name part of the path.
    static QString strippedName(const QString& path);

    // The drawing view and its outermost widget.
    CTqDisplayContext* GetDisplayContext() const { return m_view; }
    QWidget* GetOverallWindow() const;
    CTqTabBar* GetTabBar() const { return m_tabs; }
    QScrollBar* GetHorizontalScroller() const { return m_horizontal; }
    QScrollBar* GetVerticalScroller() const { return m_vertical; }

    // The state the multiple-document area gives the window back after a restore.
    Qt::WindowStates GetSavedWndState() const { return m_savedState; }
    void SetSavedWndState(Qt::WindowStates state) { m_savedState = state; }

    // Show or hide the scroll bars or the layout tabs, then lay the window out again.
    void ShowScrollBars(bool show);
    void ShowTabBar(bool show);
    // Places view, scroll bars and tab bar; the tabs share the bottom row with the
    // horizontal scroll bar.
    void ArrangeWindows();

    // Remembers the drawing's path and sets the title from it (shortened after the
    // user preference for the full path), with the read-only and reference-edit marks.
    void setCurrentFile(const QString& path, bool readOnly);
    // Title and tabs follow the drawing; without a drawing the tabs are emptied.
    void UpdateLayoutTabs();
    // The same at the next turn of the event loop, once however often asked: a
    // script passes through the idle state after each of its lines.
    void UpdateLayoutTabsSoon();
    // The document goes away before this window: nothing may still reach it.
    void DocumentGone() { m_tabsTimer.stop(); }

    // The command of a dropped file, sent to this window's document.
    void InsertBlock(const QString& path);
    void InsertImage(const QString& path);
    void InsertDGN(const QString& path);

    // Whether a drag may be dropped here: no command runs and a dragged file is of a
    // kind a drawing takes, or the data comes from the design-resources palette.
    bool checkForValidDDEvent(QDropEvent* event) const;
    // The value the scroll bar has with its slider at pixel position pos.
    static int PixelPosToRangeValue(QScrollBar* bar, int pos);

    // The kind of view the drawing gets for RENDERENGINE, the window mode and
    // DISPLAYOPTIONS.
    static int DisplayContextKind(short renderEngine, bool topLevel, int displayOptions);

    // Shortened title text (without the modified mark) of a path for the full-path
    // preference maxLength.
    static QString ShortenedPath(const QString& path, int maxLength);

public slots:
    void DisplayScrollBarContextMenu(const QPoint& position);
    void OnHorizontalScrollBarMoved(int value);
    void OnVerticalScrollBarMoved(int value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Pans the active view so that the bar's value places it across the drawing's
    // extents; a bar whose last value was 0 or less goes back to the middle instead.
    // Without an active view nothing moves.
    void PanToScrollValue(QScrollBar* bar, int lastValue, int value);
    // Sends the words, each a text item, to this window's document.
    void SendFileCommand(const QStringList& words);

    QString m_currentFile;
    CTqDocumentImpl* m_document;
    CTqTabBar* m_tabs = nullptr;
    CTqDisplayContext* m_view = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    int m_lastHorizontal = 500;
    int m_lastVertical = 500;
    Qt::WindowStates m_savedState;
    QTimer m_tabsTimer;
};
