#pragma once
// The undo or redo button of a tool bar: triggering it sends "_U" or "_REDO" to the
// active drawing. Made by the program's command definitions for "ID_U" and "ID_REDO";
// its Qt parent owns it.

#include <TqCommandsBase/CTqUIControl.h>

#include <QAction>

class CTqUIItemDefinition;

class CTqUndoRedoControl : public QAction, public CTqUIControl
{
    Q_OBJECT

public:
    // The definition gives the texts; no pointer to it is kept.
    CTqUndoRedoControl(QObject* parent, CTqUIItemDefinition* definition, bool redo);

    bool IsRedo() const { return m_redo; }

private:
    void OnTriggered();

    bool m_redo;
};
