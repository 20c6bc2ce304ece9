#pragma once
// One action macro: a name and the top-level records of a recording, kept in its
// ".am" file and registered as a command of the action-macro group under its name.
// Running the command plays the records back on the drawing: each executable
// record goes to the command processor as ready-made input, property records are
// applied to the main selection set. Made and held by CTqActionMacroManagerImpl
// (counted, OdRxObjectImpl).

#include <Tq/CTqActionMacro.h>
#include <Tq/CTqActionRecord.h>
#include <Tq/CTqCommand.h>

#include <OdRoot/OdResBuf.h>

#include <QString>

class CTqActionSaver;
class CTqCommandContext;
class CTqPropertyChanged;
class QDomElement;

class CTqActionMacroImpl : public CTqActionMacro, public CTqCommand
{
public:
    CTqActionMacroImpl() = default;
    ~CTqActionMacroImpl() override;

    const CTqString& GetName() const override { return m_name; }
    void SetName(const CTqString& name, const CTqString& localName);

    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    // Keeps the objects picked before the macro runs: a recorded property change on a
    // selection plays back onto them.
    OdInt32 flags() const override;
    void execute(OdEdCommandContext* context) override;

    const CTqActionRecordList& GetActions() const { return m_actions; }
    int GetActionCount() const override { return int(m_actions.size()); }
    CTqActionRecord* GetAt(int index) override;
    const CTqActionRecord* GetAt(int index) const override;
    // Takes over the caller's one reference to the record.
    void AddAction(CTqActionRecord* record);
    // Nothing calls it; a macro's records change only by copying a recording in.
    void Remove(CTqActionRecord*) override {}
    // Appends copies of the records that can be replayed (see CopyActions).
    void Initialize(const CTqActionRecordList& records);
    // Appends to destination a deep copy of the command, input, selection and
    // property records of source, nested commands included; other kinds are left out.
    static void CopyActions(const CTqActionRecordList& source, CTqActionRecordList& destination);

    // Plays the records back on the drawing of context: 5100, or -5002 when the
    // user cancelled a played prompt.
    int Execute(CTqCommandContext* context);
    // Sets the recorded property on every object of the main selection set; a
    // buffer whose type is the result code.
    OdResBufPtr PlaybackPropertyAction(CTqCommandContext* context,
                                       const OdSmartPtr<CTqPropertyChanged>& record);

    // Writes the macro to the file at path through a temporary file, so that a failed
    // write leaves the old file as it was; false when the folder cannot be made or
    // the file cannot be written.
    bool Save(const CTqString& path);
    // Reads the file at path; false, the macro unchanged, when the file cannot be
    // opened or is not well-formed XML.
    bool Load(const CTqString& path);
    // The file the macro was last read from or written to; empty for a macro that has
    // no file yet. Only this file may be replaced by the macro.
    const QString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    bool SaveXML(QDomElement& root);
    // Takes the name from the root element (whatever it is called) and appends the
    // records of the four saved kinds.
    bool LoadXML(QDomElement& root);
    static CTqActionSaver* GetSaver(const OdSmartPtr<CTqActionRecord>& record);

private:
    CTqString m_name;
    CTqString m_localName;
    CTqActionRecordList m_actions;
    QString m_filePath;
};
