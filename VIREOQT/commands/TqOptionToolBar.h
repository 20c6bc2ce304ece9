#pragma once
// The option tool bar: the keywords of the active document's current prompt as
// buttons. The main window creates the one instance and places it either in a
// separate options window (options-widget mode) or in its dock "OptionToolBar"
// (dock mode, after SetDockWidget); the command window refreshes it after prompts.

#include <QPointer>
#include <QToolBar>

class QDockWidget;
class QLabel;

class CTqOptionToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CTqOptionToolBar(QWidget* parent = nullptr);

    // Rebuilds the buttons from the current prompt.
    void Update();
    // Moves the tool bar into the dock and ends options-widget mode; null: nothing.
    void SetDockWidget(QDockWidget* dock);

    bool IsOptionsWidgetMode() const { return m_optionsWidgetMode; }
    // The "No command options available" label, null before SetDockWidget.
    QLabel* GetNoOptionsLabel() const { return m_noOptionsLabel; }

public slots:
    void OnTopLevelChanged(bool floating);
    void OnLocationChanged(Qt::DockWidgetArea area);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateOptionsWidget();
    void UpdateDock();
    void RemoveActions();
    int LabelWidth() const;

    QLabel* m_noOptionsLabel = nullptr;
    QPointer<QDockWidget> m_dock;
    int m_dockHeight = 30;
    int m_labelMargin = 10;
    bool m_optionsWidgetMode = true;
};
