#pragma once
// The view widget of a document window: it shows the drawing that its document's
// display device paints and hands mouse, wheel and key events to that device (and
// from there to the document's input-point manager and trackers). The document
// window creates it with CreateDisplayContext and lays it out; the display device
// attaches itself when a drawing is attached.

#include <QWidget>

class CTqDisplayDeviceImpl;
class CTqDocument;

class CTqDisplayContext : public QWidget
{
    Q_OBJECT

public:
    // Kinds of context the program asks for; this library paints every kind the
    // same way (with QPainter) and keeps the kind for callers that ask.
    enum Kind
    {
        kDefault = 1,
        kAccelerated = 2,
        kAcceleratedEmbedded = 3,
        kSoftware = 257
    };

    // A new view widget inside parent for document; never null.
    static CTqDisplayContext* CreateDisplayContext(QWidget* parent, CTqDocument* document,
                                                   int kind);
    ~CTqDisplayContext() override;

    CTqDocument* GetDocument() const { return m_document; }
    int GetKind() const { return m_kind; }
    // The outermost widget of the context: the widget itself.
    QWidget* GetOverallWindow() { return this; }

    // The device that paints into this widget; null while no drawing is attached.
    CTqDisplayDeviceImpl* GetDisplayDevice() const { return m_device; }
    void SetDisplayDevice(CTqDisplayDeviceImpl* device);

public slots:
    // The system woke up: repaint from the drawing.
    void OSWakeup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CTqDisplayContext(QWidget* parent, CTqDocument* document, int kind);
    bool HandInput(QEvent* event);

    CTqDocument* m_document;
    int m_kind;
    CTqDisplayDeviceImpl* m_device = nullptr;
};
