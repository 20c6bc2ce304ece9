#pragma once
// Static members of the variable model: the registration of every variable in the
// CAD library's variable dictionary (Initialize), the change events, the common
// setters of per-drawing, taken-over and application-wide variables, and the
// common getter of taken-over variables. Called by the database and host-services
// setters and getters; Initialize by the services object at CAD-library start.

#include "TqQuasiVariable.h"
#include "TqSysVariable.h"
#include "TqVariable.h"

#include <Tq/CTqDatabaseReactor.h>

#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdEditorImpl.h>
#include <OdGe/OdGeContext.h>

#include <cmath>
#include <type_traits>

namespace TqVariableDetail
{
// Whether a new value equals the stored one: texts character by character, points
// within the global tolerance, everything else with ==, so a NaN equals nothing.
template <class T> bool sameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, OdGePoint3d> || std::is_same_v<T, OdGePoint2d>)
        return a.isEqualTo(b, OdGeContext::gTol);
    else
        return a == b;
}

// The undo record's value: a date through its time-stamp form.
template <class T> CTqResBufVariant undoValue(const T& value)
{
    if constexpr (std::is_same_v<T, OdDbDate>)
        return CTqResBufVariant(static_cast<const OdTimeStamp&>(value));
    else
        return CTqResBufVariant(value);
}

// The undo record of a variable change: class, id, old value.
template <class T> void writeUndo(OdDbDatabase* db, int id, const T& oldValue)
{
    db->assertWriteEnabled(false, true);
    if (OdDbDwgFiler* filer = db->undoFiler())
    {
        filer->wrAddress(OdDbDatabase::desc());
        filer->wrInt16(static_cast<OdInt16>(id));
        undoValue(oldValue).Write(filer);
    }
}
} // namespace TqVariableDetail

class CTqDatabaseVariables;

class CTqVariableImpl
{
public:
    using ReactorFn = void (CTqDatabaseReactor::*)(const OdDbDatabase*);
    // The database of the active document, null when there is none; installed by
    // the document manager. Application-wide changes record their undo there.
    using ActiveDatabaseFn = OdDbDatabase* (*)();

    // Registers MENUNAME, the application-wide, per-drawing, taken-over and
    // registry variables in "ODDB_SYSVARDICT", moves RE_INIT to "RE-INIT" and gives
    // CTAB its map-type function. Catches nothing.
    static void Initialize();

    // The starting values of a drawing's own variables, written straight into its
    // value holders: no test, no event, no undo record. Run once by the constructor.
    static void SetVariablesDefault(CTqDatabaseVariables* db);

    static void fireWillChange(CTqDatabase* db, ReactorFn member, const OdString& name);
    static void fireChanged(CTqDatabase* db, ReactorFn member, const OdString& name);
    static void MapTypeFn_LayoutId(OdDbDatabase* db, OdResBuf* value, int direction);

    // Whether a folder exists at path: a relative path is taken from the working
    // directory, the empty path names it; a file is no folder.
    static bool IsDirExists(CTqString path);

    static void SetActiveDatabaseFn(ActiveDatabaseFn fn) { s_activeDatabaseFn = fn; }
    static OdDbDatabase* ActiveDatabase()
    {
        return s_activeDatabaseFn != nullptr ? s_activeDatabaseFn() : nullptr;
    }

    // Common setter of a per-drawing variable: true when the variable holds the
    // value afterwards, false (and nothing happens) when the value is refused.
    template <int ID, class T>
    static bool set_impl(CTqVariable<ID, T>* var, T value, CTqDatabase* db, const CTqString& name,
                         bool valid, ReactorFn willChange, ReactorFn changed)
    {
        if (TqVariableDetail::sameValue(var->m_value, value))
            return true;
        if (!valid)
            return false;
        const OdString text = name;
        fireWillChange(db, willChange, text);
        OdEditorImplPtr editor = odedEditor();
        if (!editor.isNull())
            editor->fire_sysVarWillChange(db, text);
        TqVariableDetail::writeUndo(db, ID, var->m_value);
        var->m_value = std::move(value);
        fireChanged(db, changed, text);
        if (!editor.isNull())
            editor->fire_sysVarChanged(db, text);
        return true;
    }

    // Setter of a taken-over variable: the CAD library's set function when it had
    // one (no comparison, verdict, events, record or store of the program's), else
    // the per-drawing common setter.
    template <int ID, class T>
    static bool set_impl(CTqQuasiVariable<ID, T>* var, T value, CTqDatabase* db,
                         const CTqString& name, bool valid, ReactorFn willChange, ReactorFn changed)
    {
        if (CTqQuasiVariable<ID, T>::s_oldSetFn != nullptr)
        {
            OdSmartPtr<OdResBuf> buffer = TqVariableDetail::undoValue(value).GetResBuf();
            CTqQuasiVariable<ID, T>::s_oldSetFn(db, buffer.get());
            return true;
        }
        return set_impl(static_cast<CTqVariable<ID, T>*>(var), std::move(value), db, name, valid,
                        willChange, changed);
    }

    // The string setters' by-value wrappers.
    template <int ID>
    static bool set(CTqVariable<ID, OdString>* var, OdString value, CTqDatabase* db,
                    const CTqString& name, bool valid, ReactorFn willChange, ReactorFn changed)
    {
        return set_impl(var, value, db, name, valid, willChange, changed);
    }
    template <int ID>
    static bool set(CTqQuasiVariable<ID, OdString>* var, OdString value, CTqDatabase* db,
                    const CTqString& name, bool valid, ReactorFn willChange, ReactorFn changed)
    {
        return set_impl(var, value, db, name, valid, willChange, changed);
    }

    // Common getter of a taken-over variable: the CAD library's get function when it
    // had one, else the stored value.
    template <int ID, class T>
    static T get_impl(const CTqQuasiVariable<ID, T>* var, const OdDbDatabase* db)
    {
        if (CTqQuasiVariable<ID, T>::s_oldGetFn != nullptr)
        {
            OdSmartPtr<OdResBuf> buffer = CTqQuasiVariable<ID, T>::s_oldGetFn(db);
            return CTqResBufVariant(buffer, dynamic_cast<const CTqDatabase*>(db));
        }
        return var->m_value;
    }

    // Common setter of an application-wide variable. mirror, when given, is called
    // with the accepted value before the member is stored (a registry variable's
    // field in the CAD library's host services). record false writes no undo record.
    template <int ID, class T, class Mirror = std::nullptr_t>
    static bool set_impl(CTqSysVariable<ID, T>* var, T value, const CTqString& name, bool valid,
                         Mirror mirror = nullptr, bool record = true)
    {
        if (TqVariableDetail::sameValue(var->m_value, value))
            return true;
        if (!valid)
            return false;
        const OdString text = name;
        OdEditorImplPtr editor = odedEditor();
        if (!editor.isNull())
            editor->fire_sysVarWillChange(nullptr, text);
        if (OdDbDatabase* db = record ? ActiveDatabase() : nullptr)
            TqVariableDetail::writeUndo(db, ID, var->m_value);
        if constexpr (!std::is_same_v<Mirror, std::nullptr_t>)
            mirror(value);
        var->m_value = std::move(value);
        if (!editor.isNull())
            editor->fire_sysVarChanged(nullptr, text);
        return true;
    }

    template <int ID>
    static bool set(CTqSysVariable<ID, OdString>* var, OdString value, const CTqString& name,
                    bool valid)
    {
        return set_impl(var, value, name, valid);
    }

private:
    static inline ActiveDatabaseFn s_activeDatabaseFn = nullptr;
};
