#pragma once
// The least window of one document: the widget the main window's document-window
// manager will hold, with the drawing area (the overall window) and the layout tab
// bar inside it. The document creates it, keeps its caption and tabs in step with
// the drawing, and hands it to the event loop for deletion.

#include <QWidget>

class CTqDocumentImpl;
class QTabBar;

class CTqDocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CTqDocumentWindow(CTqDocumentImpl* document);

    CTqDocumentImpl* GetDocument() const { return m_document; }
    // The drawing area; the display device draws into it.
    QWidget* GetOverallWindow() const { return m_overall; }
    QWidget* GetDisplayContext() const { return m_overall; }
    // One tab per layout of the drawing, in tab order, the current one selected.
    QTabBar* GetTabBar() const { return m_tabs; }

    // Caption from the drawing's file name, tabs from its layouts; a document
    // without drawing keeps an empty caption and no tabs.
    void UpdateLayoutTabs();

private:
    CTqDocumentImpl* m_document;
    QWidget* m_overall;
    QTabBar* m_tabs;
};
