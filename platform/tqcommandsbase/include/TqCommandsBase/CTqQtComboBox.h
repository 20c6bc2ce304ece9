#pragma once
// A property combo box of a tool bar: lists the values of one setting of the drawing
// (colour, layer, line type, ...) and, when the user picks one while no command runs,
// sets the variable behind it in the active drawing. The program's command definitions
// make the concrete boxes; their Qt parent owns them.

#include <TqCommandsBase/CTqUIControl.h>

#include <Tq/CTqString.h>

#include <QComboBox>
#include <QStringList>

class OdDbDatabase;

class CTqQtComboBox : public QComboBox, public CTqUIControl
{
    Q_OBJECT

public:
    // The text shown while the selection holds different values.
    void SetVARIESString(const CTqString& text) { m_varies = text; }
    const CTqString& GetVARIESString() const { return m_varies; }
    // The system variable a choice sets.
    const CTqString& GetVariable() const { return m_variable; }
    OdDbDatabase* GetDatabase() const { return m_database; }

protected:
    CTqQtComboBox(QWidget* parent, OdDbDatabase* database, const wchar_t* variable,
                  const QStringList& values);

private:
    void OnActivated(int index);

    OdDbDatabase* m_database;
    CTqString m_variable;
    CTqString m_varies;
};
