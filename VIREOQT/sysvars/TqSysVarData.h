#pragma once
// One row of the system-variable table: the kernel's identity columns
// (TqSysVarDefs.def) joined with the program's own (TqSysVarTable.def). Plain
// data, built at compile time by CTqSysVarTable; read by the registration, the
// host services' store and the profile persistence.

#include "TqSysVarRule.h"

#include <Tq/TqSysVarKinds.h>

// Where a variable stands in the profile's "variables" group.
enum class TqSysVarPersistence
{
    NotApplicable, // per drawing, taken over, MENUNAME
    Saved,         // loaded on every profile load, written on every save
    DefaultOnly,   // never written; the default on every load
    LoadedOnly     // loaded, never written
};

struct CTqSysVarData
{
    int id = 0;
    const wchar_t* name = nullptr; // accessor suffix and registered key ("RE_INIT" for 4301)
    const char* type = nullptr;    // value type as written in the table
    TqSysVarKind kind = TqSysVarKind::App;
    bool readOnly = false;
    bool computed = false;
    const char* defaultText = nullptr;
    CTqSysVarRule rule;
    TqSysVarPersistence persistence = TqSysVarPersistence::NotApplicable;
    const char* settingsKey = nullptr; // "" when the key is the name
    int companion = 0;
};
