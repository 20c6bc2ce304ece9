#pragma once
// Decides where document windows live: in workspace mode the main window's central
// multiple-document area, in top-level mode windows of their own. The main window
// makes it with the mode of the system preferences; it turns sub-window activation
// into subWindowActivated. Adding, removing and stepping windows join with [M18].

#include <QObject>

class CTqWorkspaceImpl;
class QMainWindow;
class QMdiSubWindow;
class QWidget;

class CTqDocumentWindowManager : public QObject
{
    Q_OBJECT

public:
    CTqDocumentWindowManager(QMainWindow* parent, bool topLevelMode);

    bool IsTopLevelMode() const { return m_topLevelMode; }
    // The multiple-document area, null in top-level mode.
    QObject* GetWorkspace() const;
    CTqWorkspaceImpl* GetWorkspaceImpl() const { return m_workspace; }

signals:
    void subWindowActivated(QWidget* window);

public slots:
    void OnSubWindowActivated(QMdiSubWindow* sub);

private:
    bool m_topLevelMode;
    CTqWorkspaceImpl* m_workspace = nullptr;
};
