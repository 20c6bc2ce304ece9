#pragma once
// The process's list of action macros (implemented by the program's
// CTqActionMacroManagerImpl, reached through the services object's
// GetTqActionMacroManager): default names, the macros by position or name, and
// creating, copying, renaming, deleting and playing them.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdArray.h>
#include <OdRoot/OdSmartPtr.h>

#include <QString>

class CTqActionMacro;
class CTqActionRecord;

class VOVUVOZI_EXPORT CTqActionMacroManager
{
public:
    virtual ~CTqActionMacroManager() = default;

    // Whether a macro may be named so: its name becomes a command name and the name of
    // its file, so it must be a plain word (no path parts, no white space or control
    // characters, no leading characters that the command line reads as LISP or
    // transparency). The same rule holds for names typed and for names read from files.
    static bool IsValidName(const CTqString& name)
    {
        const QString text = name.toQString();
        if (text.isEmpty() || text.contains(QLatin1String("..")))
            return false;
        if (text.startsWith(QLatin1Char('(')) || text.startsWith(QLatin1Char('\'')) ||
            text.startsWith(QLatin1Char('!')))
            return false;
        for (const QChar c : text)
            if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('/') ||
                c == QLatin1Char('\\') || c.isNull())
                return false;
        return true;
    }

    // "ActionMacro001", "ActionMacro002", ... one further at each call.
    virtual CTqString GenerateDefaultName() = 0;
    virtual int GetCount() const = 0;
    // Borrowed; null when there is none.
    virtual CTqActionMacro* GetAt(unsigned int index) = 0;
    virtual CTqActionMacro* GetAt(const CTqString& name) = 0;
    // A macro of copies of the records, registered as a command under name and, when
    // save is set, written to its file; false when that write failed. The command
    // stack's error for a refused name reaches the caller.
    virtual bool CreateActionMacro(const OdArray<OdSmartPtr<CTqActionRecord>>& records,
                                   const CTqString& name, bool save) = 0;
    virtual void DeleteActionMacro(const CTqString& name) = 0;
    virtual bool RenameActionMacro(const CTqString& oldName, const CTqString& newName) = 0;
    virtual bool CopyActionMacro(const CTqString& source, const CTqString& target) = 0;
    // Queues the macro's name to run in the active drawing.
    virtual void Play(const CTqString& name) = 0;
};
