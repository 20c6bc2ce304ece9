#pragma once
// The print preview: the page the export library rendered, in a frame the user pans
// and zooms, with Print and Close. CTqPreviewDialogImp builds one per preview request
// and runs it modally; it ends with 1 (print) or 2 (close).

#include <Tq/CTqDialog.h>

class CTqPlPreviewEngine;
class CTqPlotPreviewScrollArea;
class QAction;
class QScrollBar;
class QToolBar;

class CTqDlgPlotPreview : public CTqDialog
{
    Q_OBJECT

public:
    static constexpr int kPrint = 1;
    static constexpr int kClose = 2;

    CTqDlgPlotPreview(CTqPlPreviewEngine* engine, QWidget* parent);

    int exec() override;
    int GetHelpId() const { return 2205; }

    CTqPlotPreviewScrollArea* GetScrollArea() const { return m_area; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The actions in menu order: Print, Pan, Zoom, Zoom Window, Zoom Original, Close.
    QList<QAction*> GetActions() const;

public slots:
    void print();
    void pan();
    void zoom();
    void window();
    void reset();
    void cancel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* MakeAction(const QString& text, const char* icon, const char* slot, bool checkable);
    // The settings group of the saved geometry: the dialog group and the object name.
    QString GeometryGroup() const;

    CTqPlPreviewEngine* m_engine;
    QAction* m_print = nullptr;
    QAction* m_pan = nullptr;
    QAction* m_zoom = nullptr;
    QAction* m_window = nullptr;
    QAction* m_reset = nullptr;
    QAction* m_close = nullptr;
    QToolBar* m_toolBar = nullptr;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    CTqPlotPreviewScrollArea* m_area = nullptr;
    bool m_running = false;
};
