#pragma once
// The process's action macros: at the CAD-library start every ".am" file of the
// actions folder (ACTPATH) becomes a macro registered as a command; at the stop the
// commands are removed again. A member of the services object, which calls
// Initialize and Uninitialize and hands the manager out through
// GetTqActionMacroManager.

#include "app/TqActionMacroImpl.h"

#include <Tq/CTqActionMacroManager.h>

#include <OdRoot/OdArray.h>
#include <OdRoot/OdSmartPtr.h>

#include <QString>

class CTqActionMacroManagerImpl : public CTqActionMacroManager
{
public:
    CTqActionMacroManagerImpl() = default;
    ~CTqActionMacroManagerImpl() override;

    CTqString GenerateDefaultName() override;
    // "ActionMacro<n>" for one more than the listed macros; changes nothing.
    CTqString GetNewCommandSuggestedName() const;
    int GetCount() const override;
    int GetRegesteredCommandCount() const { return GetCount(); }
    CTqActionMacro* GetAt(unsigned int index) override;
    CTqActionMacro* GetAt(const CTqString& name) override;
    // The position of the first macro of that name, ignoring case, with out set to it;
    // -1 and a null out when there is none.
    int GetIndex(const CTqString& name, OdSmartPtr<CTqActionMacroImpl>& out) const;
    // The folder of ACTPATH, a separator, the name and ".am"; empty while ACTPATH is.
    QString GetFilePath(const CTqString& name) const;

    // Loads the macros of the actions folder, in the order of their file names
    // ignoring case, and registers each as a command; unreadable files and names
    // the command stack refuses are passed over silently. A missing folder gives
    // no macro and is not created.
    void Initialize();
    // Takes every listed macro off the command stack and empties the list. Files are
    // not written back: a macro here holds only what the manager reads of its file.
    void Uninitialize();

private:
    // ACTPATH; when it is empty, the current profile's "<user data>/Actions/",
    // written into ACTPATH first.
    QString ActionsFolder() const;

    OdArray<OdSmartPtr<CTqActionMacroImpl>> m_macros;
    int m_nameCounter = 1;
};
