#include "TqVariableImpl.h"

#include "TqDatabaseVariables.h"
#include "TqSysVarDefault.h"

#include <OdDb/OdDbDatabaseReactor.h>

#include <QDir>

#include <algorithm>
#include <vector>

namespace
{
// The program reactors of the drawing, in the order they were added (an entry per
// addReactor call).
std::vector<CTqDatabaseReactor*> programReactorsOf(const CTqDatabase* db)
{
    if (const auto* vars = dynamic_cast<const CTqDatabaseVariables*>(db))
        return vars->programReactors();
    std::vector<CTqDatabaseReactor*> reactors;
    for (OdDbDatabaseReactor* reactor : db->databaseReactors())
        if (auto* own = dynamic_cast<CTqDatabaseReactor*>(reactor))
            reactors.push_back(own);
    return reactors;
}

// Calls each program reactor attached when the event starts, in list order,
// skipping one that an earlier reactor detached on the way.
template <class Generic>
void variableImplFire(CTqDatabase* db, Generic generic, CTqVariableImpl::ReactorFn member, const OdString& name)
{
    const std::vector<CTqDatabaseReactor*> reactors = programReactorsOf(db);
    for (CTqDatabaseReactor* reactor : reactors)
    {
        const std::vector<CTqDatabaseReactor*> live = programReactorsOf(db);
        if (std::find(live.begin(), live.end(), reactor) == live.end())
            continue;
        (reactor->*generic)(db, name);
        (reactor->*member)(db);
    }
}
} // namespace

bool CTqVariableImpl::IsDirExists(CTqString path)
{
    return QDir(path.toQString()).exists();
}

void CTqVariableImpl::fireWillChange(CTqDatabase* db, ReactorFn member, const OdString& name)
{
    variableImplFire(db, &OdDbDatabaseReactor::headerSysVarWillChange, member, name);
}

void CTqVariableImpl::fireChanged(CTqDatabase* db, ReactorFn member, const OdString& name)
{
    variableImplFire(db, &OdDbDatabaseReactor::headerSysVarChanged, member, name);
}

void CTqVariableImpl::SetVariablesDefault(CTqDatabaseVariables* db)
{
#define TQ_DEFAULT_Drawing(id, name, type) db->m_##name.m_value = TqSysVarDefault<id, type>();
#define TQ_DEFAULT_TakenOver(id, name, type)
#define TQ_DEFAULT_MenuName(id, name, type)
#define TQ_DEFAULT_App(id, name, type)
#define TQ_DEFAULT_Registry(id, name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_DEFAULT_##kind(id, name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_DEFAULT_Drawing
#undef TQ_DEFAULT_TakenOver
#undef TQ_DEFAULT_MenuName
#undef TQ_DEFAULT_App
#undef TQ_DEFAULT_Registry
}

void CTqVariableImpl::MapTypeFn_LayoutId(OdDbDatabase* db, OdResBuf* value, int direction)
{
    map_type_DICT_ITEM_ID(db, db->getLayoutDictionaryId(true), value, direction, nullptr);
}

void CTqVariableImpl::Initialize()
{
    OdSmartPtr<OdRxDictionary> dict(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    OdSmartPtr<OdSysVarInfo> info;

    CTqVariable<-1, OdString>::Add(true, dict, info, CTqString(L"MENUNAME"));
    CTqVariable<-1, OdString>::s_getFn = &OdDbDatabase::getMENUNAME;
    CTqVariable<-1, OdString>::s_setFn = nullptr;

    // One pass per kind, each in id order: the program's own application-wide
    // variables, per-drawing, taken over, then the CAD library's registry variables.
#define TQ_REGISTER_App(id, name, type, readOnly)                                                  \
    CTqSysVariable<id, type>::Add(readOnly != 0, dict, info, CTqString(L"" #name), false);         \
    CTqSysVariable<id, type>::s_getFn = &CTqHostAppServices::get##name;                            \
    CTqSysVariable<id, type>::s_setFn = &CTqHostAppServices::set##name;
#define TQ_REGISTER_Drawing(id, name, type, readOnly)                                              \
    CTqVariable<id, type>::Add(readOnly != 0, dict, info, CTqString(L"" #name));                   \
    CTqVariable<id, type>::s_getFn = &CTqDatabase::get##name;                                      \
    CTqVariable<id, type>::s_setFn = &CTqDatabase::set##name;
#define TQ_REGISTER_TakenOver(id, name, type, readOnly)                                            \
    CTqQuasiVariable<id, type>::Add(readOnly != 0, dict, info, CTqString(L"" #name));              \
    CTqVariable<id, type>::s_getFn = &CTqDatabase::get##name;                                      \
    CTqVariable<id, type>::s_setFn = &CTqDatabase::set##name;
#define TQ_REGISTER_Registry(id, name, type, readOnly)                                             \
    CTqSysVariable<id, type>::Add(false, dict, info, CTqString(L"" #name), true);                  \
    CTqSysVariable<id, type>::s_getFn = &CTqHostAppServices::get##name;                            \
    CTqSysVariable<id, type>::s_setFn = &CTqHostAppServices::set##name;
#define TQ_REGISTER_NOTHING(id, name, type, readOnly)

#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_PASS_##kind(id, name, type, readOnly)
#define TQ_PASS_MenuName TQ_REGISTER_NOTHING
#define TQ_PASS_Drawing TQ_REGISTER_NOTHING
#define TQ_PASS_TakenOver TQ_REGISTER_NOTHING
#define TQ_PASS_Registry TQ_REGISTER_NOTHING
#define TQ_PASS_App TQ_REGISTER_App
#include <Tq/TqSysVarDefs.def>
#undef TQ_PASS_App
#define TQ_PASS_App TQ_REGISTER_NOTHING
#undef TQ_PASS_Drawing
#define TQ_PASS_Drawing TQ_REGISTER_Drawing
#include <Tq/TqSysVarDefs.def>
#undef TQ_PASS_Drawing
#define TQ_PASS_Drawing TQ_REGISTER_NOTHING
#undef TQ_PASS_TakenOver
#define TQ_PASS_TakenOver TQ_REGISTER_TakenOver
#include <Tq/TqSysVarDefs.def>
#undef TQ_PASS_TakenOver
#define TQ_PASS_TakenOver TQ_REGISTER_NOTHING
#undef TQ_PASS_Registry
#define TQ_PASS_Registry TQ_REGISTER_Registry
#include <Tq/TqSysVarDefs.def>
#undef TQ_PASS_Registry
#undef TQ_PASS_App
#undef TQ_PASS_Drawing
#undef TQ_PASS_TakenOver
#undef TQ_PASS_MenuName
#undef TQ_SYSVAR

    info = OdSmartPtr<OdSysVarInfo>(dict->remove(OdString(L"RE_INIT")).get());
    if (!info.isNull())
        dict->putAt(OdString(L"RE-INIT"), info.get());

    info = OdSmartPtr<OdSysVarInfo>(dict->getAt(OdString(L"CTAB")).get());
    if (!info.isNull())
        info->mapTypeFn = &CTqVariableImpl::MapTypeFn_LayoutId;
}
