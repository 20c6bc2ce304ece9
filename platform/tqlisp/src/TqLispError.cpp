/*
 * Builds the errors that are thrown through the evaluator, writing the offending value into the
 * message as prin1 shows it.
 */
#include "TqLispError.h"

#include "TqLispPrinter.h"

CTqLispError::CTqLispError(std::wstring message) : m_message(std::move(message)) {}

CTqLispError CTqLispError::cancel()
{
    // The flag, not the text, makes this a cancel: testBreak throws the same words as an ordinary
    // error.
    CTqLispError error(L"Function cancelled");
    error.m_cancelled = true;
    return error;
}

CTqLispError CTqLispError::badArgument(const wchar_t* predicate, const CTqLispValue& value)
{
    return CTqLispError(std::wstring(L"bad argument type: ") + predicate + L": " +
                        CTqLispPrinter::prin1(value));
}

CTqLispError CTqLispError::badValue(const CTqLispValue& value)
{
    return CTqLispError(L"bad argument value: " + CTqLispPrinter::prin1(value));
}

CTqLispError CTqLispError::loadFailed(const std::wstring& name)
{
    return CTqLispError(L"LOAD failed: " + CTqLispPrinter::prin1(CTqLispValue::string(name)));
}

CTqLispError CTqLispError::badFunction(const CTqLispValue& value)
{
    // Only the name is shown for a symbol, as the name is what lacks a function.
    if (value.type() == CTqLispValue::Type::Symbol)
        return CTqLispError(L"no function definition: " + value.text());
    return CTqLispError(L"bad function: " + CTqLispPrinter::prin1(value));
}
