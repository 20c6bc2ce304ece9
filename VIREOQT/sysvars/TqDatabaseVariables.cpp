/*
 * Implements the getters and setters of a drawing's variables, largely by expanding macros over
 * the table in TqSysVarDefs.def. The kind column picks the macro: Drawing and TakenOver produce a
 * getter and setter pair working on the m_ holder of that name, while the other kinds expand to
 * nothing here. Setters pass through setDrawing or setTakenOver, which test the value and leave
 * storing and notification to CTqVariableImpl. A few variables have no holder and are read and
 * written through the CAD library by name. The reactor list kept here is the one that
 * notifications walk.
 */
#include "TqDatabaseVariables.h"

#include "TqSysVarRules.h"
#include "TqVariableImpl.h"

namespace
{
using ReactorFn = CTqVariableImpl::ReactorFn;

// These are compared with the ID template argument, which comes from the id column of the variable
// table. They must equal the table's ids: with a mismatch the code still compiles, but the special
// branches below are no longer chosen.
constexpr int kUNDOCTL = 4115;
constexpr int kERRNO = 4121;
constexpr int kDBMOD = 4131;
constexpr int kGRIDMODE = 4485;
constexpr int kSNAPMODE = 4495;

// Common body of the setters of the Drawing kind. willChange and changed point to the
// CTqDatabaseReactor members named after the variable, so a new Drawing row in the table also
// needs that pair of members there.
template <int ID, class T>
bool setDrawing(CTqDatabase* db, CTqVariable<ID, T>& var, T value, const wchar_t* name,
                ReactorFn willChange, ReactorFn changed)
{
    if constexpr (ID == kERRNO || ID == kDBMOD)
    {
        // Stored directly: no events, no undo record.
        var.m_value = value;
        return true;
    }
    else
    {
        // Bit 0 of the value decides whether undo is recorded: 5 & 1 is 1, so disableUndoRecording
        // gets false, while 4 & 1 is 0 and it gets true. The switch is made before the variable
        // itself is set.
        if constexpr (ID == kUNDOCTL)
            db->disableUndoRecording((value & 1) == 0);
        // The result is only passed along; a value that fails the test is not turned away here but
        // in CTqVariableImpl, which also supplies the return value.
        const bool valid = TqSysVarAccepts<ID>(value);
        // Strings have their own entry point, set, and other types go to set_impl. Being if
        // constexpr, the branch not taken is never instantiated for T.
        if constexpr (std::is_same_v<T, OdString>)
            return CTqVariableImpl::set(&var, value, db, name, valid, willChange, changed);
        else
            return CTqVariableImpl::set_impl(&var, value, db, name, valid, willChange, changed);
    }
}

// Counterpart of setDrawing for variables held in a CTqQuasiVariable. It has no ID exceptions, so
// even GRIDMODE and SNAPMODE, whose getters bypass the holder, are set in the ordinary way.
template <int ID, class T>
bool setTakenOver(CTqDatabase* db, CTqQuasiVariable<ID, T>& var, T value, const wchar_t* name,
                  ReactorFn willChange, ReactorFn changed)
{
    const bool valid = TqSysVarAccepts<ID>(value);
    if constexpr (std::is_same_v<T, OdString>)
        return CTqVariableImpl::set(&var, value, db, name, valid, willChange, changed);
    else
        return CTqVariableImpl::set_impl(&var, value, db, name, valid, willChange, changed);
}

template <int ID, class T> T getTakenOver(const CTqDatabase* db, const CTqQuasiVariable<ID, T>& var)
{
    // Two variables are answered by the library's earlier getter, s_oldGetFn. That pointer is a
    // static of the ID and T pair, so one serves all databases and the db argument tells it which
    // drawing to read.
    if constexpr (ID == kGRIDMODE || ID == kSNAPMODE)
    {
        // Always the CAD library's own value; the stored one when it had no entry.
        if (CTqQuasiVariable<ID, T>::s_oldGetFn == nullptr)
            return var.m_value;
        try
        {
            // The smart pointer keeps the result buffer alive while CTqResBufVariant converts its
            // content to T.
            OdSmartPtr<OdResBuf> buffer = CTqQuasiVariable<ID, T>::s_oldGetFn(db);
            return CTqResBufVariant(buffer, db);
        }
        catch (const OdError&)
        {
            // An OdError from the getter or the conversion stops here; the caller receives false
            // converted to T, not the stored m_value.
            return false;
        }
    }
    else
        return CTqVariableImpl::get_impl(&var, db);
}
} // namespace

