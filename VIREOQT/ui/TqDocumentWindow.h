#pragma once
// The least window of one document: the widget the main window's document-window
// manager will hold, with the drawing area (the overall window) inside it. The
// document creates it and hands it to the event loop for deletion.

#include <QWidget>

class CTqDocumentImpl;

class CTqDocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CTqDocumentWindow(CTqDocumentImpl* document);

    CTqDocumentImpl* GetDocument() const { return m_document; }
    // The drawing area; the display device draws into it.
    QWidget* GetOverallWindow() const { return m_overall; }
    QWidget* GetDisplayContext() const { return m_overall; }

private:
    CTqDocumentImpl* m_document;
    QWidget* m_overall;
};
