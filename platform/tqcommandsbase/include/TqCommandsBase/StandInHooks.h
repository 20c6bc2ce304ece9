#pragma once
// Test hooks of the commands-base stand-in (namespace standin::commandsbase).
// Program code never includes this header; standin::resetAll() restores the
// defaults.

#include <Tq/CTqString.h>

#include <functional>

#include <QString>

class CTqVIREOQTGate;
class OdDbDatabase;
class OdResBuf;

namespace standin::commandsbase
{

// When set, its answer is CTqSetVarValidator::IsValid's answer (false refuses).
using SetVarRule =
    std::function<bool(const CTqString& name, const OdResBuf* value, OdDbDatabase* database)>;
SetVarRule& setVarRule();

// The template GetLastNewFileTemplatePath reports (for every profile); empty at
// first.
struct LastTemplate
{
    QString folder;
    QString fileName;
};
LastTemplate& lastTemplate();

// The gate last given to SetTqVIREOQTGate; null when none.
CTqVIREOQTGate* vireoqtGate();

} // namespace standin::commandsbase
