#pragma once
// Saving the running document's drawing for the file commands (QSAVE, SAVEAS, and
// the "save changes?" answer of CLOSE and QUIT): asks the name at the command line
// or in the file dialog (FILEDIA), confirms replacing another file, and reports a
// failed save as a failure. Used by the command module's commands only.

#include <Tq/CTqString.h>

#include <QString>

class CTqDatabase;
class CTqUserIO;

class CTqDrawingSaver
{
public:
    CTqDrawingSaver(CTqUserIO* io, CTqDatabase* database) : m_io(io), m_database(database) {}

    // Asks for a name (the current one as default) and saves under it; false when
    // the user gave no name or refused to replace a file. A save that fails raises
    // OdError, the command failing with it.
    bool SaveAs();
    // Saves to the drawing's own file; a drawing never saved asks for a name first,
    // and so does a read-only one, except in a script, where it fails. A drawing from
    // a web address has no file of its own: it is saved as a new drawing is.
    bool QuickSave();
    // Asks whether to save changes of a modified drawing: true when it may be closed
    // (saved, unchanged or changes discarded); a cancel raises OdEdCancel. inBox asks
    // in a Yes/No/Cancel box (a person at the display), else at the command line.
    bool AskSaveChanges(bool inBox);

private:
    bool SaveTo(const CTqString& fileName);
    // The save of a drawing from a web address that a script asks for: under its own
    // name in the folder a new drawing's save starts in, never over another file;
    // says where it went.
    bool SaveWebDrawing(const QString& address);
    // Whether the drawing may go over its own file when another program has written that
    // file since the drawing read or saved it: a person is asked (No by default); a
    // script is refused, with the message and an OdError, since nobody is there to say.
    bool MayReplaceChangedFile();
    // Whether the drawing may be written at its name when its file is no longer there
    // (deleted, its folder removed or a share unmounted: what is at that path now may
    // not be where the person looks). A person is asked in a box: Yes saves there, No
    // asks for another name (the save is then done here, saved telling whether it
    // worked), Cancel cancels. A script saves there, as nobody is there to say.
    bool MayWriteWhereFileWent(bool& saved);
    // The drawing's document is running a script.
    bool RunsScript() const;
    // Tells the user and raises OdError with the same text.
    [[noreturn]] void Failed(const CTqString& fileName);

    CTqUserIO* m_io;
    CTqDatabase* m_database;
};
