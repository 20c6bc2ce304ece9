#pragma once
// A column of widgets drawn as pictures over the tool matrix's grey gradient on an
// OpenGL surface. The child widgets do not paint themselves: their paint events are
// swallowed, and the column draws a grab of each visible child at its place. The
// program does not make one itself; add-ons include this header and make their own,
// after asking IsOpenGLAvailable.

#include <QList>
#include <QOpenGLWidget>
#include <QPair>
#include <QPixmap>
#include <QPoint>

class CTqMatrixToolbarEventFilter;
class QPalette;
class QResizeEvent;

class CTqMatrixToolbarColumnGL : public QOpenGLWidget
{
    Q_OBJECT

public:
    // OpenGL contexts are shared through the application (Qt::AA_ShareOpenGLContexts);
    // shareWidget is taken for the interface's sake and not needed for that.
    explicit CTqMatrixToolbarColumnGL(QWidget* parent = nullptr,
                                      QOpenGLWidget* shareWidget = nullptr);
    ~CTqMatrixToolbarColumnGL() override;

    // True only while the column draws its children.
    bool allowPainting() const { return m_allowPainting; }
    // Installs the paint filter on the children, four levels deep, or takes it off again.
    void setupEventFilter(bool install);
    // Draws every visible child widget as a picture at its place, over the gradient.
    void drawWidgets();
    void paintResize(QResizeEvent* event);
    void drawWidget(QWidget* widget);
    CTqMatrixToolbarEventFilter* eventFilter() const { return m_filter; }

    // The gradient palette, made at the first call from the width of the column that
    // asks and then kept for every column of the process.
    QPalette* paletteMacBackground();

    // Whether the platform shows OpenGL widgets and gives OpenGL contexts; asked once.
    // Make a column only where it does: Qt fails in a window that holds an OpenGL
    // widget it cannot show.
    static bool IsOpenGLAvailable();

protected:
    void changeEvent(QEvent* event) override;
    void customEvent(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    // A picture of each visible child, with its place.
    QList<QPair<QPoint, QPixmap>> grabChildren();

private:
    CTqMatrixToolbarEventFilter* m_filter = nullptr;
    bool m_allowPainting = false;
    static QPalette* m_paletteMacBackground;
};
