#include "TqLispLanguageFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispPrinter.h"
#include "TqLispReader.h"

#include <TqLISP/CTqLISPKernel.h>

#include <cwctype>
#include <memory>
#include <string>

namespace
{
using LispSymbolValue = CTqLispValue;
using LispSymbolArgs = CTqLispValue::Args;
using LispSymbolType = CTqLispValue::Type;

const LispSymbolValue& lispSymbolRequire(const LispSymbolValue& value)
{
    if (value.type() != LispSymbolType::Symbol)
        throw CTqLispError::badArgument(L"symbolp", value);
    return value;
}

LispSymbolValue lispSymbolEval(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    return lisp.eval(args[0]);
}

LispSymbolValue lispSymbolSet(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    lisp.setValue(lispSymbolRequire(args[0]).id(), args[1]);
    return args[1];
}

LispSymbolValue lispSymbolBoundp(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    if (args[0].type() == LispSymbolType::True)
        return LispSymbolValue::t();
    return LispSymbolValue::boolean(!lisp.value(lispSymbolRequire(args[0]).id()).isNil());
}

// The type names as (type ...) gives them; nil has none.
LispSymbolValue lispSymbolType(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    const wchar_t* name = nullptr;
    switch (args[0].type())
    {
    case LispSymbolType::Nil: return LispSymbolValue();
    case LispSymbolType::True:
    case LispSymbolType::Symbol: name = L"SYM"; break;
    case LispSymbolType::Integer: name = L"INT"; break;
    case LispSymbolType::Real: name = L"REAL"; break;
    case LispSymbolType::String: name = L"STR"; break;
    case LispSymbolType::Pair: name = L"LIST"; break;
    case LispSymbolType::Builtin: name = L"SUBR"; break;
    case LispSymbolType::Function: name = L"USUBR"; break;
    case LispSymbolType::Ename: name = args[0].isSelectionSet() ? L"PICKSET" : L"ENAME"; break;
    case LispSymbolType::File: name = L"FILE"; break;
    case LispSymbolType::CatchError: name = L"VL-CATCH-ALL-APPLY-ERROR"; break;
    }
    return LispSymbolValue::symbol(name);
}

std::wstring lispSymbolUpper(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    return text;
}

// (atoms-family format [names]): the symbols that have a value (format 0) or their
// names (format 1); with names, each name's symbol or name when it has a value, else nil.
LispSymbolValue lispSymbolAtomsFamily(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    const std::int32_t format = args[0].fixnum();
    if (format != 0 && format != 1)
        throw CTqLispError::badValue(args[0]);
    auto item = [format](std::uint32_t id)
    {
        const LispSymbolValue symbol = LispSymbolValue::symbolOfId(id);
        return format == 0 ? symbol : LispSymbolValue::string(symbol.text());
    };
    LispSymbolArgs result;
    if (args.size() > 1 && !args[1].isNil())
    {
        for (const LispSymbolValue& name : args[1].items())
        {
            const std::uint32_t id = LispSymbolValue::symbolId(lispSymbolUpper(name.str()));
            result.push_back(lisp.value(id).isNil() ? LispSymbolValue() : item(id));
        }
        return LispSymbolValue::list(result);
    }
    for (const std::uint32_t id : lisp.boundSymbols())
        result.push_back(item(id));
    return LispSymbolValue::list(result);
}

LispSymbolValue lispSymbolDefunQListRef(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    const LispSymbolValue& value = lisp.value(lispSymbolRequire(args[0]).id());
    return value.isPair() ? value : LispSymbolValue();
}

LispSymbolValue lispSymbolDefunQListSet(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    const LispSymbolValue& symbol = lispSymbolRequire(args[0]);
    if (!args[1].isPair())
        throw CTqLispError::badArgument(L"consp", args[1]);
    CTqLispEvaluator::makeFunction(symbol.text(), args[1].car(), LispSymbolValue());
    lisp.setValue(symbol.id(), args[1]);
    return symbol;
}

LispSymbolValue lispSymbolName(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    if (args[0].type() == LispSymbolType::True)
        return LispSymbolValue::string(L"T");
    return LispSymbolValue::string(lispSymbolRequire(args[0]).text());
}

LispSymbolValue lispSymbolValueOf(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    if (args[0].type() == LispSymbolType::True)
        return args[0];
    return lisp.value(lispSymbolRequire(args[0]).id());
}

LispSymbolValue lispSymbolIsSymbol(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    const LispSymbolType type = args[0].type();
    return LispSymbolValue::boolean(type == LispSymbolType::Symbol || type == LispSymbolType::True ||
                                    type == LispSymbolType::Nil);
}

// (vl-catch-all-apply function list): the function's value, or, when it fails or is
// cancelled, an error object that holds the message; nothing is reported. A function
// that is not defined is such a failure too.
LispSymbolValue lispSymbolCatchAllApply(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    if (!args[1].isList())
        throw CTqLispError::badArgument(L"listp", args[1]);
    try
    {
        const LispSymbolValue function = lisp.function(args[0]);
        if (function.isNil())
            throw CTqLispError::badFunction(args[0]);
        const LispSymbolArgs items = args[1].items();
        return lisp.catchAll([&] { return lisp.call(function, items); });
    }
    catch (const CTqLispError& error)
    {
        return LispSymbolValue::opaque(LispSymbolType::CatchError, error.message(), nullptr);
    }
}

LispSymbolValue lispSymbolCatchAllErrorP(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    return LispSymbolValue::boolean(args[0].type() == LispSymbolType::CatchError);
}

LispSymbolValue lispSymbolCatchAllErrorMessage(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    if (args[0].type() != LispSymbolType::CatchError)
        throw CTqLispError::badArgument(L"vl-catch-all-apply-error-p", args[0]);
    return LispSymbolValue::string(args[0].text());
}

// exit and quit end the whole evaluation as an error, which *error* sees.
LispSymbolValue lispSymbolExit(CTqLispEvaluator&, const LispSymbolArgs&)
{
    throw CTqLispError(L"quit / exit abort");
}

// Loading the extensions is a step every older program starts with; they are built in.
LispSymbolValue lispSymbolLoadCom(CTqLispEvaluator&, const LispSymbolArgs&)
{
    return LispSymbolValue();
}

// (autoload file commands): each command is defined at once; its first use loads the
// file, which defines it for real, and runs it.
LispSymbolValue lispSymbolAutoload(CTqLispEvaluator& lisp, const LispSymbolArgs& args)
{
    const std::wstring file = CTqLispPrinter::prin1(LispSymbolValue::string(args[0].str()));
    for (const LispSymbolValue& command : args[1].items())
    {
        const std::wstring name = lispSymbolUpper(command.str());
        if (name.empty())
            continue;
        const std::wstring function = L"C:" + name;
        const LispSymbolValue body = LispSymbolValue::list(CTqLispReader::readAll(
            L"(setq " + function + L" nil) (load " + file + L") (if " + function + L" (" + function +
            L") (princ (strcat \"\\nThe file \" " + file + L" \" does not define " + name + L".\")))"));
        lisp.setValue(function, CTqLispEvaluator::makeFunction(function, LispSymbolValue(), body));
        if (CTqLISPKernel* kernel = lisp.kernel())
            kernel->ZVCO_RegisterCmd(name.c_str(), 0);
    }
    return LispSymbolValue();
}

// and, or as values, for (apply 'and ...) and (mapcar 'or ...): their arguments come
// evaluated. Written as forms, they stay special forms that stop early.
LispSymbolValue lispSymbolAnd(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    for (const LispSymbolValue& arg : args)
        if (arg.isNil())
            return LispSymbolValue();
    return LispSymbolValue::t();
}

LispSymbolValue lispSymbolOr(CTqLispEvaluator&, const LispSymbolArgs& args)
{
    for (const LispSymbolValue& arg : args)
        if (!arg.isNil())
            return LispSymbolValue::t();
    return LispSymbolValue();
}

const CTqLispValue::Builtin kLispSymbolFunctions[] = {
    {L"AND", lispSymbolAnd, 0, -1},
    {L"OR", lispSymbolOr, 0, -1},
    {L"AUTOLOAD", lispSymbolAutoload, 2, 2},
    {L"EVAL", lispSymbolEval, 1, 1},
    {L"SET", lispSymbolSet, 2, 2},
    {L"BOUNDP", lispSymbolBoundp, 1, 1},
    {L"TYPE", lispSymbolType, 1, 1},
    {L"ATOMS-FAMILY", lispSymbolAtomsFamily, 1, 2},
    {L"DEFUN-Q-LIST-REF", lispSymbolDefunQListRef, 1, 1},
    {L"DEFUN-Q-LIST-SET", lispSymbolDefunQListSet, 2, 2},
    {L"VL-SYMBOL-NAME", lispSymbolName, 1, 1},
    {L"VL-SYMBOL-VALUE", lispSymbolValueOf, 1, 1},
    {L"VL-SYMBOLP", lispSymbolIsSymbol, 1, 1},
    {L"VL-CATCH-ALL-APPLY", lispSymbolCatchAllApply, 2, 2},
    {L"VL-CATCH-ALL-ERROR-P", lispSymbolCatchAllErrorP, 1, 1},
    {L"VL-CATCH-ALL-ERROR-MESSAGE", lispSymbolCatchAllErrorMessage, 1, 1},
    {L"EXIT", lispSymbolExit, 0, 0},
    {L"QUIT", lispSymbolExit, 0, 0},
    {L"VL-LOAD-COM", lispSymbolLoadCom, 0, 0},
};
} // namespace

void CTqLispLanguageFunctions::defineSymbols(CTqLispEvaluator& lisp)
{
    lisp.define(kLispSymbolFunctions);
    // (command "LINE" pause pause "") waits for the user at each pause.
    lisp.setValue(L"PAUSE", CTqLispValue::string(L"\\"));
}
