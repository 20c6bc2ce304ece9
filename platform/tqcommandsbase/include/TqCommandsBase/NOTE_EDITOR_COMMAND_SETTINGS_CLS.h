#pragma once
// Where key presses go while an in-place note editor is open: the editor's tracker
// object takes them through its slot "executeShortcut(QKeySequence)". Live shortcuts
// ask it before they run their command.

class CTqDocument;
class QObject;

class NOTE_EDITOR_COMMAND_SETTINGS_CLS
{
public:
    // The tracker object of the note editor open in document; null when none is open.
    static QObject* GetEditorTrackerObject(CTqDocument* document);
};
