#pragma once
// Test hooks of the commands-base stand-in (namespace standin::commandsbase).
// Program code never includes this header; standin::resetAll() restores the
// defaults.

#include <Tq/CTqString.h>

#include <functional>

class OdDbDatabase;
class OdResBuf;

namespace standin::commandsbase
{

// When set, its answer is CTqSetVarValidator::IsValid's answer (false refuses).
using SetVarRule =
    std::function<bool(const CTqString& name, const OdResBuf* value, OdDbDatabase* database)>;
SetVarRule& setVarRule();

} // namespace standin::commandsbase
