#pragma once
// The process's action macros: at the CAD-library start the record classes are
// registered and every ".am" file of the actions folder (ACTPATH) becomes a macro
// registered as a command; in between macros are created from recordings, copied,
// renamed, deleted and queued for playing; at the stop every macro is written back
// to the file of its name, unless that file holds another macro. A member of the services object, which calls Initialize
// and Uninitialize and hands the manager out through GetTqActionMacroManager.

#include "macros/TqActionMacroImpl.h"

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
    bool CreateActionMacro(const CTqActionRecordList& records, const CTqString& name,
                           bool save) override;
    void DeleteActionMacro(const CTqString& name) override;
    bool RenameActionMacro(const CTqString& oldName, const CTqString& newName) override;
    bool CopyActionMacro(const CTqString& source, const CTqString& target) override;
    void Play(const CTqString& name) override;
    // The position of the first macro of that name, ignoring case, with out set to it;
    // -1 and a null out when there is none.
    int GetIndex(const CTqString& name, OdSmartPtr<CTqActionMacroImpl>& out) const;
    // The folder of ACTPATH, a separator, the name and ".am"; empty while ACTPATH is.
    QString GetFilePath(const CTqString& name) const;
    // Where the macro is written: the file of its name when that is its own file or no
    // file at all; otherwise (the file holds another macro) its own file, or for a
    // macro without one the first free "<name>-<n>.am". Empty while ACTPATH is.
    QString GetSaveTarget(const CTqActionMacroImpl* macro) const;

    // Registers the record classes, loads the macros of the actions folder, in the
    // order of their file names ignoring case, and registers each as a command;
    // unreadable files, names that are no plain word (the rule of names typed for a
    // new macro) and names the command stack refuses are passed over silently.
    // A missing folder gives no macro and is not created.
    void Initialize();
    // Writes every listed macro to its save target, empties the list and
    // unregisters the record classes. The commands stay on the command stack, which
    // holds its own reference to each macro.
    void Uninitialize();

private:
    // ACTPATH; when it is empty, the current profile's "<user data>/Actions/",
    // written into ACTPATH first.
    QString ActionsFolder() const;
    // Whether a listed macro other than except was read from or written to file.
    bool IsClaimed(const QString& file, const CTqActionMacroImpl* except) const;

    OdArray<OdSmartPtr<CTqActionMacroImpl>> m_macros;
    int m_nameCounter = 1;
};
