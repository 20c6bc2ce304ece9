#pragma once
// A tool-bar button of in-place block and reference editing (edit, add, remove, base
// point, save, close). Made by the program's command definitions for the editing ids;
// its Qt parent owns it. Triggering it is recorded in the stand-in's call log.

#include <TqCommandsBase/CTqUIControl.h>

#include <QAction>

class CTqUIItemDefinition;

class CTqComponentControl : public QAction, public CTqUIControl
{
    Q_OBJECT

public:
    enum Action
    {
        kEdit = 0,
        kAddElements = 1,
        kRemoveElements = 2,
        kEditBasePoint = 3,
        kSave = 4,
        kClose = 5
    };

    // The definition gives the texts; no pointer to it is kept.
    CTqComponentControl(QObject* parent, CTqUIItemDefinition* definition, Action action);

    Action GetAction() const { return m_action; }

private:
    Action m_action;
};
