#pragma once
// A recorded command: its global and local name as text nodes, whether it is an
// action macro being played, whether playback keeps the selection across it, and
// the records made while it ran. Made by the recorder when a command starts and by
// the macro-file reader; held by record lists.

#include "macros/TqActionSaver.h"

#include <Tq/CTqUserCommand.h>

#include <OdRoot/OdRxObjectImpl.h>

class CTqUserCommandImpl : public OdRxObjectImpl<CTqUserCommand>, public CTqActionSaver
{
public:
    // No names, both flags false, no nested records (the file reader's start).
    CTqUserCommandImpl();
    // Each name becomes a new text node (5005); restore selection is false.
    CTqUserCommandImpl(const CTqString& globalName, const CTqString& localName, bool actionMacro);
    ~CTqUserCommandImpl() override;

    // A new record with its own name nodes, the same flags and no nested records.
    OdRxObjectPtr clone() const override;

    bool IsExecutable() const override { return true; }
    // The global name (unless the command is an action macro), then the executable
    // data of each nested record in order.
    OdSmartPtr<OdResBuf> GetExecutableData() const override;

    OdSmartPtr<OdResBuf> GetGlobalName() override { return m_globalName; }
    OdSmartPtr<OdResBuf> GetLocalName() override { return m_localName; }
    CTqActionRecordList& GetNestedActions() override { return m_nestedActions; }
    const CTqActionRecordList& GetNestedActions() const override { return m_nestedActions; }

    bool SaveXML(QDomElement& element) override;
    bool LoadXML(QDomElement& element) override;

    void SetRestoreSelection(bool restore) { m_restoreSelection = restore; }
    bool GetRestoreSelection() const { return m_restoreSelection; }
    bool IsActionMacro() const { return m_actionMacro; }

private:
    OdSmartPtr<OdResBuf> m_globalName;
    OdSmartPtr<OdResBuf> m_localName;
    bool m_restoreSelection = false;
    bool m_actionMacro = false;
    CTqActionRecordList m_nestedActions;
};

using CTqUserCommandImplPtr = OdSmartPtr<CTqUserCommandImpl>;
