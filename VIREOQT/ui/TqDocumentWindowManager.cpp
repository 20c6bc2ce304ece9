#include "ui/TqDocumentWindowManager.h"

#include "ui/TqWorkspaceImpl.h"

#include <QMainWindow>
#include <QMdiSubWindow>

CTqDocumentWindowManager::CTqDocumentWindowManager(QMainWindow* parent, bool topLevelMode)
    : QObject(parent), m_topLevelMode(topLevelMode)
{
    if (m_topLevelMode || !parent)
        return;
    m_workspace = new CTqWorkspaceImpl(parent);
    parent->setCentralWidget(m_workspace);
    connect(m_workspace, &QMdiArea::subWindowActivated, this,
            &CTqDocumentWindowManager::OnSubWindowActivated);
}

QObject* CTqDocumentWindowManager::GetWorkspace() const
{
    return m_workspace;
}

void CTqDocumentWindowManager::OnSubWindowActivated(QMdiSubWindow* sub)
{
    if (sub)
        emit subWindowActivated(sub->widget());
}
