#pragma once
// The variable part of a drawing's database: one value holder per per-drawing and
// taken-over variable and their getters and setters, expanded from the variable
// table. CTqDatabaseImpl derives from it and overrides the getters that the table
// marks computed (from the document or the file data) and the setters with effects
// beyond the variable (DIASTAT's repeat mode, HPTRANSPARENCY's dictionary entry).

#include "TqQuasiVariable.h"
#include "TqVariable.h"

#include <Tq/CTqDatabaseReactor.h>

#include <OdRoot/OdStaticRxObject.h>

#include <vector>

class CTqDatabaseVariables : public CTqDatabase
{
    friend class CTqVariableImpl;

public:
    ~CTqDatabaseVariables() override = default;

    // Registers the reactor with the CAD library; a CTqDatabaseReactor also joins the
    // program's list, once per call, so a reactor added twice hears every variable
    // change twice. removeReactor takes every entry of it out.
    void addReactor(OdDbDatabaseReactor* reactor) override;
    void removeReactor(OdDbDatabaseReactor* reactor) override;
    // The program's reactors in the order they were added; the variable setters'
    // notifications walk it.
    const std::vector<CTqDatabaseReactor*>& programReactors() const { return m_programReactors; }

    // Stores a picked point as LASTPOINT: no test, no undo record, no notification.
    bool setLASTPOINTImpl(const OdGePoint3d& point);

    // Kept by the CAD library under the variable's name.
    OdString getUSERS1() const override;
    bool setUSERS1(const OdString& value) override;
    OdString getUSERS2() const override;
    bool setUSERS2(const OdString& value) override;
    OdString getUSERS3() const override;
    bool setUSERS3(const OdString& value) override;
    OdString getUSERS4() const override;
    bool setUSERS4(const OdString& value) override;
    OdString getUSERS5() const override;
    bool setUSERS5(const OdString& value) override;
    short getBINDTYPE() const override;
    bool setBINDTYPE(short value) override;

#define TQ_DBVAR_Drawing(name, type)                                                               \
    type get##name() const override;                                                               \
    bool set##name(type value) override;
#define TQ_DBVAR_TakenOver(name, type) TQ_DBVAR_Drawing(name, type)
#define TQ_DBVAR_MenuName(name, type)
#define TQ_DBVAR_App(name, type)
#define TQ_DBVAR_Registry(name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_DBVAR_##kind(name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR

protected:
    std::vector<CTqDatabaseReactor*> m_programReactors;

#undef TQ_DBVAR_Drawing
#undef TQ_DBVAR_TakenOver
#define TQ_DBVAR_Drawing(id, name, type) OdStaticRxObject<CTqVariable<id, type>> m_##name;
#define TQ_DBVAR_TakenOver(id, name, type) OdStaticRxObject<CTqQuasiVariable<id, type>> m_##name;
#undef TQ_DBVAR_MenuName
#undef TQ_DBVAR_App
#undef TQ_DBVAR_Registry
#define TQ_DBVAR_MenuName(id, name, type)
#define TQ_DBVAR_App(id, name, type)
#define TQ_DBVAR_Registry(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_DBVAR_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_DBVAR_Drawing
#undef TQ_DBVAR_TakenOver
#undef TQ_DBVAR_MenuName
#undef TQ_DBVAR_App
#undef TQ_DBVAR_Registry
};
