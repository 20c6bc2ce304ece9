#pragma once
// A property combo box of a tool bar: lists the values of one property of the active
// drawing (its layers, line types, styles, or a standard list), shows the current value
// (the one the selected objects share, the VARIES text when they differ, else the
// variable's), and when the user picks a value while no command runs, sets it on the
// selected objects or, with nothing selected, sets the variable. Each change is
// announced to the editor as the modeless operation "<KEY>_VALUE", which is what
// action recordings record. The program's command definitions make the concrete boxes;
// their Qt parent owns them.

#include <TqCommandsBase/CTqUIControl.h>

#include <Tq/CTqString.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

#include <QComboBox>
#include <QIcon>
#include <QString>

#include <vector>

class OdDbDatabase;
class OdDbObject;
class CTqQtComboBoxRows;

class CTqQtComboBox : public QComboBox, public CTqUIControl
{
    Q_OBJECT

public:
    // The text shown while the selection holds different values.
    void SetVARIESString(const CTqString& text);
    const CTqString& GetVARIESString() const { return m_varies; }
    // The system variable a choice sets with nothing selected.
    const CTqString& GetVariable() const { return m_variable; }
    // The control key of the modeless operation ("LAYER", "COLOR", ...).
    const CTqString& GetControlKey() const { return m_key; }
    // The drawing given at construction, else the active one; null without a drawing.
    OdDbDatabase* GetDatabase() const;

    // Lists the drawing's values again and shows the current one.
    void Refill();
    // The value of the shown item; empty while the VARIES text or nothing is shown.
    QString GetShownValue() const;
    // The index of the item holding value; -1 when none does.
    int FindValue(const QString& value) const;
    // Applies the item at index as a pick from the list does: on the selected objects,
    // else on the variable. Selected objects on locked layers keep their value and are
    // counted on the command line. False when nothing was changed (no drawing, a command
    // runs, no such item, only locked objects selected, the drawing refused the value).
    bool Choose(int index);

protected:
    struct Entry
    {
        QString text;
        QString value;
        // The picture shown before the text; rows showing one picture share it.
        QIcon icon = QIcon();
    };

    CTqQtComboBox(QWidget* parent, OdDbDatabase* database, const wchar_t* variable,
                  const wchar_t* controlKey);

    // The values the box offers for the drawing (null without one), in list order.
    virtual std::vector<Entry> ListEntries(OdDbDatabase* database) const = 0;
    // The text of a value that is not in the list (a colour number, a lost record).
    virtual QString EntryText(const QString& value) const { return value; }
    // The object's value of the property; false when the object has no such property.
    virtual bool ReadObject(const OdDbObject* object, QString& value) const = 0;
    // Gives the object opened for write the value; false when it has no such property.
    virtual bool WriteObject(OdDbObject* object, const QString& value) const = 0;
    // The variable's value as the box names values.
    virtual QString ReadVariable(OdDbDatabase* database) const;
    // The result buffer that sets the variable to value; null for a value it refuses.
    virtual OdResBufPtr VariableValue(const QString& value) const;
    // Sets the variable; false when it was refused. OdError from the drawing passes.
    virtual bool WriteVariable(OdDbDatabase* database, const QString& value) const;

    // Helpers for the record-listing boxes: the names of a symbol table's records or a
    // dictionary's entries, the name of one record, and a record by name.
    static std::vector<Entry> TableEntries(const OdDbObjectId& tableId);
    static std::vector<Entry> DictionaryEntries(const OdDbObjectId& dictionaryId);
    static QString RecordName(const OdDbObjectId& id);
    static QString DictionaryEntryName(const OdDbObjectId& dictionaryId, const OdDbObjectId& id);
    static OdDbObjectId TableRecord(const OdDbObjectId& tableId, const QString& name);
    static OdDbObjectId DictionaryEntry(const OdDbObjectId& dictionaryId, const QString& name);

    // Says what went wrong on the command line of the active document.
    static void Report(const QString& text);

    void OnDocumentChanged() override { Refill(); }
    void OnRecordChanged(const OdDbObject* object) override;
    void OnVariableChanged(const OdString& name) override;
    void OnCommandStateChanged() override { ShowCurrent(); }
    void EnableControl(bool enabled) override { setEnabled(enabled); }

    // Shows the current value without listing again.
    void ShowCurrent();

private:
    friend class CTqQtComboBoxRows;

    void OnActivated(int index);
    bool ApplyToSelection(const std::vector<OdDbObjectId>& ids, const QString& value);
    bool ApplyToVariable(OdDbDatabase* database, const QString& value);
    void ShowValue(const QString& value, bool varies);

    // The listed rows: a drawing may have many thousands of layers, so a row keeps only
    // its text, its value and which of the box's few pictures it shows.
    CTqQtComboBoxRows* m_rows;
    OdDbDatabase* m_fixedDatabase;
    CTqString m_variable;
    CTqString m_key;
    CTqString m_varies;
    bool m_filling = false;
    // The update a change asked for and not yet made: 0 none, 1 the shown value, 2 the list.
    int m_pendingUpdate = 0;
};
