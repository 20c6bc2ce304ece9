#pragma once
// A menu entry of the recent-input list of a context menu: types its text and a blank
// into the command line. Made without parent by the UI manager's menus; the menu that
// shows it takes it.

#include <Tq/CTqString.h>

#include <QAction>

class CTqRecentInputAction : public QAction
{
    Q_OBJECT

public:
    explicit CTqRecentInputAction(const CTqString& input);

public slots:
    void OnTriggered(bool checked);

private:
    CTqString m_input;
};
