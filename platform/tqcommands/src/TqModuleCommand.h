#pragma once
// The base of the command module's commands: a name given once ("LINE" is found as
// "LINE" and "_LINE"), the module's group, and what every command needs from the
// running document (its user input, its drawing) with result codes turned into
// the command's ending. Each command of TQCommands derives from it.

#include <Tq/CTqCommand.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

#include <QString>

class CTqDatabase;
class CTqDocument;
class CTqDocumentManager;
class CTqFileData;
class CTqKeywordArray;
class CTqSelectionSet;
class CTqUserIO;
class CTqView;
class OdGeVector3d;
class OdDbDatabase;
class OdDbEntity;
class OdEdCommandContext;

class CTqModuleCommand : public CTqCommand
{
public:
    CTqModuleCommand(const wchar_t* name, OdInt32 flags);
    // A command whose global name differs from its local one: globalName is given
    // without its leading underscore ("DELETE" for ERASE).
    CTqModuleCommand(const wchar_t* localName, const wchar_t* globalName, OdInt32 flags);

    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    OdInt32 flags() const override;

    // Result codes of the user input.
    static constexpr int kOk = 5100;
    static constexpr int kNone = 5000;
    static constexpr int kError = -5001;
    static constexpr int kCancel = -5002;
    static constexpr int kKeyword = -5005;

    // The program's document manager; null while the program has none.
    static CTqDocumentManager* DocumentManager();
    // Whether file names are asked in a dialog (FILEDIA 1).
    static bool UseFileDialog();
    // The folder a file dialog of the kind starts in, as the program remembers it;
    // fileData is the drawing's for a save dialog.
    static CTqString InitialFolder(CTqSystemServices::InitialDir kind,
                                   const CTqFileData* fileData = nullptr);
    // Tells the program the path chosen in a file dialog of the kind, so that the next
    // one starts in its folder.
    static void RememberFolder(CTqSystemServices::InitialDir kind, const CTqString& path);
    // Yes (true) or No (false) at a keyword prompt; Enter answers the default and a
    // cancel raises OdEdCancel.
    static bool AskYesNo(CTqUserIO* io, const CTqString& question, bool byDefault);
    // One option of a repeating option prompt: the keyword or word typed, in answer;
    // false for Enter or another ending, and a cancel raises OdEdCancel.
    static bool AskOption(CTqUserIO* io, const CTqString& prompt,
                          const CTqKeywordArray& keywords, CTqString& answer);
    // Asks at a keyword prompt the caller has set up with Initget: the word chosen, its
    // leading underscore removed, goes to chosen (empty when Enter took an empty
    // default). False for any other ending, after Accept has ended the command as the
    // user asked.
    static bool AskKeyword(CTqUserIO* io, const CTqString& prompt, const CTqString& byDefault,
                           CTqString& chosen);
    // Why the file at path cannot be read, named as shown: missing, a folder, not a
    // regular file (a pipe, a device) or not readable. Empty for a regular file that
    // opens for reading; nothing is read from it.
    static QString UnreadableReason(const QString& path, const QString& shown);
    // Writes the reason and ends the command as failed (OdError with the reason), so
    // that a script that ran it stops instead of going on in the wrong drawing.
    [[noreturn]] static void Fail(CTqUserIO* io, const QString& reason);

protected:
    // The document running the command; OdError(eNotApplicable) without one.
    static CTqDocument* Document(OdEdCommandContext* context);
    // The document's user input; OdError(eNotApplicable) when it takes none.
    static CTqUserIO* UserIO(OdEdCommandContext* context);
    // The document's drawing; OdError(eNotApplicable) without one.
    static OdDbDatabase* Database(OdEdCommandContext* context);
    // The drawing as the program's database, with its file and save.
    static CTqDatabase* Drawing(OdEdCommandContext* context);
    // True for 5100; cancel raises OdEdCancel and an error OdError, so the command
    // ends as the user asked; any other code (Enter, a keyword) answers false.
    static bool Accept(int code);
    // Adds the entity to the drawing's current space with the drawing's current
    // layer and other defaults.
    static OdDbObjectId AppendEntity(OdDbDatabase* database, OdDbEntity* entity);
    // What a command does with the objects it asks for: objects on locked layers can
    // be read but not changed, so a selection for changing leaves them out.
    enum SelectionUse
    {
        kForReading,
        kForChanging
    };
    // The selection sets' remove flag that leaves objects on locked layers out.
    static constexpr int kLockedLayerRemoveFlag = 1;
    // The objects chosen at a "Select objects" prompt; empty when none were.
    static OdArray<OdDbObjectId> SelectObjects(OdEdCommandContext* context, SelectionUse use);
    // The keyword (global name) the last -5005 answer chose; empty for Enter.
    static CTqString Keyword(const CTqUserIO* io);
    // The word a keyword prompt's answer (code 5100 or -5005) chose, leading underscore
    // removed: a chosen keyword is read back from the user input.
    static CTqString ChosenWord(CTqUserIO* io, int code, const CTqString& answer);
    // True when the user is asked in a dialog: FILEDIA 1, no script running and a
    // program with windows.
    static bool UseDialog(OdEdCommandContext* context);
    // True when a question is asked in a box: the program has windows and no script or
    // LISP program feeds the command, so that a person answers it.
    static bool AsksInBox(OdEdCommandContext* context);
    // The document's main selection; null, after telling the user, when it keeps none.
    static CTqSelectionSet* MainSelection(CTqDocument* document, CTqUserIO* io);
    // The view the document's window shows active; null without one.
    static CTqView* ActiveView(CTqDocument* document);
    // Asks "Specify base point or displacement" and then the second point (at
    // secondPrompt): the displacement between them, or the first point itself when
    // Enter answers the second. False when the user ended either prompt otherwise.
    static bool AskDisplacement(CTqUserIO* io, const CTqString& secondPrompt,
                                OdGeVector3d& displacement);

private:
    CTqString m_name;
    CTqString m_globalName;
    OdInt32 m_flags;
};
