#pragma once
// The menu entry that shows or hides the tool bars of the start-up menu while no drawing
// is open. Made without parent by the menus of the UI manager; the menu that shows it
// takes it.

#include <Tq/CTqString.h>

#include <QAction>

class CTqToolbarAction : public QAction
{
    Q_OBJECT

public:
    CTqToolbarAction(const CTqString& text, const CTqString& toolTip);

public slots:
    void OnTriggered(bool checked);
};