void CTqDatabaseVariables::addReactor(OdDbDatabaseReactor* reactor)
{
    CTqDatabase::addReactor(reactor);
    // Reactors of other classes stay with the base class alone, as they lack the headerSysVar_
    // members the setters call. The list holds plain pointers and owns nothing, so a reactor must
    // be removed before it is destroyed.
    if (auto* own = dynamic_cast<CTqDatabaseReactor*>(reactor))
        m_programReactors.push_back(own);
}

void CTqDatabaseVariables::removeReactor(OdDbDatabaseReactor* reactor)
{
    CTqDatabase::removeReactor(reactor);
    // The cast needs a reactor that is still whole. Called from the destructor of its
    // OdDbDatabaseReactor base, it would yield null and the entry would stay in the list.
    if (auto* own = dynamic_cast<CTqDatabaseReactor*>(reactor))
        std::erase(m_programReactors, own);
}

bool CTqDatabaseVariables::setLASTPOINTImpl(const OdGePoint3d& point)
{
    m_LASTPOINT.m_value = point;
    return true;
}

// The library's exceptions pass on; a value it ignores still counts as taken.
#define TQ_DBVAR_ByName(name, getType, getCall, setType, rbType)                                   \
    getType CTqDatabaseVariables::get##name() const                                                \
    {                                                                                              \
        const OdResBufPtr value = getSysVar(OdString(L"" #name));                                  \
        return value.isNull() ? getType() : value->getCall();                                      \
    }                                                                                              \
    bool CTqDatabaseVariables::set##name(setType value)                                            \
    {                                                                                              \
        const OdResBufPtr buffer = OdResBuf::newRb(rbType, value);                                 \
        setSysVar(OdString(L"" #name), buffer.get());                                              \
        return true;                                                                               \
    }
// Each line defines a getter and setter whose library key is the name itself, so USERS1 looks up
// L"USERS1". A null result reads as an empty string, or 0 for BINDTYPE. The last argument is the
// type code given to OdResBuf::newRb and has to suit the value's type.
TQ_DBVAR_ByName(USERS1, OdString, getString, const OdString&, 5005)
TQ_DBVAR_ByName(USERS2, OdString, getString, const OdString&, 5005)
TQ_DBVAR_ByName(USERS3, OdString, getString, const OdString&, 5005)
TQ_DBVAR_ByName(USERS4, OdString, getString, const OdString&, 5005)
TQ_DBVAR_ByName(USERS5, OdString, getString, const OdString&, 5005)
TQ_DBVAR_ByName(BINDTYPE, short, getInt16, short, 5003)
#undef TQ_DBVAR_ByName

#define TQ_DBVAR_Drawing(id, name, type)                                                           \
    type CTqDatabaseVariables::get##name() const                                                   \
    {                                                                                              \
        return m_##name.m_value;                                                                   \
    }                                                                                              \
    bool CTqDatabaseVariables::set##name(type value)                                               \
    {                                                                                              \
        return setDrawing(this, m_##name, value, L"" #name,                                        \
                          &CTqDatabaseReactor::headerSysVar_##name##_WillChange,                   \
                          &CTqDatabaseReactor::headerSysVar_##name##_Changed);                     \
    }
#define TQ_DBVAR_TakenOver(id, name, type)                                                         \
    type CTqDatabaseVariables::get##name() const                                                   \
    {                                                                                              \
        return getTakenOver(this, m_##name);                                                       \
    }                                                                                              \
    bool CTqDatabaseVariables::set##name(type value)                                               \
    {                                                                                              \
        return setTakenOver(this, m_##name, value, L"" #name,                                      \
                            &CTqDatabaseReactor::headerSysVar_##name##_WillChange,                 \
                            &CTqDatabaseReactor::headerSysVar_##name##_Changed);                   \
    }
#define TQ_DBVAR_MenuName(id, name, type)
#define TQ_DBVAR_App(id, name, type)
#define TQ_DBVAR_Registry(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_DBVAR_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
