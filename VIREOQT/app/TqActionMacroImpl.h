#pragma once
// One stored action macro: its name, read from its ".am" file, and the commands it
// recorded; registered as a command of the action-macro group under its name.
// Playing the recorded answers back is not built, so running the command says so.
// Made and held by CTqActionMacroManagerImpl (counted, OdRxObjectImpl).

#include <Tq/CTqActionMacro.h>
#include <Tq/CTqCommand.h>

#include <QStringList>

class QDomElement;

class CTqActionMacroImpl : public CTqActionMacro, public CTqCommand
{
public:
    const CTqString& GetName() const override { return m_name; }
    void SetName(const CTqString& name, const CTqString& localName);
    int GetActionCount() const override { return m_actionCount; }
    // Global names of the top-level command actions, in order.
    const QStringList& GetCommandNames() const { return m_commandNames; }

    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    void execute(OdEdCommandContext* context) override;

    // Reads the macro file at path; false, the macro unchanged, when the file cannot
    // be opened or is not well-formed XML.
    bool Load(const CTqString& path);
    // Takes the name from the root element (whatever it is called) and appends the
    // actions of the four stored kinds; other actions are passed over.
    bool LoadXML(const QDomElement& root);

private:
    CTqString m_name;
    CTqString m_localName;
    int m_actionCount = 0;
    QStringList m_commandNames;
};
