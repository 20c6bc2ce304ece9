#pragma once
// Receiver of the editor events of the application: main window created and
// destroyed, selection sets created and destroyed, saving in a given format; each
// does nothing unless overridden. Every reactor carries a veto-flags byte: bit
// value 2 "a veto is allowed now" (set by the editor before a command starts),
// bit value 1 "this reactor vetoes" (set through veto()). Reference counted run-time
// class; the program registers the class at the CAD-library start. The CAD
// library's editor, command-stack and LISP event bases join with the database
// stand-in; the kernel's own events below then follow theirs.

#include <Tq/CTqFileData.h>
#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

class QWidget;
class CTqSelectionSet;
class CTqDatabase;

class VOVUVOZI_EXPORT CTqEditorReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CTqEditorReactor);

    enum VetoFlags : unsigned char
    {
        kVetoed = 1,
        kMayVeto = 2
    };

    virtual void mainFrameCreated(QWidget* mainWindow) {}
    virtual void mainFrameDestroyed(QWidget* mainWindow) {}
    virtual void selectionSetCreated(CTqSelectionSet* selectionSet) {}
    virtual void selectionSetDestroyed(CTqSelectionSet* selectionSet) {}
    virtual void beginSaveEx(CTqDatabase* database, const CTqString& fileName,
                             CTqFileData::FileType type, int formatVersion)
    {
    }

    unsigned char GetVetoFlags() const { return m_vetoFlags; }
    void SetVetoFlags(unsigned char flags) { m_vetoFlags = flags; }
    // Asks for a veto of the starting command; only takes effect while allowed.
    void veto()
    {
        if ((m_vetoFlags & kMayVeto) != 0)
            m_vetoFlags |= kVetoed;
    }

private:
    unsigned char m_vetoFlags = 0;
};

using CTqEditorReactorPtr = OdSmartPtr<CTqEditorReactor>;
