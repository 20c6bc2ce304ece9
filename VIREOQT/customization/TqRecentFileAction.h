#pragma once
// A menu entry of the recent-drawings list: opens the drawing at its path. Made without
// parent by the menus of the UI manager; the menu that shows it takes it.

#include <Tq/CTqString.h>

#include <QAction>

class CTqRecentFileAction : public QAction
{
    Q_OBJECT

public:
    CTqRecentFileAction(const CTqString& text, const CTqString& path);

    const CTqString& GetPath() const { return m_path; }

public slots:
    void OnTriggered(bool checked);

private:
    CTqString m_path;
};
