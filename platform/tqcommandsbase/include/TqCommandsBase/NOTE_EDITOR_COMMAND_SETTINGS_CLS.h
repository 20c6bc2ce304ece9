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
    // The user input's note-editor wait names the editor open in a document while it
    // runs (null when it closes).
    static void SetEditorTrackerObject(CTqDocument* document, QObject* editor);
};
