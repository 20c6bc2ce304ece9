#pragma once
// Kind tokens of TqSysVarDefs.def as a value, and the argument type of a
// variable's host-services setter. Shared by the kernel interfaces that the table
// shapes and by the program's variable templates.

#include <OdDb/OdDbHostAppServices.h>

enum class TqSysVarKind
{
    MenuName,
    Drawing,
    App,
    TakenOver,
    Registry
};

// The registry variables' setters are the CAD library's own (OdRegVarArg: texts by
// reference); the program's own application-wide setters take the value itself.
template <TqSysVarKind Kind, class T>
using TqHostSetArg = std::conditional_t<Kind == TqSysVarKind::Registry, OdRegVarArg<T>, T>;
