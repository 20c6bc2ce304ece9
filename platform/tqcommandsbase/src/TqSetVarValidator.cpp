/*
 * Keeps a single validator in the module's shared state and answers whether a system variable may
 * take a value. GetValidator returns null before creation and after destruction.
 */
#include <TqCommandsBase/CTqSetVarValidator.h>

#include "CommandsBaseState.h"

#include <memory>

void CTqSetVarValidator::CreateValidator()
{
    std::unique_ptr<CTqSetVarValidator>& validator = tqcommandsbase::state().validator;
    if (!validator)
        validator.reset(new CTqSetVarValidator());
}

void CTqSetVarValidator::DestroyValidator()
{
    tqcommandsbase::state().validator.reset();
}

CTqSetVarValidator* CTqSetVarValidator::GetValidator()
{
    return tqcommandsbase::state().validator.get();
}

// The decision belongs to the rule in the shared state; with no rule set, every value passes.
bool CTqSetVarValidator::IsValid(const CTqString& name, const OdResBuf* value,
                                 OdDbDatabase* database) const
{
    const standin::commandsbase::SetVarRule& rule = tqcommandsbase::state().setVarRule;
    return rule ? rule(name, value, database) : true;
}
